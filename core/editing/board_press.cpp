#include "editing/board_press.h"

#include "editing/tool_codes.h"
#include "editing/wire_drag.h"

namespace gvl {

PressOutcome pressOnBoard(Circuit &circuit, Editor &editor, double x, double y, bool namesShown)
{
    PressOutcome out;
    EditState &s = editor.state;
    out.hover = evaluateHover(circuit, s, x, y);
    if (s.pointerOffBoard) {
        s.currentTool = kToolNone;
        s.eraseMode = false;
        out.action = PressAction::CancelTool;
        return out;
    }
    if (s.currentTool == kToolWireStart) {
        out.action = beginWireDrag(s) ? PressAction::WireStarted : PressAction::Beep;
        return out;
    }
    Kind kind{};
    if (s.currentTool == kToolNone || s.currentTool == kToolWireEnd || !kindOfTool(s.currentTool, kind))
        return out;
    if (!s.cursorValid) {
        out.action = PressAction::Beep;
        return out;
    }
    out.commands = placeByHand(circuit, editor, kind, s.cursorCol, s.cursorRow, namesShown);
    s.currentTool = kToolNone;
    out.action = PressAction::Placed;
    return out;
}

std::string toolChoiceRefusal(const Circuit &circuit, int tool)
{
    if (tool == kToolDisplay && circuit.kind(Kind::Display).count >= kMaxDisplays)
        return " Vous ne pouvez pas utiliser plus de quatre afficheurs\n\n' 7 segments ' simultanément !";
    return {};
}

ReleaseOutcome releaseOnBoard(Circuit &circuit, Editor &editor, double x, double y)
{
    ReleaseOutcome out;
    EditState &s = editor.state;
    if (s.currentTool != kToolWireEnd)
        return out;
    evaluateHover(circuit, s, x, y);
    if (!s.cursorValid) {
        s.currentTool = kToolWireStart;
        out.action = ReleaseAction::Beep;
        return out;
    }
    out.commands = drawWireByHand(circuit, editor, s.wireStartCol, s.wireStartRow, s.wireEndCol, s.wireEndRow);
    out.action = ReleaseAction::WireDrawn;
    return out;
}

}  // namespace gvl
