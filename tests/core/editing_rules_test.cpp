/*
 * Checks the placement refusal functions for gates, LEDs, Vcc and ground symbols, displays and
 * packaged parts. Each function returns 0 when the part may go at the anchor; otherwise it returns
 * the number of the first rule that refuses it. packageRefusal returns -1 for a tool that places
 * no package. runCases rebuilds the board for every case, lets the case add one obstacle through
 * the placing routines or by writing layers directly, and compares the rule number. Boards built
 * after runCases cover a different anchor or a second obstacle on the same board.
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

// refusal is the expected rule number, with 0 for an allowed placement; a null build leaves the
// board empty.
struct RuleCase {
    std::string name;
    std::function<void(Circuit &)> build;
    int refusal;
};

// Runs each case on a fresh board with two inputs and compares the first
// refusing rule of `rule` at the anchor.
template <class Rule>
void runCases(const std::vector<RuleCase> &cases, Rule rule)
{
    for (const RuleCase &c : cases) {
        // A new board per case, so an obstacle from one case can never cause another case's
        // refusal.
        Circuit k(1);
        k.setInputs(2);
        if (c.build)
            c.build(k);
        // The case name is printed on failure, since many cases expect the same number.
        EXPECT_EQ(rule(k), c.refusal) << c.name;
    }
}

// The wire passes through (col, row) rather than ending there: crossingPin(k, 13, 6) draws (13, 4)
// to (13, 8).
void crossingPin(Circuit &k, int col, int row)  // a vertical wire through (col, row)
{
    createWire(k, col, row - 2, col, row + 2);
}

}  // namespace

// Rules as the expected numbers show them: 1 is another gate's footprint (one row below refuses,
// two rows below does not), 2 an LED or wire over the body, 3 a display pin by the inputs, 5 a
// wire crossing a pin or already ending at the output, and 6 a chip, ground or Vcc in reach.
// Sharing the output with a gate input or an LED anode is allowed.
TEST(EditingRules, TwoInputGate)
{
    // An AND gate at (10, 5): inputs (10, 5), (10, 7), output (13, 6), body (11..12, 5..7).
    runCases({
        {"empty board", nullptr, 0},
        {"a gate on the same anchor", [](Circuit &k) { placeGate(k, 10, 5, 2); }, 1},
        {"a gate just below", [](Circuit &k) { placeGate(k, 10, 8, 1); }, 1},
        {"a gate one row further down", [](Circuit &k) { placeGate(k, 10, 9, 1); }, 0},
        {"an inverter whose body ends just above", [](Circuit &k) { placeGate(k, 11, 3, 8); }, 1},
        {"an inverter one row higher", [](Circuit &k) { placeGate(k, 11, 2, 8); }, 0},
        {"an inverter whose input is under the body", [](Circuit &k) { placeGate(k, 12, 8, 8); }, 1},
        {"output on another gate's input", [](Circuit &k) { placeGate(k, 13, 6, 1); }, 0},
        {"output on an LED's anode", [](Circuit &k) { placeLed(k, 13, 6); }, 0},
        {"an LED below the body", [](Circuit &k) { placeLed(k, 11, 8); }, 2},
        {"a wire across the body", [](Circuit &k) { createWire(k, 9, 6, 14, 6); }, 2},
        {"a wire down the body", [](Circuit &k) { createWire(k, 11, 3, 11, 9); }, 2},
        {"a wire ending down in the body", [](Circuit &k) { createWire(k, 12, 2, 12, 5); }, 2},
        {"a display pin left of the inputs", [](Circuit &k) { k.displaySegF.set(9, 6, 1); }, 3},
        {"output on a crossing wire", [](Circuit &k) { crossingPin(k, 13, 6); }, 5},
        {"lower input on a crossing wire", [](Circuit &k) { crossingPin(k, 10, 7); }, 5},
        {"a wire already ending at the output from the right", [](Circuit &k) { createWire(k, 16, 6, 13, 6); }, 5},
        {"a wire already ending at the output from above", [](Circuit &k) { createWire(k, 13, 2, 13, 6); }, 5},
        {"a wire leaving the output to the right", [](Circuit &k) { createWire(k, 13, 6, 16, 6); }, 0},
        {"a chip body in reach", [](Circuit &k) { k.holeState.set(13, 8, 3); }, 6},
        {"a ground symbol under the lower input", [](Circuit &k) { placeGround(k, 10, 7, false); }, 6},
        {"a Vcc symbol above the body", [](Circuit &k) { placeVcc(k, 11, 5); }, 6},
        {"a Vcc symbol above the upper input", [](Circuit &k) { placeVcc(k, 10, 5); }, 0},
    }, [](const Circuit &k) { return gateRefusal(k, 10, 5, 1); });
}

// One input makes the footprint shorter: an inverter two rows up is refused but a buffer four rows
// up is not, and a chip body on row 0 is ignored while one on row 3 refuses.
TEST(EditingRules, OneInputGate)
{
    // An inverter at (10, 5): input (10, 5), output (13, 5), body (11..12, 4..6).
    runCases({
        {"empty board", nullptr, 0},
        {"an inverter two rows up", [](Circuit &k) { placeGate(k, 10, 3, 8); }, 1},
        {"a buffer four rows up", [](Circuit &k) { placeGate(k, 10, 1, 7); }, 0},
        {"an LED above the body", [](Circuit &k) { placeLed(k, 11, 3); }, 2},
        {"a wire ending up at the output", [](Circuit &k) { createWire(k, 13, 9, 13, 5); }, 5},
        {"a wire ending at the output from the right", [](Circuit &k) { createWire(k, 16, 5, 13, 5); }, 5},
        {"a chip body two rows up", [](Circuit &k) { k.holeState.set(12, 3, 3); }, 6},
        {"a chip body on row 0 is not looked at", [](Circuit &k) { k.holeState.set(12, 0, 3); }, 0},
    }, [](const Circuit &k) { return gateRefusal(k, 10, 5, 8); });
}

// Rules: 1 is another LED, 2 a gate input under the body, 3 a wire under the body or anode, 4 a
// cathode on a gate input that a wire also reaches, 5 and 6 display pins, 7 the anode on a ground,
// and 8 a touching Vcc or ground symbol. An LED at (8, 5) has its cathode on this anode and is
// allowed.
TEST(EditingRules, Led)
{
    // An LED at (10, 5): anode (10, 5), body (11, 5), cathode (12, 5).
    runCases({
        {"empty board", nullptr, 0},
        {"an LED just below", [](Circuit &k) { placeLed(k, 10, 6); }, 1},
        {"an LED ending where this one starts", [](Circuit &k) { placeLed(k, 8, 5); }, 0},
        {"a gate input under the body", [](Circuit &k) { placeGate(k, 11, 6, 1); }, 2},
        {"a wire under the body", [](Circuit &k) { createWire(k, 11, 3, 11, 8); }, 3},
        {"the anode on a crossing wire", [](Circuit &k) { createWire(k, 10, 3, 10, 8); }, 3},
        {"cathode on a gate input reached from above",
         [](Circuit &k) { placeGate(k, 12, 5, 1); createWire(k, 12, 1, 12, 5); }, 4},
        {"cathode on a gate input", [](Circuit &k) { placeGate(k, 12, 5, 1); }, 0},
        {"a display pin above the anode", [](Circuit &k) { k.displaySegB.set(10, 4, 1); }, 5},
        {"a display ground pin left of the anode", [](Circuit &k) { k.displayGroundPin.set(9, 5, 1); }, 6},
        {"anode on a ground", [](Circuit &k) { placeGround(k, 10, 5, false); }, 7},
        {"a Vcc symbol under the anode", [](Circuit &k) { placeVcc(k, 10, 7); }, 8},
        {"a ground symbol under the body", [](Circuit &k) { placeGround(k, 11, 4, false); }, 8},
    }, [](const Circuit &k) { return ledRefusal(k, 10, 5); });
}

// Rule 1 refuses a gate output, a one-input gate's input or a wire end at (10, 5); placeGate(k, 7,
// 4, 1), for example, puts the output at (7 + 3, 4 + 1). Rule 2 is the lower input of a two-input
// gate, 3 a wire or anode in row 4, 4 a Vcc in the next column, and 5 another symbol's body.
TEST(EditingRules, Vcc)
{
    runCases({
        {"empty board", nullptr, 0},
        {"a Vcc on the right", [](Circuit &k) { placeVcc(k, 11, 5); }, 4},
        {"a Vcc on the left", [](Circuit &k) { placeVcc(k, 9, 5); }, 4},
        {"a Vcc two columns away", [](Circuit &k) { placeVcc(k, 12, 5); }, 0},
        {"on a gate output", [](Circuit &k) { placeGate(k, 7, 4, 1); }, 1},
        {"on the input of a one-input gate", [](Circuit &k) { placeGate(k, 10, 5, 8); }, 1},
        {"on the lower input of a two-input gate", [](Circuit &k) { placeGate(k, 10, 3, 3); }, 2},
        {"on the upper input of a two-input gate", [](Circuit &k) { placeGate(k, 10, 5, 3); }, 0},
        {"on the end of a wire", [](Circuit &k) { createWire(k, 5, 5, 10, 5); }, 1},
        {"on the start of a wire", [](Circuit &k) { createWire(k, 10, 5, 15, 5); }, 0},
        {"symbol over a wire", [](Circuit &k) { createWire(k, 5, 4, 15, 4); }, 3},
        {"symbol over an LED anode", [](Circuit &k) { placeLed(k, 10, 4); }, 3},
        {"a body up-left of the symbol", [](Circuit &k) { placeGround(k, 9, 3, false); }, 5},
    }, [](const Circuit &k) { return vccRefusal(k, 10, 5); });

    // With two inputs there is an input at (0, 4), which rule 1 refuses.
    Circuit inputs(2);
    inputs.setInputs(2);
    EXPECT_EQ(vccRefusal(inputs, 0, 4), 1);  // on an input
}

// The ground's symbol is checked in row 6 (rule 2). Unlike a Vcc, a ground may sit at a wire end
// or on an LED cathode, here that of the LED at (8, 5), but not on a wire start or a gate input.
TEST(EditingRules, Ground)
{
    runCases({
        {"empty board", nullptr, 0},
        {"a ground on the right", [](Circuit &k) { placeGround(k, 11, 5, false); }, 3},
        {"a ground on the left", [](Circuit &k) { placeGround(k, 9, 5, false); }, 3},
        {"at the end of a wire", [](Circuit &k) { createWire(k, 5, 5, 10, 5); }, 0},
        {"at the start of a wire", [](Circuit &k) { createWire(k, 10, 5, 15, 5); }, 1},
        {"on a gate input", [](Circuit &k) { placeGate(k, 10, 5, 1); }, 1},
        {"on an LED cathode", [](Circuit &k) { placeLed(k, 8, 5); }, 0},
        {"symbol over an LED anode", [](Circuit &k) { placeLed(k, 10, 6); }, 2},
        {"symbol over the start of a wire", [](Circuit &k) { createWire(k, 10, 6, 10, 9); }, 2},
        {"symbol over a crossing wire", [](Circuit &k) { createWire(k, 5, 6, 15, 6); }, 2},
        {"a Vcc symbol down-left", [](Circuit &k) { placeVcc(k, 9, 7); }, 4},
    }, [](const Circuit &k) { return groundRefusal(k, 10, 5); });
}

// Rule 3 reacts to a gate's output: a gate at (8, 6) puts it at (11, 7), inside the body, while
// one at (7, 6) puts it on pin g at (10, 7). A Vcc in column c + 5 is allowed where a chip body is
// not.
TEST(EditingRules, Display)
{
    // A display at (10, 5): pins f (10, 5), g (10, 7), e (10, 9), b (14, 5),
    // c (14, 7), d (14, 9), a (12, 4), ground (12, 10).
    runCases({
        {"empty board", nullptr, 0},
        {"pin a on a crossing wire", [](Circuit &k) { createWire(k, 9, 4, 15, 4); }, 1},
        {"a wire under the body", [](Circuit &k) { createWire(k, 11, 12, 11, 6); }, 2},
        {"a wire ending at a pin", [](Circuit &k) { createWire(k, 5, 7, 10, 7); }, 0},
        {"a gate two columns left", [](Circuit &k) { placeGate(k, 8, 6, 1); }, 3},
        {"a gate three columns left", [](Circuit &k) { placeGate(k, 7, 6, 1); }, 0},
        {"an inverter whose input is one row above the area", [](Circuit &k) { placeGate(k, 12, 3, 8); }, 3},
        {"another display's pin two rows up", [](Circuit &k) { k.displaySegD.set(11, 3, 1); }, 4},
        {"a chip body in column c + 5", [](Circuit &k) { k.holeState.set(15, 6, 3); }, 5},
        {"a Vcc symbol in column c + 5", [](Circuit &k) { k.holeState.set(15, 6, 4); }, 0},
        {"a ground symbol under the body", [](Circuit &k) { placeGround(k, 13, 8, false); }, 5},
    }, [](const Circuit &k) { return displayRefusal(k, 10, 5); });

    // Display pins on rows 0 and 1 are not looked at by rule 4.
    Circuit k(3);
    // With the anchor on row 3, a foreign pin at (11, 1) is accepted.
    k.displaySegD.set(11, 1, 1);
    EXPECT_EQ(displayRefusal(k, 10, 3), 0);
    // At (11, 2), with the first pin still set, rule 3 refuses.
    k.displaySegD.set(11, 2, 1);
    EXPECT_EQ(displayRefusal(k, 10, 3), 3);
}

// Cases that write holeState, wireEndUp or wirePassGrid directly set only the layers the rule
// reads instead of drawing a whole wire. At the top output, a wire arriving upward is allowed and
// one arriving downward is not.
TEST(EditingRules, Packages)
{
    // A 2-bit adder at (10, 5): left pins (10, 5..9), outputs (15, 6), (15, 7), (15, 8).
    runCases({
        {"empty board", nullptr, 0},
        {"a wire crossing an input", [](Circuit &k) { createWire(k, 10, 12, 10, 7); }, 1},
        {"a wire ending at an input", [](Circuit &k) { createWire(k, 5, 7, 10, 7); }, 0},
        {"a wire ending left at an output", [](Circuit &k) { createWire(k, 18, 7, 15, 7); }, 2},
        {"a wire ending down at the top output", [](Circuit &k) { createWire(k, 15, 2, 15, 6); }, 2},
        {"a wire ending up at the top output",
         [](Circuit &k) { k.holeState.set(15, 6, 1); k.wireEndUp.set(15, 6, 1); }, 0},
        {"a wire ending up at the bottom output", [](Circuit &k) { createWire(k, 15, 12, 15, 8); }, 2},
        {"a wire leaving an output", [](Circuit &k) { createWire(k, 15, 7, 20, 7); }, 0},
        {"a wire under the body", [](Circuit &k) { k.wirePassGrid.set(13, 9, 1); }, 3},
        {"a gate body in the area", [](Circuit &k) { k.holeState.set(12, 4, 2); }, 4},
        {"a Vcc symbol below the area", [](Circuit &k) { k.holeState.set(12, 11, 4); }, 0},
    }, [](const Circuit &k) { return packageRefusal(k, kToolAdder2, 10, 5); });

    // The decoder refuses a wire ending down only at its top output, and
    // up only at its bottom one; a chip at every output.
    Circuit k(2);
    // A downward wire end at (16, 6) is accepted; adding one at (16, 4) gives rule 2.
    k.holeState.set(16, 6, 1);
    k.wireEndDown.set(16, 6, 1);
    EXPECT_EQ(packageRefusal(k, kToolDecoder, 10, 5), 0);
    k.wireEndDown.set(16, 4, 1);
    EXPECT_EQ(packageRefusal(k, kToolDecoder, 10, 5), 2);
    // The same wire end at (17, 9) is refused for kToolChipOu3 and accepted for kToolChipEt4 at
    // the same anchor.
    Circuit chip(3);
    chip.holeState.set(17, 9, 1);
    chip.wireEndDown.set(17, 9, 1);  // the middle output of a three-gate chip at (10, 5)
    EXPECT_EQ(packageRefusal(chip, kToolChipOu3, 10, 5), 2);
    EXPECT_EQ(packageRefusal(chip, kToolChipEt4, 10, 5), 0);  // not an output of a two-gate chip

    // Row 0 of the area is not looked at.
    Circuit top(4);
    // With the anchor on row 1, a gate body at (12, 0) is ignored, while one at (12, 4) on the
    // same board gives rule 4.
    top.holeState.set(12, 0, 2);
    EXPECT_EQ(packageRefusal(top, kToolAdder1, 10, 1), 0);
    top.holeState.set(12, 4, 2);
    EXPECT_EQ(packageRefusal(top, kToolAdder1, 10, 1), 4);
    // kToolProbe is not a package, so the answer is -1 rather than a rule number.
    EXPECT_EQ(packageRefusal(top, kToolProbe, 10, 1), -1);
}
