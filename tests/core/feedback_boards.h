#pragma once
// Boards whose equation texts would grow without bound, built with the
// placing routines: an adder whose carry comes back into its own inputs, and
// a chain of exclusive ORs each fed on both inputs by the one before.

#include "board/circuit.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"

namespace feedback {

// A chain of wires, each drawn from one hole to the next. False when the
// placing routine refused one.
inline bool wires(gvl::Circuit &c, std::initializer_list<gvl::Hole> holes)
{
    const gvl::Hole *prev = nullptr;
    for (const gvl::Hole &h : holes) {
        if (prev && gvl::createWire(c, prev->col, prev->row, h.col, h.row) == 0)
            return false;
        prev = &h;
    }
    return true;
}

// An LED at (col, row) whose cathode is wired to a ground two holes right.
inline bool output(gvl::Circuit &c, int col, int row)
{
    return gvl::placeLed(c, col, row) != 0 && gvl::placeGround(c, col + 4, row) != 0 &&
           wires(c, {{col + 2, row}, {col + 4, row}});
}

// A 1-bit adder at (10, 3): E0 on its first pin, its carry (13, 5) wired back
// into its third pin, and, when `twice`, into its second pin as well (E1
// there otherwise). Sum to output S0, carry to output S1.
inline bool adderFedBack(gvl::Circuit &c, int inputs, bool twice)
{
    c.setInputs(inputs);
    bool ok = gvl::placeAdder1(c, 10, 3) != 0;
    ok = ok && wires(c, {{0, 1}, {8, 1}, {8, 3}, {10, 3}});
    ok = ok && wires(c, {{13, 5}, {15, 5}, {15, 8}, {9, 8}, {9, 5}, {10, 5}});
    if (twice)
        ok = ok && wires(c, {{9, 5}, {9, 4}, {10, 4}});
    else
        ok = ok && wires(c, {{0, 4}, {10, 4}});
    ok = ok && wires(c, {{13, 3}, {16, 3}}) && output(c, 16, 3);
    ok = ok && wires(c, {{15, 5}, {17, 5}}) && output(c, 17, 5);
    gvl::findOutputs(c);
    return ok;
}

// One input; `count` (at most 36) exclusive ORs, nine to a band of rows, each
// fed on both inputs by the output of the one before (the first by E0); the
// last one drives output S0.
inline bool doublyFedXorChain(gvl::Circuit &c, int count)
{
    c.setInputs(1);
    bool ok = wires(c, {{0, 1}, {2, 1}, {2, 2}, {4, 2}});
    gvl::Hole out{};
    for (int k = 0; k < count && ok; ++k) {
        const int col = 5 + 5 * (k % 9), row = 1 + 6 * (k / 9);
        // The feeding hole is (col - 1, row + 1).
        ok = gvl::placeGate(c, col, row, 5) != 0;
        ok = ok && wires(c, {{col - 1, row + 1}, {col - 1, row}, {col, row}});
        ok = ok && wires(c, {{col - 1, row + 1}, {col - 1, row + 2}, {col, row + 2}});
        out = {col + 3, row + 1};
        if (k + 1 == count)
            break;
        if (k % 9 == 8)  // round to the start of the next band
            ok = ok && wires(c, {out, {49, row + 1}, {49, row + 4}, {2, row + 4}, {2, row + 7}, {4, row + 7}});
        else
            ok = ok && wires(c, {out, {col + 4, row + 1}});
    }
    ok = ok && wires(c, {out, {out.col + 2, out.row}}) && output(c, out.col + 2, out.row);
    gvl::findOutputs(c);
    return ok;
}

}  // namespace feedback
