/*
 * Tests the low-level placing and removing routines on a circuit with two inputs and a
 * RecordingView, then reads back the grids, the leads and the images the view recorded. A part's
 * footprint shows in holeState: 1 for pins, 2 for a gate's body (other kinds mark other values
 * there), plus the per-kind index grids and the lead grids by direction. Leads are numbered by
 * leadSerial in the order they are drawn, and each kind keeps a count and a serial. Removal frees
 * holes and leads but keeps serials and the image, and pins where a wire still arrives stay as
 * connections.
 */
#include <gtest/gtest.h>

#include "board/circuit.h"
#include "board/palette.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "recording_view.h"

using namespace gvl;

namespace {

class EditingParts : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.setView(&view);
        k.setInputs(2);
    }
    // Circuit 1 with two inputs, drawn into the recording view.
    Circuit k{1};
    RecordingView view;
};

// The hole a lead starts from and the way it points.
struct LeadSeen {
    Hole hole;
    Direction direction;
};

}  // namespace

TEST_F(EditingParts, TwoInputGateFootprint)
{
    const int index = placeGate(k, 10, 5, 1);
    ASSERT_EQ(index, 1);

    // Checks one hole beyond the part on every side: for anchor 10, 5 the inputs are at 10, 5 and
    // 10, 7, the output at 13, 6 and the body at columns 11–12, rows 5–7.
    for (int c = 10; c <= 13; ++c)
        for (int r = 4; r <= 8; ++r) {
            const bool pin = (c == 10 && (r == 5 || r == 7)) || (c == 13 && r == 6);
            const bool body = (c == 11 || c == 12) && r >= 5 && r <= 7;
            EXPECT_EQ(k.holeState(c, r), pin ? 1 : body ? 2 : 0) << c << "," << r;
        }
    EXPECT_EQ(k.gateGrid(10, 5), 1);
    EXPECT_EQ(k.gateGrid(10, 7), 1);
    EXPECT_EQ(k.gateIndexGrid(10, 5), index);
    EXPECT_EQ(k.gateIndexGrid(10, 7), index);
    EXPECT_EQ(k.gateOutputGrid(13, 6), 1);
    // The output hole is marked with the gate type in gateOutputGrid, not with the gate's index.
    EXPECT_EQ(k.gateIndexGrid(13, 6), 0);

    // Three black leads in order: both inputs to the right, the output to the left.
    const LeadSeen leads[] = {{{10, 5}, Direction::Right}, {{10, 7}, Direction::Right},
                              {{13, 6}, Direction::Left}};
    // Leads 1 to 3 are drawn in this order, so leadSerial ends at 3.
    for (int i = 1; i <= 3; ++i) {
        const Lead *lead = k.lead(i);
        ASSERT_NE(lead, nullptr);
        EXPECT_EQ(lead->hole, leads[i - 1].hole);
        EXPECT_EQ(lead->direction, leads[i - 1].direction);
        EXPECT_EQ(lead->colour, kBlack);
    }
    EXPECT_EQ(k.leadSerial, 3);

    EXPECT_EQ(k.kind(Kind::Gate).count, 1);
    EXPECT_EQ(k.kind(Kind::Gate).serial, 1);
    EXPECT_EQ(k.kind(Kind::Gate).anchor[index], (Hole{10, 5}));
    EXPECT_EQ(k.gateTypeOf[index], 1);
    // placeGate leaves modified alone.
    EXPECT_FALSE(k.modified);  // the caller marks it
}

TEST_F(EditingParts, OneInputGateFootprint)
{
    // A one-input gate has its input and output on the anchor row, with the body one row up and
    // one down.
    const int index = placeGate(k, 10, 5, 8);
    EXPECT_EQ(k.holeState(10, 5), 1);
    EXPECT_EQ(k.holeState(13, 5), 1);
    for (int c = 11; c <= 12; ++c)
        for (int r = 4; r <= 6; ++r)
            EXPECT_EQ(k.holeState(c, r), 2);
    // The body reaches row 4 only in columns 11–12; the input column stays free above.
    EXPECT_EQ(k.holeState(10, 4), 0);
    EXPECT_EQ(k.gateGrid(10, 5), 8);
    EXPECT_EQ(k.gateIndexGrid(10, 5), index);
    EXPECT_EQ(k.gateOutputGrid(13, 5), 8);
    EXPECT_EQ(k.leadRight(10, 5), 1);
    EXPECT_EQ(k.leadLeft(13, 5), 2);
    EXPECT_EQ(k.leadSerial, 2);
    // The lead count follows the type: 2 for the one-input type 8, 3 for type 5.
    EXPECT_EQ(leadCountOfGate(8), 2);
    EXPECT_EQ(leadCountOfGate(5), 3);
}

