/*
 * Tests for placing, removing and erasing seven-segment displays, plus the display picture keys.
 * placeDisplay fills the circuit's hole states, lead layers and per-pin segment layers, and
 * records the frame, segment images, label and marker in the TestBoard's recording view.
 * removeDisplay clears the board state but leaves the view alone and keeps pins that a wire joins
 * as connection points. eraseDisplay takes a display index, removes that display's view items and
 * renumbers the others by column, then row. The picture helpers map segment keys to picture
 * numbers and back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/display_pictures.h"
#include "engine_board.h"

using namespace gvl;

namespace {

// One pin of a display: its name, its hole, a pointer to the Circuit layer that holds the
// display's index at that pin, and the direction of its lead, which selects the lead layer through
// leadLayer.
struct DisplayPinCase {
    const char *pin;
    Hole hole;
    const Layer33 Circuit::*layer;
    Direction lead;
};

// Display anchored at (20, 10), pins in the order of their leads.
const DisplayPinCase kPinsAt20_10[] = {
    {"f", {20, 10}, &Circuit::displaySegF, Direction::Right},
    {"g", {20, 12}, &Circuit::displaySegG, Direction::Right},
    {"e", {20, 14}, &Circuit::displaySegE, Direction::Right},
    {"b", {24, 10}, &Circuit::displaySegB, Direction::Left},
    {"c", {24, 12}, &Circuit::displaySegC, Direction::Left},
    {"d", {24, 14}, &Circuit::displaySegD, Direction::Left},
    {"a", {22, 9}, &Circuit::displaySegA, Direction::Down},
    {"ground", {22, 15}, &Circuit::displayGroundPin, Direction::Up},
};

// Linear search over the eight pins of the display anchored at (20, 10); it is used to skip pin
// holes when checking the rest of the board.
bool isPin(int c, int r)
{
    for (const auto &p : kPinsAt20_10)
        if (p.hole == Hole{c, r})
            return true;
    return false;
}

}  // namespace

// Placing and erasing change the program-wide editing values.
class DisplayPlacement : public ::testing::Test {};
class DisplayRemoval : public ::testing::Test {};
class DisplayErase : public ::testing::Test {};

TEST_F(DisplayPlacement, FootprintLeadsAndLayersAt20_10)
{
    TestBoard board(1);
    Circuit &c = board.c;
    // Placing adds eight leads, one per pin, so leadSerial grows by 8.
    const int before = c.leadSerial;
    const int i = placeDisplay(c, 20, 10);
    ASSERT_EQ(i, 1);
    EXPECT_EQ(c.leadSerial - before, 8);
    EXPECT_EQ(c.kind(Kind::Display).count, 1);
    EXPECT_EQ(c.kind(Kind::Display).anchor[1], (Hole{20, 10}));
    EXPECT_EQ(c.displayNumber[1], 1);
    EXPECT_EQ(c.displayPin[1], (Hole{22, 9}));

    // The leads are numbered in table order: the k-th row must hold lead before + k in its
    // direction's lead layer, with colour 0, hole state 1, and the display's index in its segment
    // layer.
    int lead = before;
    for (const auto &p : kPinsAt20_10) {
        SCOPED_TRACE(p.pin);
        ++lead;
        EXPECT_EQ(c.leadLayer(p.lead)(p.hole.col, p.hole.row), lead);
        EXPECT_EQ(board.view.leads.at(lead).colour, 0);
        EXPECT_EQ(c.holeState(p.hole.col, p.hole.row), 1);
        EXPECT_EQ((c.*(p.layer))(p.hole.col, p.hole.row), i);
    }
    // Hole (0, 1) is skipped because it holds state 1 regardless of the display, as the removal
    // test also checks.
    for (int col = 0; col < kColumns; ++col)
        for (int r = 0; r < kRows; ++r) {
            if (isPin(col, r) || (col == 0 && r == 1))
                continue;
            // The body is the 3 by 5 block between the two pin columns (columns 21 to 23, rows 10
            // to 14), marked with state 2. Every other hole is 0, and displayGrid is set only at
            // the anchor.
            const bool body = col >= 21 && col <= 23 && r >= 10 && r <= 14;
            EXPECT_EQ(c.holeState(col, r), body ? 2 : 0) << col << "," << r;
            EXPECT_EQ(c.displayGrid(col, r), 0);
            EXPECT_EQ(c.packagePinGrid(col, r), 0);
        }
    EXPECT_EQ(c.displayGrid(20, 10), 1);
}

TEST_F(DisplayPlacement, FrameSegmentsMarkerAndLabel)
{
    TestBoard board(1);
    const int i = placeDisplay(board.c, 20, 10);
    const Point centre = holeCentre(20, 10);  // (5000, 3000)

    // With names shown, the frame's picture is the display number (1 here), offset 60 right of and
    // 110 above the anchor hole's centre.
    const RecordedImage &frame = board.view.images.at({ImageKind::Afficheur, i});
    EXPECT_EQ(frame.picture, 1);
    EXPECT_EQ(frame.placement.left, centre.x + 60);
    EXPECT_EQ(frame.placement.top, centre.y - 110);

    // Segment images are keyed i * 8 + s for s from 1 to 7, so display 1 uses keys 9 to 15. Keys i
    // * 8 and i * 8 + 8 are checked absent. Segments b and c share one picture, as do e and f.
    struct Segment { int s; const char *key; int left, top; };
    const Segment segments[] = {
        {1, "aoff", 195, -35}, {2, "bcoff", 590, 0}, {3, "bcoff", 590, 430}, {4, "doff", 195, 780},
        {5, "efoff", 150, 430}, {6, "efoff", 150, 0}, {7, "goff", 200, 370},
    };
    for (const Segment &s : segments) {
        SCOPED_TRACE(s.key);
        const RecordedImage &img = board.view.images.at({ImageKind::Segment, i * 8 + s.s});
        EXPECT_EQ(displayPictureKey(img.picture), s.key);
        EXPECT_EQ(img.placement.left, centre.x + s.left);
        EXPECT_EQ(img.placement.top, centre.y + s.top);
    }
    EXPECT_FALSE(board.view.hasImage(ImageKind::Segment, i * 8));
    EXPECT_FALSE(board.view.hasImage(ImageKind::Segment, i * 8 + 8));
}

TEST_F(DisplayPlacement, NumbersNamesAndMarkersOfFourDisplays)
{
    // Displays go at columns 12, 20, 28 and 36. Each label sits 450 units left of the previous one
    // (10700, 10250, ...), with its marker 250 units to the right of the label and every marker 40
    // units below the labels' row.
    struct Expect { int number; std::string label; int labelLeft; int markerLeft; int colour; };
    const Expect expected[] = {
        {1, "A1", 10700, 10950, 1}, {2, "A2", 10250, 10500, 10}, {3, "A3", 9800, 10050, 12}, {4, "A4", 9350, 9600, 3},
    };
    TestBoard board(1);
    for (const Expect &e : expected) {
        SCOPED_TRACE(e.label);
        const int i = placeDisplay(board.c, 4 + 8 * e.number, 10);
        ASSERT_EQ(i, e.number);
        EXPECT_EQ(board.c.displayNumber[i], e.number);
        const RecordedLabel &label = board.view.labels.at({LabelKind::Nomaffich, i});
        EXPECT_EQ(label.text, e.label);
        EXPECT_EQ(label.left, e.labelLeft);
        EXPECT_EQ(label.top, 7700);
        const EngineView::Marker &marker = board.view.markers.at({ImageKind::LegAffich, i});
        EXPECT_EQ(marker.left, e.markerLeft);
        EXPECT_EQ(marker.top, 7740);
        EXPECT_EQ(marker.colour, e.colour);
        EXPECT_EQ(board.view.images.at({ImageKind::Afficheur, i}).picture, e.number);
    }
    // A fifth is refused and changes nothing.
    const int leads = board.c.leadSerial;
    // A fifth placement returns 0 and changes nothing: count and serial stay 4, no lead is added,
    // and the hole stays empty.
    EXPECT_EQ(placeDisplay(board.c, 45, 20), 0);
    EXPECT_EQ(board.c.kind(Kind::Display).count, 4);
    EXPECT_EQ(board.c.kind(Kind::Display).serial, 4);
    EXPECT_EQ(board.c.leadSerial, leads);
    EXPECT_EQ(board.c.holeState(45, 20), 0);
}

TEST_F(DisplayPlacement, PlainFrameWhileNamesAreHidden)
{
    TestBoard board(1);
    // The fourth argument false hides names: the frame uses picture 5 instead of the display's
    // number, and showDisplayFrames switches between the two.
    const int i = placeDisplay(board.c, 20, 10, false);
    EXPECT_EQ(board.view.images.at({ImageKind::Afficheur, i}).picture, 5);
    showDisplayFrames(board.c, true);
    EXPECT_EQ(board.view.images.at({ImageKind::Afficheur, i}).picture, 1);
    showDisplayFrames(board.c, false);
    EXPECT_EQ(board.view.images.at({ImageKind::Afficheur, i}).picture, 5);
}

TEST_F(DisplayRemoval, ClearsTheBoardStateAndKeepsJoinedPins)
{
    // Each case is a wire touching one display pin; kept is the pin hole the wire joins, which
    // must stay a connection point after removal.
    struct Case { const char *what; Hole from, to, kept; };
    const Case cases[] = {
        {"wire from the ground pin to a ground below", {22, 15}, {22, 18}, {22, 15}},
        {"wire arriving at pin f from the left", {15, 10}, {20, 10}, {20, 10}},
        {"wire leaving pin c to the right", {24, 12}, {28, 12}, {24, 12}},
        {"wire arriving at pin a from above", {22, 3}, {22, 9}, {22, 9}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        TestBoard board(1);
        Circuit &c = board.c;
        const int i = placeDisplay(c, 20, 10);
        board.wire(k.from.col, k.from.row, k.to.col, k.to.row);
        // Cleared here, so the check below shows that removeDisplay itself marks the circuit
        // modified.
        c.modified = false;

        removeDisplay(c, 20, 10);
        EXPECT_TRUE(c.modified);
        EXPECT_EQ(c.kind(Kind::Display).count, 0);
        EXPECT_EQ(board.view.leads.size(), 2u);  // the wire's own
        EXPECT_TRUE(board.view.hasImage(ImageKind::Afficheur, i));  // left to the caller
        // After removal, only (0, 1) and the wire's two ends have state 1. The nine display layers
        // are OR'ed together and must all be zero at every hole.
        for (int col = 0; col < kColumns; ++col)
            for (int r = 0; r < kRows; ++r) {
                const bool connection = (col == 0 && r == 1) || Hole{col, r} == k.from || Hole{col, r} == k.to;
                EXPECT_EQ(c.holeState(col, r), connection ? 1 : 0) << col << "," << r;
                EXPECT_EQ(c.displayGrid(col, r) | c.displaySegA(col, r) | c.displaySegB(col, r) |
                              c.displaySegC(col, r) | c.displaySegD(col, r) | c.displaySegE(col, r) |
                              c.displaySegF(col, r) | c.displaySegG(col, r) | c.displayGroundPin(col, r),
                          0);
            }
        EXPECT_EQ(c.holeState(k.kept.col, k.kept.row), 1);
    }
}

TEST_F(DisplayRemoval, APinOnASwitchHoleStaysAConnectionPoint)
{
    TestBoard board(2);
    // Anchored at (0, 4), pin f lands on input 2's hole (0, 4), which stays 1 after removal, while
    // pin e's hole (0, 6) returns to 0.
    placeDisplay(board.c, 0, 4);  // pin f on input 2's hole
    removeDisplay(board.c, 0, 4);
    EXPECT_EQ(board.c.holeState(0, 4), 1);
    EXPECT_EQ(board.c.holeState(0, 6), 0);
}

TEST_F(DisplayRemoval, NothingWhereNoDisplayIsAnchored)
{
    TestBoard board(1);
    placeDisplay(board.c, 20, 10);
    board.c.modified = false;
    // (22, 9) is pin a, not the anchor, so nothing is removed and modified stays false.
    removeDisplay(board.c, 22, 9);
    EXPECT_EQ(board.c.kind(Kind::Display).count, 1);
    EXPECT_FALSE(board.c.modified);
    EXPECT_EQ(board.c.holeState(22, 9), 1);
}

TEST_F(DisplayErase, RenumbersTheOthersByColumnThenRow)
{
    struct Case {
        const char *what;
        std::vector<Hole> anchors;  // placed in this order: indices 1, 2, ...
        int erased;                 // index
        std::vector<int> newOrder;  // indices now numbered 1, 2, ...
    };
    // Example: anchors at columns 30, 5 and 18 are indices 1, 2 and 3. Erasing index 3 numbers
    // column 5 (index 2) first and column 30 (index 1) second. In one column the upper row comes
    // first: rows 3 and 20 in column 5 give order {3, 1}.
    const Case cases[] = {
        {"columns 30, 5, 18; erase 18", {{30, 10}, {5, 10}, {18, 10}}, 3, {2, 1}},
        {"columns 30, 5, 18; erase 30", {{30, 10}, {5, 10}, {18, 10}}, 1, {2, 3}},
        {"one column, lower placed first", {{5, 20}, {30, 10}, {5, 3}}, 2, {3, 1}},
        {"the only display", {{12, 12}}, 1, {}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        TestBoard board(1);
        Circuit &c = board.c;
        for (const Hole &h : k.anchors)
            placeDisplay(c, h.col, h.row);

        // eraseDisplay returns the erased display's anchor hole.
        const std::optional<Hole> anchor = eraseDisplay(c, k.erased);
        ASSERT_TRUE(anchor.has_value());
        EXPECT_EQ(*anchor, k.anchors[k.erased - 1]);
        EXPECT_EQ(c.kind(Kind::Display).count, static_cast<int>(k.newOrder.size()));
        EXPECT_EQ(c.displayGrid(anchor->col, anchor->row), 0);
        // Unlike removeDisplay, erasing also removes the frame, the seven segment images, the
        // marker and the label.
        EXPECT_FALSE(board.view.hasImage(ImageKind::Afficheur, k.erased));
        for (int s = 1; s <= 7; ++s)
            EXPECT_FALSE(board.view.hasImage(ImageKind::Segment, k.erased * 8 + s));
        EXPECT_FALSE(board.view.markers.count({ImageKind::LegAffich, k.erased}));
        EXPECT_FALSE(board.view.labels.count({LabelKind::Nomaffich, k.erased}));

        // displayNumber and the view items stay keyed by the original index j, but displayPin is
        // keyed by the new number n and sits at the anchor's pin a, two columns right and one row
        // up.
        for (std::size_t n = 1; n <= k.newOrder.size(); ++n) {
            const int j = k.newOrder[n - 1];
            const Hole a = k.anchors[j - 1];
            EXPECT_EQ(c.displayNumber[j], static_cast<int>(n));
            EXPECT_EQ(c.displayPin[n], (Hole{a.col + 2, a.row - 1}));
            EXPECT_EQ(board.view.images.at({ImageKind::Afficheur, j}).picture, static_cast<int>(n));
            EXPECT_EQ(board.view.labels.at({LabelKind::Nomaffich, j}).text, "A" + std::to_string(n));
            EXPECT_EQ(board.view.labels.at({LabelKind::Nomaffich, j}).left, displayLabelLeft(static_cast<int>(n)));
            EXPECT_EQ(board.view.markers.at({ImageKind::LegAffich, j}).colour,
                      displayMarkerColour(static_cast<int>(n)));
        }

        // The next display takes the next number.
        const int next = placeDisplay(c, 40, 20);
        // After erasing, the next placed display takes the number count + 1.
        EXPECT_EQ(c.displayNumber[next], static_cast<int>(k.newOrder.size()) + 1);
    }
}

TEST_F(DisplayErase, FramesStayPlainWhileNamesAreHidden)
{
    TestBoard board(1);
    placeDisplay(board.c, 30, 10, false);
    placeDisplay(board.c, 5, 10, false);
    // Erasing with names hidden keeps the remaining frame on picture 5, even though that display
    // is renumbered to 1.
    eraseDisplay(board.c, 1, false);
    EXPECT_EQ(board.view.images.at({ImageKind::Afficheur, 2}).picture, 5);
    EXPECT_EQ(board.c.displayNumber[2], 1);
}

TEST_F(DisplayErase, AnIndexNotOnTheBoardChangesNothing)
{
    TestBoard board(1);
    placeDisplay(board.c, 30, 10);
    // Index 0, an unused index 2, a negative index and 501 all return no anchor and leave display
    // 1 and its marker in place.
    for (int index : {0, 2, -1, 501}) {
        EXPECT_FALSE(eraseDisplay(board.c, index).has_value());
    }
    EXPECT_EQ(board.c.kind(Kind::Display).count, 1);
    EXPECT_TRUE(board.view.markers.count({ImageKind::LegAffich, 1}));
}

TEST(DisplayPictures, KeysAndNumbersAgree)
{
    // For every segment, lit or not, the key maps to a picture number above kPlainDisplayFrame and
    // back to the same key. Lit keys drop the "off" suffix, for example "bc". An unknown key gives
    // 0, and picture 5 has an empty key.
    for (int s = 1; s <= 7; ++s)
        for (bool lit : {false, true}) {
            const std::string_view key = segmentPictureKey(s, lit);
            const int picture = displayPictureByKey(key);
            EXPECT_GT(picture, kPlainDisplayFrame);
            EXPECT_EQ(displayPictureKey(picture), key);
        }
    EXPECT_EQ(segmentPictureKey(3, true), "bc");
    EXPECT_EQ(segmentPictureKey(6, false), "efoff");
    EXPECT_EQ(displayPictureByKey("nope"), 0);
    EXPECT_EQ(displayPictureKey(5), "");
}
