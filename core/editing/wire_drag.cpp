#include "editing/wire_drag.h"

#include "editing/output_refresh.h"
#include "editing/wires.h"

namespace gvl {

bool beginWireDrag(EditState &s)
{
    if (s.currentTool != kToolWireStart || !s.cursorValid)
        return false;
    s.currentTool = kToolWireEnd;
    s.cursorValid = false;
    return true;
}

WireReleaseOutcome endWireDrag(Circuit &k, EditState &s)
{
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
    const int w = createWire(k, s.wireStartCol, s.wireStartRow, s.wireEndCol, s.wireEndRow);
    if (w == 0) {
        out.limitReached = true;
        return out;
    }
    out.wire = w;
    s.lastWireStartCol = s.wireStartCol;
    s.lastWireStartRow = s.wireStartRow;
    s.lastWireEndCol = s.wireEndCol;
    s.lastWireEndRow = s.wireEndRow;
    k.modified = true;
    out.defaultPointer = true;
    findOutputsAgain(k);
    out.enableUndoAndErase = true;
    return out;
}

}  // namespace gvl
