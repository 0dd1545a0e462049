#pragma once
// Small boards for the step-by-step model, built with the placing routines
// after the placement rules have accepted every part and wire: a chain of
// gates, the classic static hazard, a ring of three inverters and a half
// adder. Each builder returns false when a rule or a routine refused.

#include <initializer_list>

#include "board/circuit.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/tool_codes.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"

namespace steps {

// A chain of wires from hole to hole, each one first asked of the rules.
inline bool wires(gvl::Circuit &c, std::initializer_list<gvl::Hole> holes)
{
    const gvl::Hole *prev = nullptr;
    for (const gvl::Hole &h : holes) {
        if (prev) {
            if (gvl::wireStartRefusal(c, prev->col, prev->row) != 0 || gvl::wireEndRefusal(c, *prev, h) != 0)
                return false;
            if (gvl::createWire(c, prev->col, prev->row, h.col, h.row) == 0)
                return false;
        }
        prev = &h;
    }
    return true;
}

inline bool gate(gvl::Circuit &c, int col, int row, int type)
{
    return gvl::placeRefusal(c, gvl::kToolGate, type, {col, row}) == 0 && gvl::placeGate(c, col, row, type) != 0;
}

// An LED at (col, row) whose cathode is wired to a ground four holes right.
inline bool output(gvl::Circuit &c, int col, int row)
{
    return gvl::placeRefusal(c, gvl::kToolLed, 0, {col, row}) == 0 && gvl::placeLed(c, col, row) != 0 &&
           gvl::placeRefusal(c, gvl::kToolGround, 0, {col + 4, row}) == 0 && gvl::placeGround(c, col + 4, row) != 0 &&
           wires(c, {{col + 2, row}, {col + 4, row}});
}

// One input and `count` (1..7) one-input gates in a row, inverters and
// buffers in turn, each wired to the next; the last drives output S0.
inline bool chain(gvl::Circuit &c, int count)
{
    c.setInputs(1);
    bool ok = wires(c, {{0, 1}, {3, 1}});
    for (int k = 0; k < count && ok; ++k) {
        const int col = 3 + 5 * k;
        ok = gate(c, col, 1, k % 2 == 0 ? gvl::kGateNon : gvl::kGateOui);
        ok = ok && wires(c, {{col + 3, 1}, {col + 5, 1}});
    }
    const int led = 3 + 5 * count;
    ok = ok && output(c, led, 1);
    gvl::findOutputs(c);
    return ok;
}

// The static hazard: S0 = A.B + -A.C with A = E0, B = E1, C = E2. The
// inverter puts one more step on the -A path, so when A falls with B and C
// at 1 the two products are both 0 for one step.
inline bool hazard(gvl::Circuit &c)
{
    c.setInputs(3);
    bool ok = gate(c, 14, 1, gvl::kGateEt);          // A.B, output (17, 2)
    ok = ok && gate(c, 14, 9, gvl::kGateEt);         // -A.C, output (17, 10)
    ok = ok && gate(c, 8, 13, gvl::kGateNon);        // -A, output (11, 13)
    ok = ok && gate(c, 22, 5, gvl::kGateOu);         // the sum, output (25, 6)
    ok = ok && wires(c, {{0, 1}, {5, 1}, {14, 1}});  // A
    ok = ok && wires(c, {{5, 1}, {5, 13}, {8, 13}});
    ok = ok && wires(c, {{0, 4}, {12, 4}, {12, 3}, {14, 3}});    // B
    ok = ok && wires(c, {{0, 7}, {10, 7}, {10, 11}, {14, 11}});  // C
    ok = ok && wires(c, {{11, 13}, {13, 13}, {13, 9}, {14, 9}});
    ok = ok && wires(c, {{17, 2}, {20, 2}, {20, 5}, {22, 5}});
    ok = ok && wires(c, {{17, 10}, {20, 10}, {20, 7}, {22, 7}});
    ok = ok && wires(c, {{25, 6}, {28, 6}}) && output(c, 28, 6);
    gvl::findOutputs(c);
    return ok;
}

// Three inverters in a ring, the last one also driving output S0; the
// board's one input is not used.
inline bool ring(gvl::Circuit &c)
{
    c.setInputs(1);
    bool ok = gate(c, 10, 10, gvl::kGateNon) && gate(c, 16, 10, gvl::kGateNon) && gate(c, 22, 10, gvl::kGateNon);
    ok = ok && wires(c, {{13, 10}, {16, 10}}) && wires(c, {{19, 10}, {22, 10}});
    ok = ok && wires(c, {{25, 10}, {27, 10}, {27, 13}, {8, 13}, {8, 10}, {10, 10}});
    ok = ok && wires(c, {{27, 10}, {30, 10}}) && output(c, 30, 10);
    gvl::findOutputs(c);
    return ok;
}

// The half adder: S0 = E0 xor E1, S1 = E0.E1.
inline bool halfAdder(gvl::Circuit &c)
{
    c.setInputs(2);
    bool ok = gate(c, 10, 1, gvl::kGateOuExclusif) && gate(c, 10, 7, gvl::kGateEt);
    ok = ok && wires(c, {{0, 1}, {4, 1}, {10, 1}}) && wires(c, {{4, 1}, {4, 7}, {10, 7}});
    ok = ok && wires(c, {{0, 4}, {7, 4}, {7, 3}, {10, 3}}) && wires(c, {{7, 4}, {7, 9}, {10, 9}});
    ok = ok && wires(c, {{13, 2}, {16, 2}}) && output(c, 16, 2);
    ok = ok && wires(c, {{13, 8}, {16, 8}}) && output(c, 16, 8);
    gvl::findOutputs(c);
    return ok;
}

}  // namespace steps
