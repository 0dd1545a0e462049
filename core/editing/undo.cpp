#include "editing/undo.h"

#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/output_refresh.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/undo_parts.h"
#include "editing/wires.h"

namespace gvl {

namespace {

// Places a part of a kind at the anchor of the editing values: a gate of
// currentGateType, a wire between the last wire holes. Returns its index.
int placeAgain(Circuit &circuit, Kind kind, bool namesShown)
{
    const EditState &s = editState();
    const int c = s.cursorCol;
    const int r = s.cursorRow;
    switch (kind) {
    case Kind::Gate: return placeGate(circuit, c, r, s.currentGateType);
    case Kind::Led: return placeLed(circuit, c, r);
    case Kind::Vcc: return placeVcc(circuit, c, r);
    case Kind::Ground: return placeGround(circuit, c, r);
    case Kind::Wire: return createWire(circuit, s.lastWireStartCol, s.lastWireStartRow, s.lastWireEndCol, s.lastWireEndRow);
    case Kind::Display: return placeDisplay(circuit, c, r, namesShown);
    default: return placePackage(circuit, kind, c, r);
    }
}

// Runs the removal routine of part `index` of a kind anchored at (c, r); a
// wire between the last wire holes.
void removeAt(Circuit &circuit, Kind kind, int index, int c, int r)
{
    const EditState &s = editState();
    switch (kind) {
    case Kind::Gate: removeGate(circuit, c, r, circuit.gateTypeOf[index]); break;
    case Kind::Led: removeLed(circuit, c, r); break;
    case Kind::Vcc: removeVcc(circuit, c, r); break;
    case Kind::Ground: removeGround(circuit, c, r); break;
    case Kind::Wire: removeWire(circuit, s.lastWireStartCol, s.lastWireStartRow, s.lastWireEndCol, s.lastWireEndRow); break;
    case Kind::Display: removeDisplay(circuit, c, r); break;
    default: removePackage(circuit, kind, c, r); break;
    }
}

// LEDs and wires decide which LEDs are outputs (grounds see to it themselves).
void findOutputsAfter(Circuit &circuit, Kind kind)
{
    if (kind == Kind::Led || kind == Kind::Wire)
        findOutputsAgain(circuit);
}

void record(const Circuit &circuit, int action, int erasedKind)
{
    UndoRecord &u = undoRecord();
    u.undoAction = action;
    u.undoErasedKind = erasedKind;
    u.enabled = true;
    u.circuitIndex = circuit.index();
}

void consumeRecord()
{
    UndoRecord &u = undoRecord();
    u.undoAction = kUndoNothing;
    u.enabled = false;
}

EditCommands commands(const Circuit &circuit, bool acted)
{
    EditCommands out;
    out.acted = acted;
    out.undoEnabled = undoRecord().enabled && undoRecord().circuitIndex == circuit.index();
    out.eraseEnabled = circuit.boardHasParts();
    return out;
}

// The last placement, as the record and the editing values name it, is still
// on the board and still the last of its kind.
bool placementStillLast(const Circuit &circuit, Kind kind, int index)
{
    const EditState &s = editState();
    if (index <= 0 || index != circuit.kind(kind).serial)
        return false;
    const std::optional<Hole> anchor = anchorOnBoard(circuit, kind, index);
    if (!anchor)
        return false;
    if (kind == Kind::Wire) {
        const WireRecord *w = circuit.findWire(index);
        return w->first == Hole{s.lastWireStartCol, s.lastWireStartRow} &&
               w->last == Hole{s.lastWireEndCol, s.lastWireEndRow};
    }
    return *anchor == Hole{s.cursorCol, s.cursorRow};
}

EditCommands undoPlacement(Circuit &circuit, Kind kind)
{
    EditState &s = editState();
    const int index = s.current(kind);
    if (!placementStillLast(circuit, kind, index)) {
        consumeRecord();
        return commands(circuit, false);
    }
    const int leads = leadsOfKind(kind, kind == Kind::Gate ? circuit.gateTypeOf[index] : 0);
    removePartPictures(circuit, kind, index);
    removeAt(circuit, kind, index, s.cursorCol, s.cursorRow);
    circuit.kind(kind).serial -= 1;
    circuit.giveLeadsBack(leads);
    consumeRecord();
    findOutputsAfter(circuit, kind);
    EditCommands out = commands(circuit, true);
    out.endWireTool = kind == Kind::Wire;
    return out;
}

EditCommands undoErasure(Circuit &circuit, Kind kind, bool namesShown)
{
    consumeRecord();
    const int index = placeAgain(circuit, kind, namesShown);
    if (index == 0) {
        EditCommands out = commands(circuit, false);
        out.limitReached = kind;
        return out;
    }
    circuit.modified = true;
    findOutputsAfter(circuit, kind);
    return commands(circuit, true);
}

}  // namespace

UndoRecord &undoRecord()
{
    static UndoRecord theRecord;
    return theRecord;
}

void noteToolChosen(int toolCode)
{
    undoRecord().undoAction = toolCode;
    undoRecord().enabled = false;
}

void disableUndo() { undoRecord().enabled = false; }

void clearUndoRecord() { undoRecord() = UndoRecord{}; }

EditCommands placeByHand(Circuit &circuit, Kind kind, int c, int r, bool namesShown)
{
    if (kind == Kind::Wire)
        return commands(circuit, false);
    EditState &s = editState();
    s.cursorCol = c;
    s.cursorRow = r;
    s.currentTool = kToolNone;
    if (placeAgain(circuit, kind, namesShown) == 0) {
        EditCommands out = commands(circuit, false);
        out.limitReached = kind;
        return out;
    }
    circuit.modified = true;
    record(circuit, toolCodeOf(kind), 0);
    findOutputsAfter(circuit, kind);
    return commands(circuit, true);
}

EditCommands drawWireByHand(Circuit &circuit, int c1, int r1, int c2, int r2)
{
    return drawWireByHand(circuit, editState(), c1, r1, c2, r2);
}

EditCommands drawWireByHand(Circuit &circuit, EditState &s, int c1, int r1, int c2, int r2)
{
    s.currentTool = kToolWireStart;
    const bool room = circuit.roomFor(Kind::Wire, leadsOfKind(Kind::Wire, 0));
    if (createWire(circuit, c1, r1, c2, r2) == 0) {
        EditCommands out = commands(circuit, false);
        if (!room)
            out.limitReached = Kind::Wire;
        return out;
    }
    s.lastWireStartCol = c1;
    s.lastWireStartRow = r1;
    s.lastWireEndCol = c2;
    s.lastWireEndRow = r2;
    circuit.modified = true;
    record(circuit, toolCodeOf(Kind::Wire), 0);
    findOutputsAgain(circuit);
    return commands(circuit, true);
}

void enterEraseMode()
{
    editState().currentTool = kToolNone;
    editState().eraseMode = true;
    disableUndo();
}

EditCommands erasePart(Circuit &circuit, Kind kind, int index, bool namesShown)
{
    const std::optional<Hole> anchor = anchorOnBoard(circuit, kind, index);
    if (!anchor)
        return commands(circuit, false);

    EditState &s = editState();
    s.cursorCol = anchor->col;
    s.cursorRow = anchor->row;
    if (kind == Kind::Gate)
        s.currentGateType = circuit.gateTypeOf[index];
    if (kind == Kind::Wire) {
        const WireRecord w = *circuit.findWire(index);
        s.lastWireStartCol = w.first.col;
        s.lastWireStartRow = w.first.row;
        s.lastWireEndCol = w.last.col;
        s.lastWireEndRow = w.last.row;
    }

    if (kind == Kind::Display) {
        eraseDisplay(circuit, index, namesShown);
    } else {
        removeAt(circuit, kind, index, anchor->col, anchor->row);
        removePartPictures(circuit, kind, index);
    }

    s.currentTool = kToolNone;
    s.eraseMode = false;
    record(circuit, kUndoErased, toolCodeOf(kind));
    findOutputsAfter(circuit, kind);
    return commands(circuit, true);
}

EditCommands erasePartOfImage(Circuit &circuit, ImageKind image, int index, bool namesShown)
{
    const std::optional<PartRef> part = partOfImage(image, index);
    if (!part)
        return commands(circuit, false);
    return erasePart(circuit, part->kind, part->index, namesShown);
}

EditCommands undoLastAction(Circuit &circuit, bool namesShown)
{
    editState().currentTool = kToolNone;
    const UndoRecord u = undoRecord();
    if (!u.enabled || u.circuitIndex != circuit.index() || u.undoAction == kUndoNothing) {
        disableUndo();
        return commands(circuit, false);
    }
    Kind kind{};
    const int code = u.undoAction == kUndoErased ? u.undoErasedKind : u.undoAction;
    if (!kindOfTool(code, kind)) {
        consumeRecord();
        return commands(circuit, false);
    }
    return u.undoAction == kUndoErased ? undoErasure(circuit, kind, namesShown) : undoPlacement(circuit, kind);
}

}  // namespace gvl
