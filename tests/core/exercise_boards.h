#pragma once
// The half adder of the exercise tests, built by hand (every placement passes
// the rules its tool applies): S0 = E0 XOR E1 (or another gate of the
// learner's), S1 = E0 AND E1, each output an LED with its ground. Built in
// two steps, as a teacher's exercise and a learner's work split it: the
// LEDs and grounds (what an exercise usually keeps), then the rest. Each
// step is false when a placement was refused.

#include <initializer_list>

#include "board/circuit.h"
#include "editing/tool_codes.h"
#include "hand_built_boards.h"

namespace exercise_boards {

inline bool chain(gvl::HandBuilder &b, std::initializer_list<gvl::Hole> holes)
{
    const gvl::Hole *prev = nullptr;
    for (const gvl::Hole &h : holes) {
        if (prev && b.wire(*prev, h) == 0)
            return false;
        prev = &h;
    }
    return true;
}

// The LEDs at (16, 2) and (16, 7) and their grounds at (20, 2) and (20, 7).
inline bool outputs(gvl::Circuit &k)
{
    gvl::HandBuilder b(k);
    return b.led(16, 2) > 0 && b.ground(20, 2) > 0 && b.led(16, 7) > 0 && b.ground(20, 7) > 0;
}

// The gates and every wire; `sumGate` makes S0 (XOR for the right answer).
inline bool gatesAndWires(gvl::Circuit &k, int sumGate = gvl::kGateOuExclusif)
{
    gvl::HandBuilder b(k);
    return b.gate(10, 1, sumGate) > 0 && b.gate(10, 6, gvl::kGateEt) > 0 && chain(b, {{0, 1}, {6, 1}, {10, 1}}) &&
           chain(b, {{0, 4}, {4, 4}, {4, 3}, {10, 3}}) && chain(b, {{6, 1}, {6, 6}, {10, 6}}) &&
           chain(b, {{4, 4}, {4, 8}, {10, 8}}) && chain(b, {{13, 2}, {16, 2}}) && chain(b, {{18, 2}, {20, 2}}) &&
           chain(b, {{13, 7}, {16, 7}}) && chain(b, {{18, 7}, {20, 7}});
}

inline bool halfAdder(gvl::Circuit &k, int sumGate = gvl::kGateOuExclusif)
{
    k.setInputs(2);
    return outputs(k) && gatesAndWires(k, sumGate);
}

// The sum of a full adder, its carry left out: inputs E0, E1, E2, two XOR
// gates, one LED (S0, the sum) and its ground.
inline bool fullAdderSumOnly(gvl::Circuit &k)
{
    k.setInputs(3);
    gvl::HandBuilder b(k);
    return b.gate(10, 1, gvl::kGateOuExclusif) > 0 && b.gate(20, 2, gvl::kGateOuExclusif) > 0 &&
           chain(b, {{0, 1}, {6, 1}, {10, 1}}) && chain(b, {{0, 4}, {4, 4}, {4, 3}, {10, 3}}) &&
           chain(b, {{0, 7}, {18, 7}, {18, 4}, {20, 4}}) && chain(b, {{13, 2}, {16, 2}, {20, 2}}) && b.led(26, 3) > 0 &&
           b.ground(30, 3) > 0 && chain(b, {{23, 3}, {26, 3}}) && chain(b, {{28, 3}, {30, 3}});
}

}  // namespace exercise_boards
