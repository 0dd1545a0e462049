/*
 * Places, removes and renumbers a circuit's seven-segment displays. A display writes its index
 * into displayGrid at its anchor, into one layer per pin and into holeState. It also creates a
 * frame, seven segment images, a marker and a label through the circuit's view. On erase, every
 * marker and label is stripped and the survivors are renumbered from 1 in board scan order.
 * Frames, marker colours, labels and displayPin entries all follow the new numbers together.
 */
#include "editing/display_parts.h"

#include <array>
#include <string>

#include "board/palette.h"
#include "editing/display_pictures.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"

namespace gvl {

namespace {

// The leads use palette code 0.
inline constexpr int kBlackLead = 0;

struct DisplayPin {
    // Pins sit in columns 0, 2 and 4 and rows -1 to 5 from the anchor. This puts the a pin one row
    // above the anchor and the ground pin one row below the body.
    int dc, dr;               // from the anchor
    Layer33 Circuit::*layer;  // segment layer or the ground pin layer
    Direction lead;           // toward the body
};

// The eight pins in the order of their leads: f, g, e, b, c, d, a, ground.
const std::array<DisplayPin, 8> kPins{{
    {.dc = 0, .dr = 0, .layer = &Circuit::displaySegF, .lead = Direction::Right},
    {.dc = 0, .dr = 2, .layer = &Circuit::displaySegG, .lead = Direction::Right},
    {.dc = 0, .dr = 4, .layer = &Circuit::displaySegE, .lead = Direction::Right},
    {.dc = 4, .dr = 0, .layer = &Circuit::displaySegB, .lead = Direction::Left},
    {.dc = 4, .dr = 2, .layer = &Circuit::displaySegC, .lead = Direction::Left},
    {.dc = 4, .dr = 4, .layer = &Circuit::displaySegD, .lead = Direction::Left},
    {.dc = 2, .dr = -1, .layer = &Circuit::displaySegA, .lead = Direction::Down},
    {.dc = 2, .dr = 5, .layer = &Circuit::displayGroundPin, .lead = Direction::Up},
}};

struct SegmentImage {
    // segmentImageIndex combines this number with the display index to key the segment image.
    int segment;     // 1..7, a..g
    int left, top;   // from the anchor's centre
};

// In the order the images are made: a, b, g, c, d, e, f.
constexpr std::array<SegmentImage, 7> kSegments{{
    {1, 195, -35}, {2, 590, 0}, {7, 200, 370}, {3, 590, 430}, {4, 195, 780}, {5, 150, 430}, {6, 150, 0},
}};

// The frame's offset from the anchor hole's centre, in the units holeCentre returns, like the
// segment offsets.
inline constexpr int kFrameLeft = 60;
inline constexpr int kFrameTop = -110;

// Every display on the board, scanning columns 0..50 and rows 0..32 within each.
template <typename F>
void forEachDisplay(const Circuit &circuit, F &&visit)
{
    // Columns are scanned before rows, which fixes the numbering: a display further left gets a
    // lower number, and at equal column the upper one does.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < Layer33::rows; ++r)
            if (const int j = circuit.displayGrid(c, r); j != 0)
                visit(j, c, r);
}

// Records number n for display i anchored at (c0, r0) and shows its marker and label.
void numberDisplay(Circuit &circuit, int i, int n, int c0, int r0)
{
    // displayPin keeps, for each number, the hole of the display's a pin, two columns right of and
    // one row above the anchor.
    circuit.displayPin[n] = {c0 + 2, r0 - 1};
    circuit.displayNumber[i] = static_cast<std::int16_t>(n);
    circuit.view().markerShown(ImageKind::LegAffich, i, displayMarkerLeft(n), kDisplayMarkerTop,
                               displayMarkerColour(n));
    circuit.view().labelShown(LabelKind::Nomaffich, i, "A" + std::to_string(n), displayLabelLeft(n),
                              kDisplayLabelTop, kBlack);
}

void removeMarkerAndLabel(Circuit &circuit, int i)
{
    circuit.view().markerRemoved(ImageKind::LegAffich, i);
    circuit.view().labelRemoved(LabelKind::Nomaffich, i);
}

void removeFrameAndSegments(Circuit &circuit, int i)
{
    circuit.view().imageRemoved(ImageKind::Afficheur, i);
    for (const SegmentImage &s : kSegments)
        circuit.view().imageRemoved(ImageKind::Segment, segmentImageIndex(i, s.segment));
}

}  // namespace

int displayMarkerColour(int n)
{
    // Entry 0 is unused. Displays 1 to 4 take palette codes 1, 10, 12 and 3, and any other number
    // gets 0.
    constexpr std::array<int, 5> colours{0, 1, 10, 12, 3};
    return n >= 1 && n <= kMaxDisplays ? colours[n] : 0;
}

int placeDisplay(Circuit &circuit, int c0, int r0, bool namesShown)
{
    KindState &state = circuit.kind(Kind::Display);
    // Returns 0 and changes nothing when kMaxDisplays displays exist or the circuit lacks room for
    // the leads.
    if (state.count >= kMaxDisplays || !circuit.roomFor(Kind::Display, kDisplayLeads))
        return 0;
    // count becomes the new display's number, while serial, which never goes down here, gives its
    // index. For example, after three placed and one erased, the next display gets number 3 and
    // index 4.
    state.count += 1;
    state.serial += 1;
    const int n = state.count;
    const int i = state.serial;
    state.anchor[i] = {c0, r0};

    const Point centre = holeCentre(c0, r0);
    ImagePlacement frame;
    frame.left = centre.x + kFrameLeft;
    frame.top = centre.y + kFrameTop;
    circuit.view().imageCreated(ImageKind::Afficheur, i, displayFramePicture(n, namesShown), frame);
    for (const SegmentImage &s : kSegments) {
        ImagePlacement at;
        at.left = centre.x + s.left;
        at.top = centre.y + s.top;
        circuit.view().imageCreated(ImageKind::Segment, segmentImageIndex(i, s.segment),
                                    displayPictureByKey(segmentPictureKey(s.segment, false)), at);
    }

    for (const DisplayPin &p : kPins)
        circuit.addLead(c0 + p.dc, r0 + p.dr, p.lead, kBlackLead);
    for (const DisplayPin &p : kPins) {
        // Each pin hole becomes a connection, and its layer records this display's index, which
        // erasing and the cursor report read back.
        circuit.holeState.set(c0 + p.dc, r0 + p.dr, kHoleConnection);
        (circuit.*(p.layer)).set(c0 + p.dc, r0 + p.dr, i);
    }
    forEachDisplayBodyHole(c0, r0, [&](int c, int r) { circuit.holeState.set(c, r, kHoleBody); });
    // Only the anchor is marked in displayGrid, and that mark is what the existence checks and the
    // board scan look for.
    circuit.displayGrid.set(c0, r0, i);

    numberDisplay(circuit, i, n, c0, r0);
    return i;
}

void removeDisplay(Circuit &circuit, int c0, int r0)
{
    // A hole that anchors no display leaves everything unchanged.
    if (circuit.displayGrid(c0, r0) == 0)
        return;
    // Only count drops. serial and the stored anchor stay as they are.
    circuit.kind(Kind::Display).count -= 1;
    for (const DisplayPin &p : kPins)
        circuit.removeLeadAt(c0 + p.dc, r0 + p.dr, p.lead);
    for (const DisplayPin &p : kPins)
        (circuit.*(p.layer)).set(c0 + p.dc, r0 + p.dr, 0);
    circuit.displayGrid.set(c0, r0, 0);
    // Pin holes are released only after the layers and the grid are cleared. The last argument
    // flags the pins in the anchor's column.
    for (const DisplayPin &p : kPins)
        releasePinHole(circuit, c0 + p.dc, r0 + p.dr, p.lead, p.dc == 0);
    forEachDisplayBodyHole(c0, r0, [&](int c, int r) { circuit.holeState.set(c, r, kHoleEmpty); });
    circuit.modified = true;
}

void removeDisplayImages(Circuit &circuit, int index)
{
    removeFrameAndSegments(circuit, index);
    removeMarkerAndLabel(circuit, index);
}

std::optional<Hole> eraseDisplay(Circuit &circuit, int index, bool namesShown)
{
    // An out-of-range index, or an anchor that no longer holds this index, gives nullopt with no
    // change.
    if (index <= 0 || index > kMaxPartIndex)
        return std::nullopt;
    const Hole anchor = circuit.kind(Kind::Display).anchor[index];
    if (circuit.displayGrid(anchor.col, anchor.row) != index)
        return std::nullopt;

    // Every display first gets a plain frame and loses its marker and label, so the markers and
    // labels are all rebuilt from nothing below.
    forEachDisplay(circuit, [&](int j, int, int) {
        circuit.view().imagePicture(ImageKind::Afficheur, j, kPlainDisplayFrame);
        removeMarkerAndLabel(circuit, j);
    });
    removeFrameAndSegments(circuit, index);
    removeDisplay(circuit, anchor.col, anchor.row);

    // Survivors are renumbered 1, 2 and so on in scan order. For example, erasing the second of
    // three makes the third number 2, with that marker colour and label A2.
    int n = 0;
    forEachDisplay(circuit, [&](int j, int c, int r) {
        n += 1;
        circuit.view().imagePicture(ImageKind::Afficheur, j, displayFramePicture(n, namesShown));
        numberDisplay(circuit, j, n, c, r);
    });
    return anchor;
}

void numberDisplaysAs(Circuit &circuit, const std::array<std::int16_t, kMaxPartIndex + 1> &numbers, bool namesShown)
{
    // numbers is indexed by display index. Each display takes its number from there, whatever its
    // scan rank.
    forEachDisplay(circuit, [&](int j, int c, int r) {
        removeMarkerAndLabel(circuit, j);
        const int n = numbers[j];
        circuit.view().imagePicture(ImageKind::Afficheur, j, displayFramePicture(n, namesShown));
        numberDisplay(circuit, j, n, c, r);
    });
}

void showDisplayFrames(Circuit &circuit, bool namesShown)
{
    forEachDisplay(circuit, [&](int j, int, int) {
        // Each frame is redrawn for its stored number under the given namesShown.
        circuit.view().imagePicture(ImageKind::Afficheur, j, displayFramePicture(circuit.displayNumber[j], namesShown));
    });
}

}  // namespace gvl
