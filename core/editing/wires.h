#pragma once
// Wires: straight, directed conductors from a first hole to a last hole of
// one row or one column. A wire writes its start, end and span layers, marks
// every hole it touches or crosses in wirePassGrid, and draws a bright green
// lead at its first hole and a bright red one at its last (in that order, so
// a wire always raises the lead serial by exactly 2).

#include <optional>

#include "board/board_view.h"
#include "board/circuit.h"

namespace gvl {

// The direction from the first hole to the last, for two different holes of
// one row or column; none for any other pair.
std::optional<Direction> wireDirectionOf(Hole first, Hole last);

// The picture of a wire between two holes: picture 11 (horizontal) or 12
// (vertical) and its rectangle in board twips.
struct WirePicture {
    int picture = 0;
    ImagePlacement placement;
};
WirePicture wirePicture(Hole first, Hole last);

// Draws a new wire from (c1, r1) to (c2, r2); returns its index, or 0 when
// the holes are not two different holes of one row or column on the board,
// or the circuit has no room for another wire (limitReachedMessage).
// Sets the kind's current index (currentWire). The circuit is not marked
// modified; the caller does it.
int createWire(Circuit &k, int c1, int r1, int c2, int r2);

// Undoes createWire for the wire drawn from (c1, r1) to (c2, r2): clears its
// layers, deletes its two leads, lowers the wire count and marks the circuit
// modified. The caller removes the picture (removePartImage with Kind::Wire).
// Returns the wire's index, or 0, changing nothing, when no such wire exists.
int removeWire(Circuit &k, int c1, int r1, int c2, int r2);

// The holes of a wire found back from its picture's left and top, its
// direction and its length.
struct WireHoles {
    Hole first;
    Hole last;
};
WireHoles wireHolesFromPicture(int left, int top, Direction direction, int length);

}  // namespace gvl