TEST_F(EditingParts, ImagesOfEachKind)
{
    // Anchor (10, 5): centre (3000, 2000).
    struct Case { int gateType; ImageKind image; int picture; int left, top; Stacking stacking; } cases[] = {
        {1, ImageKind::Porte, 1, 3090, 1900, Stacking::Front},
        {2, ImageKind::Porte, 2, 3060, 1900, Stacking::Front},
        {3, ImageKind::Porte, 3, 3090, 1900, Stacking::Front},
        {4, ImageKind::Porte, 4, 3060, 1900, Stacking::Front},
        {5, ImageKind::Porte, 5, 3090, 1900, Stacking::Front},
        {6, ImageKind::Porte, 6, 3060, 1900, Stacking::Front},
        {7, ImageKind::Porte, 7, 3090, 1700, Stacking::Front},
        {8, ImageKind::Porte, 8, 3060, 1700, Stacking::Front},
        {0, ImageKind::Diode, 9, 3110, 1850, Stacking::Front},
        {-1, ImageKind::Vcc, 25, 2865, 1650, Stacking::Back},
        {-2, ImageKind::Mas, 26, 2850, 2040, Stacking::Back},
    };
    for (const Case &c : cases) {
        // A fresh board each time, so every part is the first of its kind and has index 1.
        Circuit board(2);
        RecordingView seen;
        board.setView(&seen);
        // gateType above 0 selects a gate of that type, 0 an LED, -1 a Vcc and -2 a ground placed
        // without the output search.
        const int index = c.gateType > 0    ? placeGate(board, 10, 5, c.gateType)
                          : c.gateType == 0 ? placeLed(board, 10, 5)
                          : c.gateType == -1 ? placeVcc(board, 10, 5)
                                             : placeGround(board, 10, 5, false);
        ASSERT_EQ(index, 1);
        ASSERT_TRUE(seen.hasImage(c.image, 1)) << c.gateType;
        const RecordedImage &image = seen.images.at({c.image, 1});
        EXPECT_EQ(image.picture, c.picture);
        EXPECT_EQ(image.placement.left, c.left) << c.gateType;
        EXPECT_EQ(image.placement.top, c.top) << c.gateType;
        EXPECT_EQ(image.placement.stacking, c.stacking);
    }
}

TEST_F(EditingParts, LedVccAndGroundFootprints)
{
    // LED pins at columns 10 and 12 with the body between; the right pin has its own grid.
    const int led = placeLed(k, 10, 5);
    EXPECT_EQ(k.holeState(10, 5), 1);
    EXPECT_EQ(k.holeState(11, 5), 2);
    EXPECT_EQ(k.holeState(12, 5), 1);
    EXPECT_EQ(k.ledGrid(10, 5), led);
    EXPECT_EQ(k.ledRightPinGrid(12, 5), led);
    EXPECT_EQ(k.leadRight(10, 5), 1);
    EXPECT_EQ(k.leadLeft(12, 5), 2);

    const int vcc = placeVcc(k, 20, 5);
    EXPECT_EQ(k.holeState(20, 5), 1);
    // The Vcc's symbol takes the hole above its pin, marked 4.
    EXPECT_EQ(k.holeState(20, 4), 4);
    EXPECT_EQ(k.vccGrid(20, 5), vcc);
    EXPECT_EQ(k.leadUp(20, 5), 3);

    // A ground on row 32 puts its symbol on row 33, which exists only in holeState.
    const int ground = placeGround(k, 30, 32, false);
    EXPECT_EQ(k.holeState(30, 32), 1);
    EXPECT_EQ(k.holeState(30, 33), 5);  // the extra row of holeState
    EXPECT_EQ(k.groundGrid(30, 32), ground);
    EXPECT_EQ(k.groundMarkGrid(30, 32), ground);
    EXPECT_EQ(k.leadDown(30, 32), 4);
    EXPECT_EQ(k.kind(Kind::Ground).anchor[ground], (Hole{30, 32}));
}

TEST_F(EditingParts, RemovingAGateFreesItsFootprintButNotItsImage)
{
    const int index = placeGate(k, 10, 5, 1);
    ASSERT_TRUE(removeGate(k, 10, 5, 1));

    for (int c = 10; c <= 13; ++c)
        for (int r = 5; r <= 7; ++r)
            EXPECT_EQ(k.holeState(c, r), 0);
    EXPECT_EQ(k.gateGrid(10, 5), 0);
    EXPECT_EQ(k.gateGrid(10, 7), 0);
    EXPECT_EQ(k.gateIndexGrid(10, 5), 0);
    EXPECT_EQ(k.gateOutputGrid(13, 6), 0);
    EXPECT_EQ(k.leadRight(10, 5), 0);
    EXPECT_EQ(k.leadLeft(13, 6), 0);
    EXPECT_TRUE(view.leads.empty());
    EXPECT_EQ(k.kind(Kind::Gate).count, 0);
    // The serial stays at 1, so the index is not handed out again.
    EXPECT_EQ(k.kind(Kind::Gate).serial, 1);
    EXPECT_EQ(k.leadSerial, 3);  // undo gives the lead indices back, not removal
    EXPECT_EQ(k.gateTypeOf[index], 1);
    EXPECT_TRUE(k.modified);

    EXPECT_TRUE(view.hasImage(ImageKind::Porte, index));
    // The picture is removed in a separate call from the footprint.
    removePartImage(k, Kind::Gate, index);
    EXPECT_FALSE(view.hasImage(ImageKind::Porte, index));

    // Nothing left to remove: nothing changes.
    k.modified = false;
    EXPECT_FALSE(removeGate(k, 10, 5, 1));
    EXPECT_EQ(k.kind(Kind::Gate).count, 0);
    EXPECT_FALSE(k.modified);
}

