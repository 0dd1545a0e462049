/*
 * Turns a board mouse move into a verdict for the tool in hand. It finds the tool's row in
 * kToolBounds, rounds the pointer to whole twips, snaps both axes to hole lines and stores the
 * hole in the EditState slot of that tool. It then asks placeRefusal for the first refusing rule.
 * Every early return leaves valid false with the pointer already chosen.
 */
#include "editing/hover.h"

#include <array>
#include <cmath>

#include "editing/hole_snap.h"
#include "editing/placement_rules.h"

namespace gvl {

namespace {

// One row per placing tool. The gate has two rows told apart by gateInputs, and the one-input
// row's y range sits 200 twips (one hole) lower.
constexpr std::array<ToolBounds, 16> kToolBounds{{
    {kToolGate, 2, 950, 10449, 950, 7049},
    {kToolGate, 1, 950, 10449, 1150, 7249},
    {kToolLed, 0, 950, 10649, 950, 7449},
    {kToolWireStart, 0, 950, 11049, 950, 7449},
    {kToolWireEnd, 0, 950, 11049, 950, 7449},
    {kToolDisplay, 0, 950, 10249, 1150, 6449},
    {kToolDecoder, 0, 950, 9849, 1150, 6449},
    {kToolAdder2, 0, 950, 10049, 1150, 6649},
    {kToolAdder4, 0, 950, 9649, 1150, 5849},
    {kToolVcc, 0, 950, 11049, 1150, 7449},
    {kToolGround, 0, 950, 11049, 950, 7249},
    {kToolChipEt3, 0, 950, 9649, 1150, 5849},
    {kToolChipOu3, 0, 950, 9649, 1150, 5849},
    {kToolChipEt4, 0, 950, 9649, 1150, 6049},
    {kToolChipOu4, 0, 950, 9649, 1150, 6049},
    {kToolAdder1, 0, 950, 10449, 950, 7049},
}};

}  // namespace

const ToolBounds *toolBounds(int tool, int gateType)
{
    // Tools other than the gate are looked up with gateInputs 0, which matches their rows.
    const int gateInputs = tool == kToolGate ? (isOneInputGate(gateType) ? 1 : 2) : 0;
    for (const ToolBounds &b : kToolBounds)
        if (b.tool == tool && b.gateInputs == gateInputs)
            return &b;
    return nullptr;
}

Validity evaluateHover(const Circuit &k, EditState &s, double x, double y)
{
    Validity v;
    s.pointerOffBoard = false;
    const bool inZone = insideBoardZone(x, y);

    if (s.eraseMode) {
        v.pointer = inZone ? HoverPointer::Eraser : HoverPointer::Arrow;
        s.pointerOffBoard = !inZone;
        return v;
    }
    const ToolBounds *bounds = toolBounds(s.currentTool, s.currentGateType);
    if (!bounds)
        return v;  // no placing tool
    if (!inZone) {
        v.pointer = HoverPointer::Arrow;
        // Only the wire-end tool keeps pointerOffBoard false outside the zone.
        s.pointerOffBoard = s.currentTool != kToolWireEnd;
        return v;
    }

    s.cursorValid = false;
    v.pointer = HoverPointer::Invalid;
    s.mouseX = static_cast<int>(std::nearbyint(x));
    s.mouseY = static_cast<int>(std::nearbyint(y));
    // The lower bounds are exclusive: for the LED, a rounded x of 950 is refused and 951 is kept.
    if (s.mouseX <= bounds->xFrom || s.mouseX > bounds->xTo || s.mouseY <= bounds->yFrom || s.mouseY > bounds->yTo)
        return v;

    // For mouseX 1250: d is 250, i is 1 and rest is 50, which is below 60, so sx is 1200. For
    // 1300, rest is 100 and the result is 0.
    const int sx = snapToHoleLine(s.mouseX);
    const int sy = snapToHoleLine(s.mouseY);
    if (sx == 0 || sy == 0)
        return v;
    const Hole at{nearestHole(sx), nearestHole(sy)};
    // The hole is stored before the rules run, so a refused place still updates it.
    if (s.currentTool == kToolWireStart) {
        s.wireStartCol = at.col;
        s.wireStartRow = at.row;
        s.wireX1 = sx;
        s.wireY1 = sy;
    } else if (s.currentTool == kToolWireEnd) {
        s.wireEndCol = at.col;
        s.wireEndRow = at.row;
    } else {
        s.cursorCol = at.col;
        s.cursorRow = at.row;
    }

    // Only wireEndRefusal reads this start, which the wire-start branch above fills.
    const Hole start{s.wireStartCol, s.wireStartRow};
    v.refusedBy = placeRefusal(k, s.currentTool, s.currentGateType, at, start);
    if (v.refusedBy != 0)
        return v;

    s.cursorValid = true;
    v.valid = true;
    v.pointer = HoverPointer::Valid;
    if (s.currentTool == kToolWireEnd) {
        const Point from = holeCentre(start.col, start.row);
        const Point to = holeCentre(at.col, at.row);
        s.wireX1 = from.x;
        s.wireY1 = from.y;
        s.wireX2 = to.x;
        s.wireY2 = to.y;
        v.previewMoved = true;
        v.previewFrom = from;
        v.previewTo = to;
    }
    return v;
}

bool pinHoleOpenToTool(const Circuit &k, const EditState &s, double x, double y)
{
    if (s.eraseMode || !toolBounds(s.currentTool, s.currentGateType))
        return false;
    // Same rounding and snapping as evaluateHover, but with no zone or bounds check and no state
    // written.
    const int sx = snapToHoleLine(static_cast<int>(std::nearbyint(x)));
    const int sy = snapToHoleLine(static_cast<int>(std::nearbyint(y)));
    if (sx == 0 || sy == 0)
        return false;
    return k.holeState(nearestHole(sx), nearestHole(sy)) == kHoleConnection;
}

}  // namespace gvl
