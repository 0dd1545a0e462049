/*
 * Turns a mouse press, a keyboard press at a hole or a wire release into one action, together with
 * the edit commands that action ran. Every press first passes beforeTheTool. pressAtHole then
 * handles what's-this and erase itself, ends a dragged wire through releaseOnBoard, and otherwise
 * presses at the hole's centre through pressOnBoard. The editor's state carries the tool in hand
 * from one call to the next.
 */
#include "editing/board_press.h"

#include "editing/board_cursor.h"
#include "editing/tool_codes.h"
#include "editing/wire_drag.h"
#include "exercise/exercise.h"

namespace gvl {

namespace {

// What comes before any tool: an open edit box, a test, the what's-this mode.
std::optional<PressAction> beforeTheTool(const PressContext &context)
{
    // The edit box is checked before the test, so when both hold, the press beeps.
    if (context.editBoxOpen)
        return PressAction::Beep;
    if (context.testRunning)
        return PressAction::Nothing;
    return std::nullopt;
}

}  // namespace

PressOutcome pressOnBoard(Circuit &circuit, Editor &editor, double x, double y, const PressContext &context)
{
    PressOutcome out;
    if (const std::optional<PressAction> first = beforeTheTool(context)) {
        out.action = *first;
        return out;
    }
    // A part image takes the press that asks about it; the board leaves the mode.
    if (context.whatsThisMode) {
        out.action = PressAction::LeaveWhatsThis;
        return out;
    }
    EditState &s = editor.state;
    // The hover rules run at the press point itself and refresh the editor state that the checks
    // below read.
    out.hover = evaluateHover(circuit, s, x, y);
    if (s.pointerOffBoard) {
        s.currentTool = kToolNone;
        s.eraseMode = false;
        out.action = PressAction::CancelTool;
        return out;
    }
    if (s.currentTool == kToolNone) {
        out.action = PressAction::Deselect;
        return out;
    }
    if (s.currentTool == kToolWireStart) {
        out.action = beginWireDrag(s) ? PressAction::WireStarted : PressAction::Beep;
        return out;
    }
    Kind kind{};
    // A tool that places no kind leaves the action at Nothing. The wire end tool acts on release
    // instead.
    if (s.currentTool == kToolWireEnd || !kindOfTool(s.currentTool, kind))
        return out;
    if (!s.cursorValid) {
        out.action = PressAction::Beep;
        return out;
    }
    out.commands = placeByHand(circuit, editor, kind, s.cursorCol, s.cursorRow, context.namesShown);
    // The tool is dropped after placing, even when placeByHand refused because of a limit.
    s.currentTool = kToolNone;
    out.action = PressAction::Placed;
    return out;
}

PressOutcome pressAtHole(Circuit &circuit, Editor &editor, Hole at, const PressContext &context)
{
    PressOutcome out;
    if (const std::optional<PressAction> first = beforeTheTool(context)) {
        out.action = *first;
        return out;
    }
    // The keyboard acts as a click at the hole's centre, so the mouse path's hover rules see that
    // same hole.
    const Point centre = holeCentre(at.col, at.row);
    // When both modes are on, what's-this wins over erase.
    if (context.whatsThisMode || editor.state.eraseMode) {
        out.part = partAtHole(circuit, at);
        if (out.part)
            out.action = context.whatsThisMode ? PressAction::Ask : PressAction::Erase;
        else
            out.action = context.whatsThisMode ? PressAction::LeaveWhatsThis : PressAction::Beep;
        return out;
    }
    if (editor.state.currentTool == kToolWireEnd) {
        out.release = releaseOnBoard(circuit, editor, centre.x, centre.y);
        out.action = PressAction::WireEnded;
        return out;
    }
    return pressOnBoard(circuit, editor, centre.x, centre.y, context);
}

EraseOutcome eraseByClick(Circuit &circuit, Editor &editor, ImageKind image, int index, bool namesShown)
{
    EraseOutcome out;
    // An image that maps to no part skips the refusal check and goes straight to erasing.
    if (const std::optional<PartRef> part = partOfImage(image, index)) {
        out.refusal = eraseRefusal(circuit, part->kind, part->index);
        if (!out.refusal.empty())
            return out;
    }
    out.commands = erasePartOfImage(circuit, editor, image, index, namesShown);
    return out;
}

std::string toolChoiceRefusal(const Circuit &circuit, int tool)
{
    // The fifth display is refused before the tool is taken, judged on the number of displays now
    // placed.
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
    // An invalid last hole puts the tool back to the first-hole wire tool, so the next press
    // starts a new wire.
    if (!s.cursorValid) {
        s.currentTool = kToolWireStart;
        out.action = ReleaseAction::Beep;
        return out;
    }
    // The wire runs from the hole stored when the drag began to the hole the hover rules just
    // validated.
    out.commands = drawWireByHand(circuit, editor, s.wireStartCol, s.wireStartRow, s.wireEndCol, s.wireEndRow);
    out.action = ReleaseAction::WireDrawn;
    return out;
}

}  // namespace gvl
