#include "editing/wire_drag.h"

#include "editing/undo.h"

namespace gvl {

bool beginWireDrag(EditState &s)
{
    if (s.currentTool != kToolWireStart || !s.cursorValid)
        return false;
    s.currentTool = kToolWireEnd;
    s.cursorValid = false;
    return true;
}

WireReleaseOutcome endWireDrag(Circuit &k, Editor &editor)
{
    EditState &s = editor.state;
    WireReleaseOutcome out;
    if (s.currentTool != kToolWireEnd)
        return out;
    out.acted = true;
    s.currentTool = kToolWireStart;
    out.prompt = toolPrompt(kToolWireStart);

    if (!s.cursorValid) {
        out.beep = true;
        return out;
    }
    // Drawn as every wire by hand: kept as the last wire, recorded for undo,
    // the circuit modified and the outputs found again.
    const EditCommands drawn = drawWireByHand(k, editor, s.wireStartCol, s.wireStartRow, s.wireEndCol, s.wireEndRow);
    if (!drawn.acted) {
        out.limitReached = true;
        return out;
    }
    out.wire = k.kind(Kind::Wire).serial;
    out.defaultPointer = true;
    out.enableUndoAndErase = true;
    return out;
}

}  // namespace gvl
