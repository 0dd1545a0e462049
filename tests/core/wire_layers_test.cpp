/*
 * Checks how createWire and removeWire keep the board's per-hole layers. A wire writes its number
 * into a start layer and an end layer for its direction and into span layers over the holes it
 * covers. It also sets holeState at its two ends and wirePassGrid on every hole it touches, adds a
 * green lead at the first hole and a red one at the last, and asks the attached view for a
 * picture. Removal must undo exactly these writes while keeping connections held by other wires,
 * inputs or pins. A RecordingView keeps what was drawn.
 */
#include <gtest/gtest.h>

#include "board/circuit.h"
#include "board/palette.h"
#include "editing/edit_state.h"
#include "editing/wires.h"
#include "recording_view.h"

using namespace gvl;

namespace {

class WireLayers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture board reports to view, so tests can check which leads and images were drawn
        // or withheld.
        k.setView(&view);
    }
    Circuit k{1};
    RecordingView view;
};

using LayerOf = Layer33 Circuit::*;

}  // namespace

TEST_F(WireLayers, EachDirectionWritesItsLayersLeadsAndPicture)
{
    // One row per direction: the layers expected at each end, the two span layers on the holes
    // between, the directions of the green and red leads, and the picture's number and placement.
    struct Case {
        const char *name;
        Hole first, last;
        Direction direction;
        // Pointers to Circuit's layers, so one table can name the layer each direction writes;
        // they are read as (board.*layer)(col, row).
        LayerOf start, firstSpan, end, lastSpan;
        Direction green, red;
        LayerOf midA, midB;
        // For the right wire from (3, 3) to (6, 3), left = 1000 + 200·3 + 50 = 1650 and width =
        // 200·3 − 100 = 500. Vertical pictures take their top from the smaller row, 1000 + 200·2 +
        // 50 = 1450, and left 1000 + 200·5 − 30 = 1970.
        int picture, left, top, width, height;
    } cases[] = {
        {"right on row 3", {3, 3}, {6, 3}, Direction::Right,
         &Circuit::wireStartRight, &Circuit::wireSpanRight, &Circuit::wireEndRight, &Circuit::wireSpanLeft,
         Direction::Right, Direction::Left, &Circuit::wireSpanLeft, &Circuit::wireSpanRight, 11, 1650, 1570, 500, 100},
        {"left on row 4", {6, 4}, {3, 4}, Direction::Left,
         &Circuit::wireStartLeft, &Circuit::wireSpanLeft, &Circuit::wireEndLeft, &Circuit::wireSpanRight,
         Direction::Left, Direction::Right, &Circuit::wireSpanLeft, &Circuit::wireSpanRight, 11, 1650, 1765, 500, 100},
        {"down", {5, 2}, {5, 7}, Direction::Down,
         &Circuit::wireStartDown, &Circuit::wireSpanBelow, &Circuit::wireEndDown, &Circuit::wireSpanAbove,
         Direction::Down, Direction::Up, &Circuit::wireSpanAbove, &Circuit::wireSpanBelow, 12, 1970, 1450, 100, 900},
        {"up", {5, 7}, {5, 2}, Direction::Up,
         &Circuit::wireStartUp, &Circuit::wireSpanAbove, &Circuit::wireEndUp, &Circuit::wireSpanBelow,
         Direction::Up, Direction::Down, &Circuit::wireSpanAbove, &Circuit::wireSpanBelow, 12, 1970, 1450, 100, 900},
        {"right between neighbours", {8, 8}, {9, 8}, Direction::Right,
         &Circuit::wireStartRight, &Circuit::wireSpanRight, &Circuit::wireEndRight, &Circuit::wireSpanLeft,
         Direction::Right, Direction::Left, &Circuit::wireSpanLeft, &Circuit::wireSpanRight, 11, 2650, 2565, 100, 100},
        {"left between neighbours", {9, 8}, {8, 8}, Direction::Left,
         &Circuit::wireStartLeft, &Circuit::wireSpanLeft, &Circuit::wireEndLeft, &Circuit::wireSpanRight,
         Direction::Left, Direction::Right, &Circuit::wireSpanLeft, &Circuit::wireSpanRight, 11, 2650, 2565, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh board and view per case, so the wire is number 1 and its leads are 1 and 2.
        Circuit board(2);
        RecordingView seen;
        board.setView(&seen);
        const int w = createWire(board, c.first.col, c.first.row, c.last.col, c.last.row);
        ASSERT_EQ(w, 1);
        EXPECT_EQ(board.kind(Kind::Wire).count, 1);

        // End holes.
        EXPECT_EQ((board.*c.start)(c.first.col, c.first.row), w);
        // The first hole holds the span toward the wire and the last the span back, e.g.
        // wireSpanRight at (3, 3) and wireSpanLeft at (6, 3).
        EXPECT_EQ((board.*c.firstSpan)(c.first.col, c.first.row), w);
        EXPECT_EQ((board.*c.end)(c.last.col, c.last.row), w);
        EXPECT_EQ((board.*c.lastSpan)(c.last.col, c.last.row), w);
        for (Hole h : {c.first, c.last}) {
            EXPECT_EQ(board.holeState(h.col, h.row), 1);
            EXPECT_EQ(board.wirePassGrid(h.col, h.row), 1);
        }
        // The other span of each end hole stays empty.
        EXPECT_EQ((board.*c.lastSpan)(c.first.col, c.first.row), 0);
        EXPECT_EQ((board.*c.firstSpan)(c.last.col, c.last.row), 0);

        // Holes between: both spans of the axis, wirePassGrid, no connection.
        int between = 0;
        for (int i = std::min(c.first.col, c.last.col); i <= std::max(c.first.col, c.last.col); ++i)
            for (int j = std::min(c.first.row, c.last.row); j <= std::max(c.first.row, c.last.row); ++j) {
                // Only one of the two ranges holds more than one value, so this walks the holes
                // strictly between the ends.
                if (Hole{i, j} == c.first || Hole{i, j} == c.last)
                    continue;
                ++between;
                EXPECT_EQ((board.*c.midA)(i, j), w);
                EXPECT_EQ((board.*c.midB)(i, j), w);
                EXPECT_EQ(board.wirePassGrid(i, j), 1);
                EXPECT_EQ(board.holeState(i, j), 0);
            }
        // From 3 to 6 on one row, 3 + 0 − 1 = 2 holes lie between; neighbours leave 0, so the loop
        // body never runs for them.
        EXPECT_EQ(between, std::abs(c.last.col - c.first.col) + std::abs(c.last.row - c.first.row) - 1);

        // Green lead first at the first hole, red second at the last.
        EXPECT_EQ(board.leadSerial, 2);
        // The green lead points along the wire at the first hole and the red one points back at
        // the last, e.g. Right then Left.
        EXPECT_EQ(board.leadLayer(c.green)(c.first.col, c.first.row), 1);
        EXPECT_EQ(board.leadLayer(c.red)(c.last.col, c.last.row), 2);
        EXPECT_EQ(seen.leads.at(1).colour, kBrightGreen);
        EXPECT_EQ(seen.leads.at(2).colour, kBrightRed);

        // Picture and record.
        ASSERT_TRUE(seen.hasImage(ImageKind::Co, w));
        const RecordedImage &image = seen.images.at({ImageKind::Co, w});
        EXPECT_EQ(image.picture, c.picture);
        EXPECT_EQ(image.placement.left, c.left);
        EXPECT_EQ(image.placement.top, c.top);
        EXPECT_EQ(image.placement.width, c.width);
        EXPECT_EQ(image.placement.height, c.height);
        EXPECT_EQ(image.placement.stacking, Stacking::Front);
        const WireRecord &record = board.wire(w);
        EXPECT_EQ(record.first, c.first);
        EXPECT_EQ(record.last, c.last);
        EXPECT_EQ(record.direction, c.direction);
        const bool horizontal = c.direction == Direction::Right || c.direction == Direction::Left;
        EXPECT_EQ(record.length, horizontal ? c.width : c.height);

        // The holes found back from the picture are the wire's own.
        const WireHoles holes = wireHolesFromPicture(image.placement.left, image.placement.top, c.direction,
                                                     record.length);
        // The ends come back in drawing order, not just as the covered span: the left case expects
        // (6, 4) first although its picture starts at column 3.
        EXPECT_EQ(holes.first, c.first);
        EXPECT_EQ(holes.last, c.last);

        // Removal gives every layer back and leaves the picture to the caller.
        EXPECT_EQ(removeWire(board, c.first.col, c.first.row, c.last.col, c.last.row), w);
        for (int i = 0; i < kColumns; ++i)
            for (int j = 0; j < kRows; ++j) {
                EXPECT_EQ(board.holeState(i, j), 0);
                EXPECT_EQ(board.wirePassGrid(i, j), 0);
                for (LayerOf l : {c.start, c.end, c.midA, c.midB})
                    EXPECT_EQ((board.*l)(i, j), 0);
            }
        EXPECT_TRUE(seen.leads.empty());
        EXPECT_TRUE(seen.hasImage(ImageKind::Co, w));
        EXPECT_EQ(board.kind(Kind::Wire).count, 0);
        EXPECT_EQ(board.kind(Kind::Wire).serial, 1);
        EXPECT_TRUE(board.modified);
    }
}

TEST_F(WireLayers, PictureTopFollowsTheRow)
{
    // Tops are 970 + 200·row for rows 0, 3 and 30, but rows 4, 5 and 32 come out 5 lower, so the
    // rule is not a plain step per row.
    struct Case { int row; int top; } cases[] = {{0, 970}, {3, 1570}, {4, 1765}, {5, 1965}, {30, 6970}, {32, 7365}};
    for (const Case &c : cases)
        EXPECT_EQ(wirePicture({2, c.row}, {7, c.row}).placement.top, c.top) << c.row;
}

TEST_F(WireLayers, OnlyStraightWiresBetweenTwoHolesOfTheBoard)
{
    // Each of these returns 0: a single hole, a diagonal, wires reaching row 33 or column 51, and
    // an otherwise valid wire once the serial is at 32767. None of them takes a lead or draws a
    // picture.
    EXPECT_EQ(createWire(k, 3, 3, 3, 3), 0);
    EXPECT_EQ(createWire(k, 3, 3, 5, 5), 0);
    EXPECT_EQ(createWire(k, 3, 3, 3, 33), 0);
    EXPECT_EQ(createWire(k, 49, 3, 51, 3), 0);
    k.kind(Kind::Wire).serial = 32767;
    EXPECT_EQ(createWire(k, 3, 3, 6, 3), 0);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
    EXPECT_EQ(k.leadSerial, 0);
    EXPECT_TRUE(view.images.empty());
}

TEST_F(WireLayers, TwoWiresLeavingOneHole)
{
    const int right = createWire(k, 5, 5, 9, 5);
    const int down = createWire(k, 5, 5, 5, 9);
    // Both wires start at (5, 5), so the hole carries two green leads, one per direction.
    const int downGreen = k.leadDown(5, 5);

    EXPECT_EQ(removeWire(k, 5, 5, 9, 5), right);
    // The down wire still starts here, so the hole keeps its connection and pass mark, and only
    // the right lead goes.
    EXPECT_EQ(k.holeState(5, 5), 1);
    EXPECT_EQ(k.wirePassGrid(5, 5), 1);
    EXPECT_EQ(k.leadRight(5, 5), 0);
    EXPECT_EQ(k.leadDown(5, 5), downGreen);
    EXPECT_EQ(view.leads.count(downGreen), 1u);
    EXPECT_EQ(k.wireStartDown(5, 5), down);
    EXPECT_EQ(k.wireSpanBelow(5, 5), down);
    EXPECT_EQ(k.holeState(9, 5), 0);
    EXPECT_EQ(k.wirePassGrid(7, 5), 0);
}

TEST_F(WireLayers, ChainErasure)
{
    createWire(k, 2, 10, 5, 10);
    createWire(k, 5, 10, 8, 10);

    removeWire(k, 2, 10, 5, 10);
    EXPECT_EQ(k.holeState(5, 10), 1);  // the second wire's green lead remains
    EXPECT_EQ(k.wirePassGrid(5, 10), 1);
    EXPECT_EQ(k.holeState(2, 10), 0);
    EXPECT_EQ(k.wirePassGrid(3, 10), 0);
    EXPECT_EQ(k.wireEndRight(5, 10), 0);
    EXPECT_EQ(k.wireSpanLeft(5, 10), 0);
    EXPECT_GT(k.wireStartRight(5, 10), 0);

    removeWire(k, 5, 10, 8, 10);
    for (int c = 2; c <= 8; ++c) {
        EXPECT_EQ(k.holeState(c, 10), 0) << c;
        EXPECT_EQ(k.wirePassGrid(c, 10), 0) << c;
    }
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
}

TEST_F(WireLayers, CrossingErasure)
{
    createWire(k, 2, 12, 8, 12);  // horizontal
    createWire(k, 5, 9, 5, 15);   // vertical, crossing it at (5, 12)
    // A crossing is not a connection: holeState stays 0 while the spans of wires 1 and 2 share the
    // hole.
    EXPECT_EQ(k.holeState(5, 12), 0);
    EXPECT_EQ(k.wirePassGrid(5, 12), 1);
    EXPECT_EQ(k.wireSpanLeft(5, 12), 1);
    EXPECT_EQ(k.wireSpanAbove(5, 12), 2);

    removeWire(k, 5, 9, 5, 15);
    EXPECT_EQ(k.wirePassGrid(5, 12), 1);  // the horizontal spans remain
    EXPECT_EQ(k.wireSpanAbove(5, 12), 0);
    EXPECT_EQ(k.wireSpanBelow(5, 12), 0);
    EXPECT_EQ(k.wirePassGrid(5, 11), 0);

    removeWire(k, 2, 12, 8, 12);
    EXPECT_EQ(k.wirePassGrid(5, 12), 0);
}

TEST_F(WireLayers, AnEndOnAnInputOrAPartStaysAConnection)
{
    k.setInputs(1);
    createWire(k, 0, 1, 4, 1);
    removeWire(k, 0, 1, 4, 1);
    // An input hole stays a connection after the wire leaving it goes, while the bare last hole is
    // cleared.
    EXPECT_EQ(k.holeState(0, 1), 1);
    EXPECT_EQ(k.holeState(4, 1), 0);

    // A pin's lead at the last hole keeps it.
    k.holeState.set(9, 1, 1);
    // The lead set here keeps the hole a connection after removal, though its pass mark goes with
    // the wire.
    k.addLead(9, 1, 'd', kBlack);
    createWire(k, 4, 1, 9, 1);
    removeWire(k, 4, 1, 9, 1);
    EXPECT_EQ(k.holeState(9, 1), 1);
    EXPECT_EQ(k.wirePassGrid(9, 1), 0);
}

TEST_F(WireLayers, RemovingAWireThatIsNotThere)
{
    const int w = createWire(k, 3, 3, 6, 3);
    // Cleared so the checks below can show that failed removals leave the board unmodified.
    k.modified = false;
    EXPECT_EQ(removeWire(k, 6, 3, 3, 3), 0);  // drawn the other way
    EXPECT_EQ(removeWire(k, 3, 3, 5, 3), 0);  // not its last hole
    EXPECT_EQ(removeWire(k, 3, 3, 5, 5), 0);
    EXPECT_EQ(k.kind(Kind::Wire).count, 1);
    EXPECT_EQ(k.wireStartRight(3, 3), w);
    EXPECT_FALSE(k.modified);

    EXPECT_EQ(removeWire(k, 3, 3, 6, 3), w);
    EXPECT_EQ(removeWire(k, 3, 3, 6, 3), 0);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
}
