#pragma once
// Wires as a file stores them: the wire's index at its first hole, in the
// start layer of the direction it was drawn in, and at its last hole, in the
// matching end layer. The rebuild finds the last hole by walking from the
// first one in that direction.

#include <array>
#include <optional>

#include "board/circuit.h"

namespace gvl {

struct StoredWireDirection {
    Direction direction;
    int dc, dr;  // one step towards the last hole
};

// In the order the rebuild tries them at a hole: up, right, down, left.
inline constexpr std::array<StoredWireDirection, 4> kStoredWireDirections = {{
    {Direction::Up, 0, -1},
    {Direction::Right, 1, 0},
    {Direction::Down, 0, 1},
    {Direction::Left, -1, 0},
}};

// The last hole of the wire whose index w > 0 the start layer holds at (c, r):
// the first hole, from (c, r) itself onward in the wire's direction, whose end
// layer holds w. Nothing when no hole before the edge of the board does, or
// when that hole is (c, r) itself (a wire needs two holes).
inline std::optional<Hole> findStoredWireEnd(const Circuit &layers, const StoredWireDirection &d, int c, int r)
{
    const int w = layers.wireStartLayer(d.direction)(c, r);
    if (w <= 0)
        return std::nullopt;
    for (int cc = c, rr = r; cc >= 0 && cc < kColumns && rr >= 0 && rr < kRows; cc += d.dc, rr += d.dr) {
        if (layers.wireEndLayer(d.direction)(cc, rr) == w) {
            if (cc == c && rr == r)
                return std::nullopt;
            return Hole{cc, rr};
        }
    }
    return std::nullopt;
}

}  // namespace gvl