TEST_F(EditingParts, APinStaysAConnectionWhileAWireStillArrives)
{
    // A wire ends at the gate's upper input, arriving from the left.
    placeGate(k, 10, 5, 1);
    // The wire ends at the gate's upper input, so its lead is the left one at 10, 5.
    const int wire = createWire(k, 5, 5, 10, 5);
    const int wireLead = k.leadLeft(10, 5);
    ASSERT_GT(wireLead, 0);

    // The wire's end keeps hole 10, 5 a connection with its lead, while the lower input is freed.
    removeGate(k, 10, 5, 1);
    EXPECT_EQ(k.holeState(10, 5), 1);
    EXPECT_EQ(k.holeState(10, 7), 0);
    EXPECT_EQ(k.leadLeft(10, 5), wireLead);
    EXPECT_EQ(k.leadRight(10, 5), 0);
    EXPECT_EQ(view.leads.count(wireLead), 1u);
    EXPECT_EQ(k.wireEndRight(10, 5), wire);

    // A Vcc whose pin ends a wire from the left.
    placeVcc(k, 20, 5);
    createWire(k, 15, 5, 20, 5);
    removeVcc(k, 20, 5);
    EXPECT_EQ(k.holeState(20, 5), 1);
    EXPECT_EQ(k.holeState(20, 4), 0);
    EXPECT_EQ(k.vccGrid(20, 5), 0);
    EXPECT_EQ(k.leadUp(20, 5), 0);

    // An LED on the hole of an input keeps the input's hole.
    placeLed(k, 0, 4);
    removeLed(k, 0, 4);
    EXPECT_EQ(k.holeState(0, 4), 1);
    EXPECT_EQ(k.holeState(2, 4), 0);
    EXPECT_EQ(k.ledGrid(0, 4), 0);
    EXPECT_EQ(k.ledRightPinGrid(2, 4), 0);
}

TEST_F(EditingParts, GroundRemovalFreesItsSymbolHole)
{
    placeGround(k, 10, 5, false);
    // The wire arrives from above, so its lead is the up one at 10, 5.
    createWire(k, 10, 2, 10, 5);  // arriving from above
    ASSERT_TRUE(removeGround(k, 10, 5));
    EXPECT_EQ(k.holeState(10, 5), 1);
    EXPECT_EQ(k.holeState(10, 6), 0);
    EXPECT_EQ(k.groundGrid(10, 5), 0);
    EXPECT_EQ(k.groundMarkGrid(10, 5), 0);
    EXPECT_EQ(k.leadDown(10, 5), 0);
    EXPECT_EQ(k.leadUp(10, 5), 3);  // the wire's red lead stays
}

TEST_F(EditingParts, PlacingRefusedWhenTheKindIsFull)
{
    // With the serial at kMaxPartIndex no index is left; placeGate returns 0 and draws nothing.
    k.kind(Kind::Gate).serial = kMaxPartIndex;
    EXPECT_EQ(placeGate(k, 10, 5, 1), 0);
    EXPECT_EQ(k.holeState(10, 5), 0);
    EXPECT_EQ(k.kind(Kind::Gate).count, 0);
    EXPECT_TRUE(view.images.empty());

    // An LED needs two leads, a Vcc one, so only the Vcc fits.
    k.leadSerial = kMaxLeadIndex - 1;  // room for one lead, an LED draws two
    EXPECT_EQ(placeLed(k, 10, 5), 0);
    EXPECT_NE(placeVcc(k, 10, 5), 0);

    EXPECT_EQ(placeGate(k, 10, 5, 9), 0);  // no such gate type
}

TEST_F(EditingParts, GroundsFindTheOutputsAgain)
{
    // LED at (10, 5), a wire from its cathode to (15, 5), then a ground there.
    placeLed(k, 10, 5);
    // The wire goes from the LED's right pin at 12, 5 to 15, 5.
    createWire(k, 12, 5, 15, 5);
    EXPECT_EQ(k.outputCount, 0);

    // With false the output search is skipped; a ground placed with the default finds the LED's
    // output.
    placeGround(k, 15, 5, false);  // the file reader finds the outputs itself
    EXPECT_EQ(k.outputCount, 0);
    removeGround(k, 15, 5);

    placeGround(k, 15, 5);
    EXPECT_EQ(k.outputCount, 1);
    // The output number is written at the LED's anode hole, 10, 5.
    EXPECT_EQ(k.outputNumberGrid(10, 5), 1);  // at the anode

    removeGround(k, 15, 5);
    EXPECT_EQ(k.outputCount, 0);
}
