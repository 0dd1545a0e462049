/*
 * Places and erases parts by hand and undoes the last such action, one step deep. placeByHand,
 * drawWireByHand and erasePart change the board, write the UndoRecord (the placed kind's tool
 * code, or kUndoErased with the erased kind's code) and push a HistoryStep of the layer cells that
 * differ from a snapshot taken before the change. The record holds only codes, so the part's place
 * lives in the editor's editing values (cursor, gate type, last wire holes, current(kind)), which
 * each action overwrites. undoLastAction turns the code back into a kind and either removes the
 * last placement or places the erased part again from those values.
 */
#include "editing/undo.h"

#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/editor.h"
#include "editing/history.h"
#include "editing/output_refresh.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/undo_parts.h"
#include "editing/wires.h"

namespace gvl {

namespace {

// Places a part of a kind at the anchor of the editing values: a gate of
// currentGateType, a wire between the last wire holes. Returns its index.
int placeAt(Circuit &circuit, const EditState &s, Kind kind, bool namesShown)
{
    const bool wire = kind == Kind::Wire;
    const Hole anchor = wire ? Hole{s.lastWireStartCol, s.lastWireStartRow} : Hole{s.cursorCol, s.cursorRow};
    // Every kind is handed the gate type and the last wire hole, but placePartAt reads the type
    // only for a gate and the last hole only for a wire.
    return placePartAt(circuit, {kind, anchor, s.currentGateType, {s.lastWireEndCol, s.lastWireEndRow}}, namesShown);
}

// placeAt, keeping the new part as the last of its kind.
int placeAgain(Circuit &circuit, EditState &s, Kind kind, bool namesShown)
{
    const int index = placeAt(circuit, s, kind, namesShown);
    // Index 0 means the circuit had no room; current(kind) then keeps naming the previous part.
    if (index)
        s.current(kind) = index;
    return index;
}

// Runs the removal routine of part `index` of a kind anchored at (c, r); a
// wire between the last wire holes.
void removeAt(Circuit &circuit, const EditState &s, Kind kind, int index, int c, int r)
{
    const bool wire = kind == Kind::Wire;
    const Hole anchor = wire ? Hole{s.lastWireStartCol, s.lastWireStartRow} : Hole{c, r};
    // The gate type is read from the circuit while the part is still there; other kinds pass 0.
    const int gateType = kind == Kind::Gate ? circuit.gateTypeOf[index] : 0;
    removePartAt(circuit, {kind, anchor, gateType, {s.lastWireEndCol, s.lastWireEndRow}});
}

// LEDs and wires decide which LEDs are outputs (grounds see to it themselves).
void findOutputsAfter(Circuit &circuit, Kind kind)
{
    if (kind == Kind::Led || kind == Kind::Wire)
        findOutputsAgain(circuit);
}

// Stamps the record with the active circuit's index, so undo is offered and run only while that
// circuit is active.
void record(UndoRecord &u, const Circuit &circuit, int action, int erasedKind)
{
    u.undoAction = action;
    u.undoErasedKind = erasedKind;
    u.enabled = true;
    u.circuitIndex = circuit.index();
}

// Spends the record: with the action back to nothing, a second undo does nothing; the erased kind
// and circuit index are left as they were.
void consumeRecord(UndoRecord &u)
{
    u.undoAction = kUndoNothing;
    u.enabled = false;
}

EditCommands commands(const Circuit &circuit, const UndoRecord &u, bool acted)
{
    EditCommands out;
    out.acted = acted;
    // Undo shows as available only while the record belongs to this circuit; erase whenever the
    // board still holds a part.
    out.undoEnabled = u.enabled && u.circuitIndex == circuit.index();
    out.eraseEnabled = circuit.boardHasParts();
    return out;
}

// The last placement, as the record and the editing values name it, is still
// on the board and still the last of its kind.
bool placementStillLast(const Circuit &circuit, const EditState &s, Kind kind, int index)
{
    // Only the part holding the kind's current serial can be undone, since undo gives that serial
    // back; e.g. with serial 5 and current(kind) 5 the check passes, and once another part of the
    // kind has become 6 it fails.
    if (index <= 0 || index != circuit.kind(kind).serial)
        return false;
    const std::optional<Hole> anchor = anchorOnBoard(circuit, kind, index);
    if (!anchor)
        return false;
    if (kind == Kind::Wire) {
        // anchorOnBoard found this wire, so findWire is not null here; both holes must equal those
        // drawWireByHand kept.
        const WireRecord *w = circuit.findWire(index);
        return w->first == Hole{s.lastWireStartCol, s.lastWireStartRow} &&
               w->last == Hole{s.lastWireEndCol, s.lastWireEndRow};
    }
    // placeByHand set the cursor to the anchor, so a cursor moved since then makes this fail.
    return *anchor == Hole{s.cursorCol, s.cursorRow};
}

EditCommands undoPlacement(Circuit &circuit, Editor &editor, Kind kind)
{
    const EditState &s = editor.state;
    const int index = s.current(kind);
    // A stale record is still spent, so the undo command turns off.
    if (!placementStillLast(circuit, s, kind, index)) {
        consumeRecord(editor.undo);
        return commands(circuit, editor.undo, false);
    }
    // Leads are counted before removal, while gateTypeOf still holds the gate's type.
    const int leads = leadsOfKind(kind, kind == Kind::Gate ? circuit.gateTypeOf[index] : 0);
    removePartPictures(circuit, kind, index);
    removeAt(circuit, s, kind, index, s.cursorCol, s.cursorRow);
    // Giving the serial back lets the next part of this kind take the same index.
    circuit.kind(kind).serial -= 1;
    circuit.giveLeadsBack(leads);
    consumeRecord(editor.undo);
    findOutputsAfter(circuit, kind);
    EditCommands out = commands(circuit, editor.undo, true);
    out.endWireTool = kind == Kind::Wire;
    return out;
}

EditCommands undoErasure(Circuit &circuit, Editor &editor, Kind kind, bool namesShown)
{
    // The record is spent before placing, so a refused placement also ends undo.
    consumeRecord(editor.undo);
    // placeAgain reads the anchor, gate type and wire holes that erasePart stored in the editing
    // values.
    const int index = placeAgain(circuit, editor.state, kind, namesShown);
    if (index == 0) {
        EditCommands out = commands(circuit, editor.undo, false);
        out.limitReached = kind;
        return out;
    }
    circuit.modified = true;
    findOutputsAfter(circuit, kind);
    return commands(circuit, editor.undo, true);
}

}  // namespace

void noteToolChosen(UndoRecord &undo, int toolCode)
{
    undo.undoAction = toolCode;
    undo.enabled = false;
}

void disableUndo(UndoRecord &undo) { undo.enabled = false; }

void clearUndoRecord(UndoRecord &undo) { undo = UndoRecord{}; }

EditCommands placeByHand(Circuit &circuit, Editor &editor, Kind kind, int c, int r, bool namesShown)
{
    // Wires need both holes and go through drawWireByHand instead.
    if (kind == Kind::Wire)
        return commands(circuit, editor.undo, false);
    EditState &s = editor.state;
    // The cursor is the anchor placeAt reads and the one placementStillLast later compares
    // against.
    s.cursorCol = c;
    s.cursorRow = r;
    s.currentTool = kToolNone;
    // Snapshots taken before placing let the history step hold only the cells that changed and the
    // serials to return to.
    const std::vector<std::int16_t> cellsBefore = layerCells(circuit);
    const int serialBefore = circuit.kind(kind).serial;
    const int leadSerialBefore = circuit.leadSerial;
    if (placeAgain(circuit, s, kind, namesShown) == 0) {
        EditCommands out = commands(circuit, editor.undo, false);
        out.limitReached = kind;
        return out;
    }
    circuit.modified = true;
    // The action is the kind's tool code; the erased kind stays 0.
    record(editor.undo, circuit, toolCodeOf(kind), 0);
    findOutputsAfter(circuit, kind);
    HistoryStep step;
    // The step keeps the gate type only for a gate.
    step.part = {kind, {c, r}, kind == Kind::Gate ? s.currentGateType : 0, {}};
    step.cells = changedCells(cellsBefore, circuit);
    step.serialBefore = serialBefore;
    step.leadSerialBefore = leadSerialBefore;
    recordStep(editor, circuit, std::move(step));
    return commands(circuit, editor.undo, true);
}

EditCommands drawWireByHand(Circuit &circuit, Editor &editor, int c1, int r1, int c2, int r2)
{
    EditState &s = editor.state;
    s.currentTool = kToolWireStart;
    // Room is checked first because createWire returns 0 both for no room and for equal, diagonal
    // or off-board holes, and only no room reports the limit; e.g. holes (2,3) and (5,6) give 0
    // with room left, so no message.
    const bool room = circuit.roomFor(Kind::Wire, leadsOfKind(Kind::Wire, 0));
    const std::vector<std::int16_t> cellsBefore = layerCells(circuit);
    const int serialBefore = circuit.kind(Kind::Wire).serial;
    const int leadSerialBefore = circuit.leadSerial;
    const int wire = createWire(circuit, c1, r1, c2, r2);
    if (wire == 0) {
        EditCommands out = commands(circuit, editor.undo, false);
        if (!room)
            out.limitReached = Kind::Wire;
        return out;
    }
    // These values let undo find the wire again: placementStillLast compares them with the wire's
    // first and last holes.
    s.current(Kind::Wire) = wire;
    s.lastWireStartCol = c1;
    s.lastWireStartRow = r1;
    s.lastWireEndCol = c2;
    s.lastWireEndRow = r2;
    circuit.modified = true;
    record(editor.undo, circuit, toolCodeOf(Kind::Wire), 0);
    // A wire always changes which LEDs are outputs, so the search runs unconditionally.
    findOutputsAgain(circuit);
    HistoryStep step;
    step.part = {Kind::Wire, {c1, r1}, 0, {c2, r2}};
    step.cells = changedCells(cellsBefore, circuit);
    step.serialBefore = serialBefore;
    step.leadSerialBefore = leadSerialBefore;
    recordStep(editor, circuit, std::move(step));
    return commands(circuit, editor.undo, true);
}

void enterEraseMode(Editor &editor)
{
    editor.state.currentTool = kToolNone;
    editor.state.eraseMode = true;
    disableUndo(editor.undo);
}

EditCommands erasePart(Circuit &circuit, Editor &editor, Kind kind, int index, bool namesShown)
{
    // No part of that kind and index at its anchor: nothing changes and the record stays.
    const std::optional<Hole> anchor = anchorOnBoard(circuit, kind, index);
    if (!anchor)
        return commands(circuit, editor.undo, false);

    // The step and both snapshots are taken while the part is still on the board.
    HistoryStep step = erasureStep(circuit, kind, index);
    const std::vector<std::pair<int, Lead>> leadsBefore = aliveLeads(circuit);
    const std::vector<std::int16_t> cellsBefore = layerCells(circuit);
    EditState &s = editor.state;
    // The erased part's place overwrites the last placement's editing values, so undoErasure can
    // place it there again.
    s.cursorCol = anchor->col;
    s.cursorRow = anchor->row;
    if (kind == Kind::Gate)
        s.currentGateType = circuit.gateTypeOf[index];
    if (kind == Kind::Wire) {
        // Read before removal, which resets the wire's record.
        const WireRecord w = *circuit.findWire(index);
        s.lastWireStartCol = w.first.col;
        s.lastWireStartRow = w.first.row;
        s.lastWireEndCol = w.last.col;
        s.lastWireEndRow = w.last.row;
    }

    if (kind == Kind::Display) {
        // A display goes through its own erase, which also renumbers the others, instead of the
        // removal and picture routines.
        eraseDisplay(circuit, index, namesShown);
    } else {
        removeAt(circuit, s, kind, index, anchor->col, anchor->row);
        removePartPictures(circuit, kind, index);
    }

    s.currentTool = kToolNone;
    s.eraseMode = false;
    // The action becomes kUndoErased and the erased kind's tool code is kept beside it.
    record(editor.undo, circuit, kUndoErased, toolCodeOf(kind));
    findOutputsAfter(circuit, kind);
    finishErasureStep(step, circuit, leadsBefore);
    step.cells = changedCells(cellsBefore, circuit);
    recordStep(editor, circuit, std::move(step));
    return commands(circuit, editor.undo, true);
}

EditCommands erasePartOfImage(Circuit &circuit, Editor &editor, ImageKind image, int index, bool namesShown)
{
    // Images that show no part erase nothing.
    const std::optional<PartRef> part = partOfImage(image, index);
    if (!part)
        return commands(circuit, editor.undo, false);
    return erasePart(circuit, editor, part->kind, part->index, namesShown);
}

EditCommands undoLastAction(Circuit &circuit, Editor &editor, bool namesShown)
{
    // The tool ends in every case, including when nothing can be undone.
    editor.state.currentTool = kToolNone;
    const UndoRecord u = editor.undo;
    // Undo is refused when off, when the record concerns another circuit, or when nothing was
    // recorded.
    if (!u.enabled || u.circuitIndex != circuit.index() || u.undoAction == kUndoNothing) {
        disableUndo(editor.undo);
        return commands(circuit, editor.undo, false);
    }
    Kind kind{};
    // A wire placement records 3, so an action of 4 is read as an erasure and the kind is the
    // erased one; e.g. an erased LED gives action 4 with erased kind 2, a placed gate action 1.
    const int code = u.undoAction == kUndoErased ? u.undoErasedKind : u.undoAction;
    if (!kindOfTool(code, kind)) {
        // An unknown code spends the record without changing the board.
        consumeRecord(editor.undo);
        return commands(circuit, editor.undo, false);
    }
    return u.undoAction == kUndoErased ? undoErasure(circuit, editor, kind, namesShown)
                                       : undoPlacement(circuit, editor, kind);
}

}  // namespace gvl
