/*
 * Tables of cases for the two wire rules. wireStartRefusal judges the first hole of a wire, and
 * wireEndRefusal judges the second given the first; each returns 0 when the hole is accepted and
 * another number otherwise. Each case builds a fresh WireBoard and may change it through its build
 * function, either by drawing wires or by setting holeState, marker grids and leads directly. The
 * number returned is then compared with the one expected. The same hole can get different answers
 * depending on what else is on the board or which way the wire runs, so many cases come in pairs
 * that differ in one thing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/circuit.h"
#include "editing/edit_state.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"

using namespace gvl;

namespace {

// A board with two inputs (holes (0, 1) and (0, 4)), an AND gate at (10, 5)
// (inputs (10, 5), (10, 7), output (13, 6)), an LED at (20, 5) (pins (20, 5)
// and (22, 5)), a Vcc at (25, 5) and a ground at (30, 5).
struct WireBoard {
    Circuit k{1};
    // Rebuilt for each case, so no case sees the wires or marks of another.
    WireBoard()
    {
        k.setInputs(2);
        placeGate(k, 10, 5, 1);
        placeLed(k, 20, 5);
        placeVcc(k, 25, 5);
        placeGround(k, 30, 5, false);
    }
};

// A first-hole case; an empty build means the bare WireBoard is checked.
struct StartCase {
    std::string name;
    std::function<void(Circuit &)> build;
    Hole at;
    // 0 accepts the hole; other numbers are compared as they stand.
    int refusal;
};

}  // namespace

TEST(WireRules, FirstHole)
{
    // Context changes the answer: the gate input at (10, 5) gives 2 bare and 0 once a wire reaches
    // it, and display pin a gives 3 with only its own lead and 0 with a second lead.
    const StartCase cases[] = {
        {"bare hole", nullptr, {5, 5}, 1},
        {"input switch", nullptr, {0, 1}, 0},
        {"undriven gate input", nullptr, {10, 5}, 2},
        {"gate input reached by a wire", [](Circuit &k) { createWire(k, 5, 5, 10, 5); }, {10, 5}, 0},
        {"gate output", nullptr, {13, 6}, 0},
        {"undriven LED anode", nullptr, {20, 5}, 2},
        {"LED cathode", nullptr, {22, 5}, 0},
        {"Vcc", nullptr, {25, 5}, 0},
        {"ground", nullptr, {30, 5}, 4},
        {"point tied to a ground", [](Circuit &k) { k.holeState.set(40, 5, 1); k.groundMarkGrid.set(40, 5, 1); },
         {40, 5}, 4},
        {"end of another wire", [](Circuit &k) { createWire(k, 0, 1, 5, 1); }, {5, 1}, 0},
        {"package input pin", [](Circuit &k) { k.holeState.set(40, 9, 1); k.packagePinGrid.set(40, 9, 1);
                                               k.addLead(40, 9, 'd', 0); }, {40, 9}, 2},
        {"package output pin", [](Circuit &k) { k.holeState.set(40, 9, 1); k.packagePinGrid.set(40, 9, 2);
                                                k.addLead(40, 9, 'g', 0); }, {40, 9}, 0},
        {"display pin a, own lead only", [](Circuit &k) { k.holeState.set(40, 9, 1); k.displaySegA.set(40, 9, 1);
                                                          k.addLead(40, 9, 'b', 0); }, {40, 9}, 3},
        {"display pin a, driven from above", [](Circuit &k) { k.holeState.set(40, 9, 1); k.displaySegA.set(40, 9, 1);
                                                              // The second lead, with its own direction letter and
                                                              // colour, is what turns this pin from 3 to 0.
                                                              k.addLead(40, 9, 'b', 0); k.addLead(40, 9, 'h', 10); },
         {40, 9}, 0},
        {"display pin b, own lead only", [](Circuit &k) { k.holeState.set(40, 9, 1); k.displaySegB.set(40, 9, 1);
                                                          k.addLead(40, 9, 'g', 0); }, {40, 9}, 3},
        {"display pin e, own lead only", [](Circuit &k) { k.holeState.set(40, 9, 1); k.displaySegE.set(40, 9, 1);
                                                          // Pin e with the same single-lead setup gives 2, not
                                                          // the 3 that pins a and b give.
                                                          k.addLead(40, 9, 'd', 0); }, {40, 9}, 2},
    };
    for (const StartCase &c : cases) {
        WireBoard b;
        if (c.build)
            c.build(b.k);
        // Only the hole is passed, so the start rule sees no wire direction.
        EXPECT_EQ(wireStartRefusal(b.k, c.at.col, c.at.row), c.refusal) << c.name;
    }
}

namespace {
// A second-hole case: the start and end of the wire to be drawn, and the number wireEndRefusal
// must give.
struct EndCase {
    std::string name;
    std::function<void(Circuit &)> build;
    Hole start, end;
    int refusal;
};
}  // namespace

TEST(WireRules, SecondHole)
{
    // Several start holes are bare or only marked with holeState 1 in build. Direction matters:
    // over the two-hole wire from (5, 5) to (5, 6), the result is 2 going down and 5 going up. A
    // ground where a wire already ends gives 0, where a bare hole in that place gives 2.
    const EndCase cases[] = {
        {"to a bare hole", nullptr, {0, 1}, {5, 1}, 0},
        {"to a gate input", nullptr, {0, 7}, {10, 7}, 0},
        {"back on the first hole", nullptr, {0, 1}, {0, 1}, 1},
        {"diagonal", nullptr, {0, 1}, {3, 3}, 1},
        {"where a wire already ends", [](Circuit &k) { createWire(k, 0, 1, 5, 1); }, {5, 9}, {5, 1}, 2},
        {"on an LED cathode", nullptr, {22, 9}, {22, 5}, 2},
        {"on a ground where a wire already ends", [](Circuit &k) { createWire(k, 30, 1, 30, 5); },
         {33, 5}, {30, 5}, 0},
        {"on a point tied to a ground",
         [](Circuit &k) { createWire(k, 30, 1, 34, 1); k.groundMarkGrid.set(34, 1, 1); }, {34, 3}, {34, 1}, 0},
        {"on an input", [](Circuit &k) { k.holeState.set(5, 4, 1); }, {5, 4}, {0, 4}, 3},
        {"on a Vcc", nullptr, {25, 9}, {25, 5}, 3},
        {"on a gate output", nullptr, {13, 1}, {13, 6}, 3},
        {"on a package output", [](Circuit &k) { k.holeState.set(40, 9, 1); k.packagePinGrid.set(40, 9, 2); },
         {45, 9}, {40, 9}, 3},
        {"in the middle of a wire", [](Circuit &k) { createWire(k, 40, 1, 40, 9); }, {36, 5}, {40, 5}, 4},
        {"down over the gap of a wire", [](Circuit &k) { createWire(k, 5, 5, 5, 6); }, {5, 5}, {5, 6}, 2},
        {"up over the gap of a wire", [](Circuit &k) { createWire(k, 5, 5, 5, 6); }, {5, 6}, {5, 5}, 5},
        {"vertical over a gate input", [](Circuit &k) { k.holeState.set(10, 3, 1); }, {10, 3}, {10, 9}, 6},
        {"vertical over the end of a wire", [](Circuit &k) { createWire(k, 2, 12, 6, 12); k.holeState.set(6, 10, 1); },
         {6, 10}, {6, 14}, 6},
        {"vertical over a package body", [](Circuit &k) { k.holeState.set(6, 12, 3); k.holeState.set(6, 10, 1); },
         {6, 10}, {6, 14}, 6},
        {"vertical over a bare stretch", [](Circuit &k) { k.holeState.set(6, 10, 1); }, {6, 10}, {6, 14}, 0},
        {"right from an LED anode", nullptr, {20, 5}, {21, 5}, 7},
        {"left over the gap of a wire", [](Circuit &k) { createWire(k, 5, 12, 6, 12); }, {6, 12}, {5, 12}, 8},
        {"horizontal over a gate", nullptr, {0, 7}, {15, 7}, 9},
        {"horizontal over a Vcc", nullptr, {22, 5}, {27, 5}, 9},
        {"horizontal under a display pin", [](Circuit &k) { k.displaySegF.set(8, 11, 1); k.holeState.set(5, 12, 1); },
         {5, 12}, {12, 12}, 9},
        {"reverse over a longer wire", [](Circuit &k) { createWire(k, 2, 12, 8, 12); }, {8, 12}, {2, 12}, 10},
        {"again over a longer wire to a ground", [](Circuit &k) { createWire(k, 33, 5, 30, 5); },
         {33, 5}, {30, 5}, 10},
        // A lead of the wire on a part's own lead in the same direction.
        {"gate output left into its body", nullptr, {13, 6}, {11, 6}, 11},
        {"inverter output left to its own input", [](Circuit &k) { placeGate(k, 35, 12, 8); },
         {38, 12}, {35, 12}, 11},
        {"Vcc left to an LED anode", nullptr, {25, 5}, {20, 5}, 11},
        {"LED cathode left over its LED", nullptr, {22, 5}, {21, 5}, 11},
        {"Vcc up to the next hole, over its own lead", nullptr, {25, 5}, {25, 4}, 11},
        {"up into a ground from the next hole", [](Circuit &k) { k.holeState.set(30, 6, 1); }, {30, 6}, {30, 5}, 11},
        {"down into a gate input", [](Circuit &k) { k.holeState.set(10, 3, 1); }, {10, 3}, {10, 5}, 0},
        {"up into a gate's lower input", [](Circuit &k) { k.holeState.set(10, 9, 1); }, {10, 9}, {10, 7}, 0},
        {"right into a display's left pin",
         [](Circuit &k) { k.holeState.set(40, 9, 1); k.displaySegE.set(40, 9, 1); k.addLead(40, 9, 'd', 0); },
         {36, 9}, {40, 9}, 0},
        {"left into a display's right pin",
         [](Circuit &k) { k.holeState.set(40, 9, 1); k.displaySegC.set(40, 9, 1); k.addLead(40, 9, 'g', 0); },
         {44, 9}, {40, 9}, 0},
    };
    for (const EndCase &c : cases) {
        WireBoard b;
        if (c.build)
            c.build(b.k);
        EXPECT_EQ(wireEndRefusal(b.k, c.start, c.end), c.refusal) << c.name;
    }
}
