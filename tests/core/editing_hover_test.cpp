#include <gtest/gtest.h>

#include "board/circuit.h"
#include "editing/edit_state.h"
#include "editing/hover.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"

using namespace gvl;

namespace {

class EditingHover : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.setInputs(2);
    }
    Validity hover(int tool, double x, double y, int gateType = 1)
    {
        s.currentTool = tool;
        s.currentGateType = gateType;
        return evaluateHover(board, s, x, y);
    }
    Circuit board{1};
    EditState s;
};

}  // namespace

TEST_F(EditingHover, PointerWithin59TwipsSnapsAnd60DoesNot)
{
    // Hole (5, 5) has its centre at (2000, 2000).
    struct Case { double x, y; bool valid; } cases[] = {
        {2000, 2000, true}, {2059, 2000, true}, {1941, 2059, true}, {2000, 1941, true},
        {2060, 2000, false}, {2000, 2060, false}, {1940, 2000, false}, {2000, 1940, false},
    };
    for (const Case &c : cases) {
        const Validity v = hover(kToolGate, c.x, c.y);
        EXPECT_EQ(v.valid, c.valid) << c.x << "," << c.y;
        EXPECT_EQ(s.cursorValid, c.valid);
        EXPECT_EQ(v.pointer, c.valid ? HoverPointer::Valid : HoverPointer::Invalid);
        if (c.valid) {
            EXPECT_EQ((Hole{s.cursorCol, s.cursorRow}), (Hole{5, 5}));
        }
    }
}

TEST_F(EditingHover, LeftOf951NothingIsValid)
{
    for (int tool : {kToolGate, kToolLed, kToolWireStart, kToolDisplay, kToolVcc, kToolGround, kToolAdder1}) {
        board.holeState.set(0, 5, 1);  // a wire may start at an occupied hole
        EXPECT_FALSE(hover(tool, 950.4, 2000).valid) << tool;   // rounds to 950
        EXPECT_EQ(s.mouseX, 950);
        EXPECT_FALSE(hover(tool, 940, 2000).valid) << tool;
    }
    // 951 snaps to column 0, where an LED fits.
    EXPECT_TRUE(hover(kToolLed, 950.6, 2000).valid);
    EXPECT_EQ(s.mouseX, 951);
    EXPECT_EQ(s.cursorCol, 0);
}

TEST_F(EditingHover, BoundsOfEachTool)
{
    struct Case { int tool; int gateType; double x, y; bool valid; } cases[] = {
        {kToolGate, 1, 3000, 1000, true},    // a two-input gate may sit on row 0
        {kToolGate, 8, 3000, 1000, false},   // a one-input gate may not (its body is one row up)
        {kToolGate, 8, 3000, 1200, true},
        {kToolGate, 1, 10400, 7000, true},   // anchor (47, 30): the gate ends in column 50, row 32
        {kToolGate, 1, 10600, 7000, false},
        {kToolGate, 1, 10400, 7200, false},
        {kToolAdder4, 0, 3000, 5800, true},  // row 24 is the lowest anchor of a 4-bit adder
        {kToolAdder4, 0, 3000, 5849, true},
        {kToolAdder4, 0, 3000, 5850, false},
        {kToolAdder4, 0, 3000, 6000, false},
        {kToolChipEt4, 0, 3000, 6000, true},
        {kToolChipEt4, 0, 3000, 6200, false},
        {kToolLed, 0, 10600, 7400, true},
        {kToolLed, 0, 10800, 7400, false},
        {kToolGround, 0, 11000, 7200, true},
        {kToolGround, 0, 11000, 7400, false},
        {kToolVcc, 0, 11000, 1000, false},
        {kToolVcc, 0, 11000, 7400, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hover(c.tool, c.x, c.y, c.gateType).valid, c.valid) << c.tool << " " << c.x << "," << c.y;
}

TEST_F(EditingHover, OutsideTheZoneFlagsTheNextPress)
{
    Validity v = hover(kToolGate, 700, 2000);
    EXPECT_EQ(v.pointer, HoverPointer::Arrow);
    EXPECT_TRUE(s.pointerOffBoard);

    v = hover(kToolGate, 2000, 2000);
    EXPECT_FALSE(s.pointerOffBoard);

    // Dragging a wire off the board only shows the arrow.
    v = hover(kToolWireEnd, 2000, 7700);
    EXPECT_EQ(v.pointer, HoverPointer::Arrow);
    EXPECT_FALSE(s.pointerOffBoard);

    // No tool: nothing changes.
    s.cursorValid = true;
    v = hover(kToolNone, 700, 2000);
    EXPECT_EQ(v.pointer, HoverPointer::Unchanged);
    EXPECT_FALSE(s.pointerOffBoard);
    EXPECT_TRUE(s.cursorValid);
}

TEST_F(EditingHover, EraseModeShowsTheEraserOnTheBoard)
{
    s.eraseMode = true;
    EXPECT_EQ(hover(kToolNone, 2000, 2000).pointer, HoverPointer::Eraser);
    EXPECT_FALSE(s.pointerOffBoard);
    EXPECT_EQ(hover(kToolNone, 2000, 7700).pointer, HoverPointer::Arrow);
    EXPECT_TRUE(s.pointerOffBoard);
}

TEST_F(EditingHover, WireHolesAndPreview)
{
    // The first hole keeps its place even when refused.
    Validity v = hover(kToolWireStart, 3010, 2990);
    EXPECT_FALSE(v.valid);
    EXPECT_EQ((Hole{s.wireStartCol, s.wireStartRow}), (Hole{10, 10}));
    EXPECT_EQ(s.wireX1, 3000);
    EXPECT_EQ(s.wireY1, 3000);

    // From input E0 at (0, 1).
    v = hover(kToolWireStart, 1000, 1200);
    EXPECT_TRUE(v.valid);
    EXPECT_EQ((Hole{s.wireStartCol, s.wireStartRow}), (Hole{0, 1}));

    v = hover(kToolWireEnd, 2010, 1190);
    EXPECT_TRUE(v.valid);
    EXPECT_TRUE(v.previewMoved);
    EXPECT_EQ((Hole{s.wireEndCol, s.wireEndRow}), (Hole{5, 1}));
    EXPECT_EQ(v.previewFrom, (Point{1000, 1200}));
    EXPECT_EQ(v.previewTo, (Point{2000, 1200}));
    EXPECT_EQ(s.wireX2, 2000);
    EXPECT_EQ(s.wireY2, 1200);

    // A diagonal end is refused and the preview keeps its last valid place.
    v = hover(kToolWireEnd, 2000, 2000);
    EXPECT_FALSE(v.valid);
    EXPECT_FALSE(v.previewMoved);
    EXPECT_EQ(v.refusedBy, 1);
    EXPECT_EQ(s.wireX2, 2000);
    EXPECT_EQ(s.wireY2, 1200);
}
