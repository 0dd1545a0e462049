#pragma once
// The 7-segment displays: at most four per circuit, numbered 1 to 4 and named
// A1 to A4. A display has seven segment pins and a ground pin around a body of
// fifteen holes; its anchor is the pin of segment f.
//
// Images reported to the view, all with the display's control index i:
// the frame Afficheur(i) (picture from DAffich, display_pictures.h), the seven
// segments as ImageKind::Segment with index i * 8 + s (s = 1..7 for a..g), the
// marker LegAffich(i) (markerShown, colour = its border) and the label
// Nomaffich(i). Whether marker and label are visible follows the names-shown
// state that the view keeps.

#include <array>
#include <cstdint>
#include <optional>

#include "board/circuit.h"

namespace gvl {

inline constexpr int kDisplayLeads = 8;

// Segment image index of segment s (1..7, a..g) of display i.
inline constexpr int segmentImageIndex(int display, int segment) { return display * 8 + segment; }

// Marker and label of display number n (1..4) on the legend row.
inline constexpr int kDisplayMarkerTop = 7740;
inline constexpr int kDisplayLabelTop = 7700;
inline constexpr int displayMarkerLeft(int n) { return 11400 - 450 * n; }
inline constexpr int displayLabelLeft(int n) { return 11150 - 450 * n; }
int displayMarkerColour(int n);  // palette colour 1, 10, 12, 3

// Calls visit(c, r) for every body hole of a display anchored at (c0, r0):
// columns c0 + 1 .. c0 + 3, rows r0 .. r0 + 4.
template <typename F>
void forEachDisplayBodyHole(int c0, int r0, F &&visit)
{
    for (int c = c0 + 1; c <= c0 + 3; ++c)
        for (int r = r0; r <= r0 + 4; ++r)
            visit(c, r);
}

// Places a display anchored at (c0, r0); its number is the new displayCount
// and its index becomes the kind's current index (currentDisplay).
// Returns the new control index, or 0 when four displays are already on the
// board or the circuit has no index or lead left (nothing changes then).
int placeDisplay(Circuit &circuit, int c0, int r0, bool namesShown = true);

// Clears the board state of the display anchored at (c0, r0) and marks the
// circuit modified; leaves its images, marker and label to the caller and does
// not renumber. Nothing happens when no display is anchored there.
void removeDisplay(Circuit &circuit, int c0, int r0);

// Erases display i: every display's frame turns plain and loses its marker and
// label, display i's images go, its board state is cleared, then the displays
// left are numbered again 1, 2, ... by anchor column (top to bottom within a
// column) and get their frames, markers and labels back. Returns the erased
// display's anchor, or nothing when no display i is on the board.
std::optional<Hole> eraseDisplay(Circuit &circuit, int index, bool namesShown = true);

// Gives every display on the board the number it holds in `numbers` (by
// control index) again, with its frame, marker and label: undoing an erasure
// puts back the numbering that the erasure changed.
void numberDisplaysAs(Circuit &circuit, const std::array<std::int16_t, kMaxPartIndex + 1> &numbers,
                      bool namesShown = true);

// Removes display i's frame, segments, marker and label (undo of a placement).
void removeDisplayImages(Circuit &circuit, int index);

// Gives every display the frame picture of its number (names shown) or the
// plain frame (names hidden).
void showDisplayFrames(Circuit &circuit, bool namesShown);

}  // namespace gvl
