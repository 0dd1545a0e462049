/*
 * Finds the far end of a wire from a known end by stepping hole by hole along the wire's axis and
 * comparing that axis's two span layers. wireFirstEnd reuses the same walk with the step reversed,
 * and the start layers give the index of a wire that leaves a hole.
 */
#include "engine/wire_walk.h"

namespace gvl {

namespace {

struct Step {
    int dc, dr;
};

Step stepOf(Direction way)
{
    switch (way) {
    case Direction::Right: return {1, 0};
    case Direction::Left: return {-1, 0};
    case Direction::Down: return {0, 1};
    case Direction::Up: return {0, -1};
    }
    // Reached only for a Direction value outside the four cases; it then walks to the right.
    return {1, 0};
}

bool horizontal(Direction way) { return way == Direction::Right || way == Direction::Left; }

// Steps from `h` by (dc, dr) until the two span layers of the axis differ.
Hole walk(const Circuit &circuit, Hole h, Step s, bool alongRow)
{
    // Right and Left share the row layers and Up and Down the column layers, so the walk direction
    // does not change which pair of layers is compared.
    const Layer33 &one = alongRow ? circuit.wireSpanRight : circuit.wireSpanBelow;
    const Layer33 &other = alongRow ? circuit.wireSpanLeft : circuit.wireSpanAbove;
    Hole at = h;
    for (;;) {
        const Hole next{at.col + s.dc, at.row + s.dr};
        // At the board's edge the walk stops on the last hole inside.
        if (!Layer33::inside(next.col, next.row))
            return at;
        at = next;
        if (one(at.col, at.row) != other(at.col, at.row))
            return at;
    }
}

}  // namespace

Hole wireSecondEnd(const Circuit &circuit, Hole from, Direction way)
{
    return walk(circuit, from, stepOf(way), horizontal(way));
}

Hole wireFirstEnd(const Circuit &circuit, Hole to, Direction way)
{
    const Step s = stepOf(way);
    // Negating the step turns the walk against `way`.
    return walk(circuit, to, {-s.dc, -s.dr}, horizontal(way));
}

int wireStartingAt(const Circuit &circuit, Hole h, Direction way)
{
    return circuit.wireStartLayer(way)(h.col, h.row);
}

}  // namespace gvl
