#pragma once
// The edit history of each circuit: every placement, erasure, wire, rename
// and title change done by hand, in order, undone one by one back to the
// board as it was opened or created ("Annuler") and done again ("Rétablir").
// A new action drops what could have been done again. Saving keeps the
// history; closing the circuit (or opening another in its place) forgets it.
//
// Each step names its part by its place (kind, anchor, gate type, a wire's
// holes), never by its control index, so undoing and redoing in any depth
// finds the same part. Undoing an erasure puts the part back with the control
// index and the lead indices it had, and the displays with the numbers they
// had: undone to the start, the board is, layer by layer, the board opened.
//
// An action that was refused (no room, a rule, a locked part) changed
// nothing and is never recorded: only the routines below record, after the
// change was made.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/circuit.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"

namespace gvl {

enum class StepKind { Place, Erase, RenameInput, RenameOutput, Title };

// One cell of a grid layer as it was before a step changed it (the layer's
// row in kGridLayers, the cell's place in it).
struct CellChange {
    std::uint16_t layer = 0;
    std::uint16_t cell = 0;
    std::int16_t before = 0;
};

// Every cell of every grid layer of a circuit, in the order of kGridLayers.
std::vector<std::int16_t> layerCells(const Circuit &circuit);
// The cells that differ now from `before` (layerCells of the same circuit).
std::vector<CellChange> changedCells(const std::vector<std::int16_t> &before, const Circuit &circuit);
// Gives those cells their values from before again.
void putCellsBack(Circuit &circuit, const std::vector<CellChange> &cells);

struct HistoryStep {
    StepKind what = StepKind::Place;
    PartPlace part;          // Place, Erase
    int index = 0;           // Erase: the control index the part had
    std::vector<std::pair<int, Lead>> leadsGone;  // Erase: the leads that went, by index, as they were
    int serialBefore = 0;      // Place: the kind's last control index before
    int leadSerialBefore = 0;  // Place: the last lead index before
    std::vector<std::int16_t> displayNumbers;  // Erase of a display: every display's number before, by index
    // Place, Erase: the cells the step changed, as they were. A part and the
    // wires around it share pin holes, so taking a part away (or placing it
    // again) does not by itself give each shared cell back its value; these do.
    std::vector<CellChange> cells;
    int number = 0;          // RenameInput, RenameOutput: which one
    std::string before;      // the name or title before
    std::string after;       // and after
    TitleFont fontBefore;    // Title
    TitleFont fontAfter;
    std::string text;        // what the step does, for the menus: "placer une porte ET"
};

struct History {
    std::vector<HistoryStep> steps;
    std::size_t done = 0;  // steps[0 .. done) are on the board; the rest can be done again
};

// The words for a part of a kind: "une porte ET", "une connexion" ... (a
// gate by its type).
std::string partWords(Kind kind, int gateType = 0);
// What a step does, as the menus say it after "Annuler : ": "placer une
// porte ET", "tracer une connexion", "effacer une DEL", "renommer l'entrée
// E1", "changer le titre".
std::string stepText(const HistoryStep &step);

// ---- the history of a circuit, kept by the editor
History &historyOf(Editor &editor, int circuitIndex);
const History *findHistory(const Editor &editor, int circuitIndex);
// The circuit is closed, or a new or opened circuit takes its index.
void forgetHistory(Editor &editor, int circuitIndex);

// Adds a step done on a circuit (its text is filled in when empty); what
// could have been done again is dropped.
void recordStep(Editor &editor, const Circuit &circuit, HistoryStep step);

bool canUndo(const Editor &editor, const Circuit &circuit);
bool canRedo(const Editor &editor, const Circuit &circuit);
// "Annuler : placer une porte ET", or "Annuler" with nothing to undo;
// "Rétablir : ..." likewise.
std::string undoCommandText(const Editor &editor, const Circuit &circuit);
std::string redoCommandText(const Editor &editor, const Circuit &circuit);

// Undoes the last step done on the circuit, or does again the first step
// undone. The tool in hand is left first. acted is false when there is
// nothing to undo or redo. namesChanged: the input and output names, or the
// title, must be drawn again.
struct HistoryOutcome {
    EditCommands commands;
    bool namesChanged = false;
    bool titleChanged = false;
};
HistoryOutcome undoStep(Circuit &circuit, Editor &editor, bool namesShown = true);
HistoryOutcome redoStep(Circuit &circuit, Editor &editor, bool namesShown = true);

// ---- names and title changed by hand: done and recorded
// Same answers as renameInput, renameOutput; nothing is recorded when the
// name (or the title and its font) does not change.
bool renameInputByHand(Circuit &circuit, Editor &editor, int input, const std::string &name);
bool renameOutputByHand(Circuit &circuit, Editor &editor, int output, const std::string &name);
void setTitleByHand(Circuit &circuit, Editor &editor, const std::string &text, const TitleFont &font);

// ---- for the routines of undo.cpp
// The step of an erasure about to be made: the part's place, index and
// display numbers. finishErasureStep completes it once the part is gone,
// with the leads that went with it.
HistoryStep erasureStep(const Circuit &circuit, Kind kind, int index);
std::vector<std::pair<int, Lead>> aliveLeads(const Circuit &circuit);
void finishErasureStep(HistoryStep &step, const Circuit &circuit, const std::vector<std::pair<int, Lead>> &leadsBefore);

}  // namespace gvl
