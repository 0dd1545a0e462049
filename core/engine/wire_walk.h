#pragma once
// Walking along one wire on the layers: a wire is found from one of its ends
// by stepping along its axis while the two span layers of that axis hold the
// same value; the first hole where they differ is the other end.

#include "board/circuit.h"

namespace gvl {

// The second end of the wire whose first end is `from` and which leaves it
// going `way`. The walk never leaves the board: on a board whose layers
// are broken it stops at the last hole of the row or column.
Hole wireSecondEnd(const Circuit &circuit, Hole from, Direction way);

// The first end of the wire whose second end is `to` and which arrives
// there going `way` (so the walk steps against `way`).
Hole wireFirstEnd(const Circuit &circuit, Hole to, Direction way);

// The wire (its index) that starts at a hole going `way`, 0 when none.
int wireStartingAt(const Circuit &circuit, Hole h, Direction way);

}  // namespace gvl
