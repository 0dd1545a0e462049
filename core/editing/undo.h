#pragma once
// Erase mode and undo. The undo record is one for the whole program (the
// editor's, see editing/editor.h) and one action deep: the last placement (by
// the kind's tool code) or the last erasure (4, with the kind erased). The
// anchor of that part, the type of a gate, the holes of a wire and the index
// of the part of each kind created last are the editor's editing values
// (cursorCol, cursorRow, currentGateType, lastWireStartCol .. lastWireEndRow,
// current(kind)).
//
// Every routine here returns the state of the commands that the desktop
// then shows: the undo command (menu Annulation, toolbar "Annuler") and the
// erase command (menu Effac, tool-box "Effacer"; off when the board became
// empty, then also the status "Aide en ligne : F1" and help context 0).

#include <optional>

#include "board/board_view.h"
#include "board/circuit.h"
#include "editing/edit_state.h"

namespace gvl {

inline constexpr int kUndoNothing = 0;
inline constexpr int kUndoErased = 4;

struct UndoRecord {
    int undoAction = kUndoNothing;  // 0 nothing; 4 an erasure; else the tool code of the kind placed
    int undoErasedKind = 0;         // the tool code of the kind erased, when undoAction is 4
    bool enabled = false;           // the undo command is available
    int circuitIndex = 0;           // the circuit the record concerns
};

struct Editor;

struct EditCommands {
    bool acted = false;          // the board changed
    bool undoEnabled = false;    // Annulation and "Annuler"
    bool eraseEnabled = false;   // Effac and "Effacer": the board holds a part
    bool endWireTool = false;    // a drawn wire was undone: arrow pointer, "Connexion" released
    std::optional<Kind> limitReached;  // placing again was refused: show limitReachedMessage(kind)
};

// ---- the record

// A tool or picker button was chosen: the action becomes the tool's code and
// undo is disabled until something is placed.
void noteToolChosen(UndoRecord &undo, int toolCode);
// Undo off: a circuit window becomes active, a truth table opens, a test ends.
void disableUndo(UndoRecord &undo);
// A new or opened circuit: nothing to undo.
void clearUndoRecord(UndoRecord &undo);

// ---- editing steps that the undo record follows

// A press with a placing tool on a valid hole: places the part of that kind
// at (c, r) (a gate of the editor's currentGateType), marks the circuit
// modified, ends the tool, records the placement for undo and, after an LED,
// finds the outputs again. A display takes the next number.
EditCommands placeByHand(Circuit &circuit, Editor &editor, Kind kind, int c, int r, bool namesShown = true);

// The end of a wire drag: draws the wire, keeps its holes for undo, marks the
// circuit modified, keeps the wire tool (waiting for the next first hole)
// and finds the outputs again.
EditCommands drawWireByHand(Circuit &circuit, Editor &editor, int c1, int r1, int c2, int r2);

// Erase mode on (no tool; undo disabled). Pointers are the desktop's.
void enterEraseMode(Editor &editor);

// Erases part `index` of a kind: records its anchor (and gate type, wire
// holes) for undo, runs the kind's removal, removes its pictures, ends erase
// mode, and after an LED or a wire finds the outputs again. A display is
// erased with the renumbering of the others. Nothing happens (acted false)
// when no such part is on the board.
EditCommands erasePart(Circuit &circuit, Editor &editor, Kind kind, int index, bool namesShown = true);

// The click on a part's image in erase mode: the frame or any segment of a
// display, a decoder or its marker, any other part image.
EditCommands erasePartOfImage(Circuit &circuit, Editor &editor, ImageKind image, int index,
                              bool namesShown = true);

// Undoes the last placement (the part goes, its index and its leads are given
// back) or the last erasure (the part is placed again at its anchor with a
// new index, a display with the next number, and joins the same wires). Does
// nothing but end the tool when undo is disabled, the record concerns another
// circuit, or the part it names is no longer the last of its kind there.
EditCommands undoLastAction(Circuit &circuit, Editor &editor, bool namesShown = true);

}  // namespace gvl
