#pragma once
// Where each tool may put its part: the rules that refuse a hole, tool by
// tool, read from the grid layers. Nothing here writes to the board.
//
// Every function returns the number of the first rule that refuses the place
// (rules are numbered in the order they are tested), or 0 when the place is
// valid. (c, r) is the anchor hole under the pointer.

#include "board/circuit.h"

namespace gvl {

int gateRefusal(const Circuit &k, int c, int r, int type);
int ledRefusal(const Circuit &k, int c, int r);
// First hole of a wire (tool 3).
int wireStartRefusal(const Circuit &k, int c, int r);
// Second hole e of a wire whose first hole is s (tool 4).
int wireEndRefusal(const Circuit &k, Hole s, Hole e);
int displayRefusal(const Circuit &k, int c, int r);
// The six packages: tools 6, 7, 8, 11 to 14 and 50.
int packageRefusal(const Circuit &k, int tool, int c, int r);
int vccRefusal(const Circuit &k, int c, int r);
int groundRefusal(const Circuit &k, int c, int r);

// The rules of any placing tool. `at` is the hole under the pointer; for
// tool 4 `wireStart` is the first hole of the wire. Tools without rules
// (0, 20, unknown codes) refuse every place (returns -1).
int placeRefusal(const Circuit &k, int tool, int gateType, Hole at, Hole wireStart = {});

// A wire passes through the hole without a connection there.
bool crossed(const Circuit &k, int c, int r);

}  // namespace gvl
