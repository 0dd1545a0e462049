/*
 * Checks the circuit checks: the missing-output message, a switch, gate or chip output reaching a
 * ground, the display ground pin, and the sources marked in the engine. Each test builds a
 * TestBoard, usually adds someOutput so that the no-output message stays quiet, and compares the
 * messages of runChecks in order. Several cases differ only in which way a wire is drawn, because
 * a wire ending at a ground and one starting there give different results.
 */
#include <gtest/gtest.h>

#include "editing/display_parts.h"
#include "editing/package_parts.h"
#include "engine/circuit_checks.h"
#include "engine_board.h"

using namespace gvl;

namespace {

const std::string noOutput = " Aucune sortie n'a été définie !  Terminez le circuit avant de poursuivre !";
const std::string gateToGround =
    "Une porte logique est reliée directement à la masse !\r"
    "Cela pourrait provoquer sa détérioration ou donner des résultats erronés !\r\r"
    "Veuillez effectuer les modifications nécessaires !";
const std::string shortCircuit =
    "Attention, le générateur est en court-circuit !\r\rVeuillez effectuer les modifications nécessaires !";
const std::string chipToGround =
    "Une des sorties d'un CI est reliée directement à la masse!\r"
    "Cela pourrait provoquer la détérioration du CI ou donner des résultats erronés !\r\r"
    "Veuillez effectuer les modifications nécessaires !";
const std::string displayGround =
    "La masse d'un afficheur 7 segments n'est pas reliée à la masse du circuit !\r\r"
    "Veuillez effectuer les modifications nécessaires !";

// An output somewhere out of the way, so that only the fault under test speaks.
void someOutput(TestBoard &b)
{
    // The LED's cathode at (42, 30) is wired to a ground, which runChecks counts as one output.
    b.led(40, 30);
    b.wire(42, 30, 45, 30);
    b.ground(45, 30);
}

std::vector<std::string> messagesOf(TestBoard &b)
{
    // A new engine for every call, so nothing from an earlier run carries over.
    Engine e;
    return runChecks(b.c, e).messages;
}

}  // namespace

TEST(EngineChecks, EmptyBoardHasNoOutput)
{
    TestBoard b;
    Engine e;
    const CheckResult r = runChecks(b.c, e);
    EXPECT_TRUE(r.noOutput);
    EXPECT_TRUE(r.failed());
    EXPECT_EQ(r.messages, std::vector<std::string>{noOutput});
    EXPECT_EQ(std::string(kErrorTitle), "GRAVELUNE - Erreur");
}

TEST(EngineChecks, OutputFoundClearsTheFirstCheck)
{
    TestBoard b;
    someOutput(b);
    Engine e;
    const CheckResult r = runChecks(b.c, e);
    EXPECT_FALSE(r.failed());
    EXPECT_TRUE(r.discovery.outputFound);
    EXPECT_EQ(b.c.outputCount, 1);
}

TEST(EngineChecks, SwitchWiredToGround)
{
    struct Case {
        const char *what;
        std::vector<Hole> chain;  // wires drawn from one hole to the next
        bool vccInstead;
        bool message;
    } cases[] = {
        {"switch to ground", {{0, 1}, {5, 1}}, false, true},
        {"ground to switch", {{5, 1}, {0, 1}}, false, false},
        {"switch, empty hole, ground", {{0, 1}, {3, 1}, {3, 6}}, false, true},
        {"switch down to ground", {{0, 1}, {0, 2}}, false, true},
        {"Vcc to ground", {{8, 10}, {12, 10}}, true, false},
    };
    for (const Case &k : cases) {
        TestBoard b;
        someOutput(b);
        // Each consecutive pair of holes becomes one wire, drawn from the first to the second.
        for (size_t i = 1; i < k.chain.size(); ++i)
            b.wire(k.chain[i - 1].col, k.chain[i - 1].row, k.chain[i].col, k.chain[i].row);
        if (k.vccInstead)
            b.vcc(k.chain.front().col, k.chain.front().row);
        // The ground goes at the far end when the chain starts at a switch in column 0 or at a
        // Vcc, and otherwise at the first hole. For "ground to switch", (5, 1) is not in column 0,
        // so the wire leads from the ground to the switch and no message is expected.
        const Hole g = k.chain.front().col == 0 || k.vccInstead ? k.chain.back() : k.chain.front();
        b.ground(g.col, g.row);
        const auto m = messagesOf(b);
        EXPECT_EQ(m, k.message ? std::vector<std::string>{shortCircuit} : std::vector<std::string>{}) << k.what;
    }
}

// A two-input gate at (10, 10) outputs at (13, 11) and an inverter at (13, 10); a ground reached
// rightward, upward or downward is reported, but one reached leftward is not.
TEST(EngineChecks, GateOutputWalkedRightUpAndDown)
{
    struct Case {
        int type;
        Hole out;       // the gate's output for an anchor at (10, 10)
        Hole to;        // the wire's last hole, a ground
        bool message;
    } cases[] = {
        {1, {13, 11}, {16, 11}, true},  {1, {13, 11}, {13, 8}, true},  {1, {13, 11}, {13, 14}, true},
        {1, {13, 11}, {11, 11}, false}, {8, {13, 10}, {16, 10}, true}, {8, {13, 10}, {13, 6}, true},
        {8, {13, 10}, {12, 10}, false},
    };
    for (const Case &k : cases) {
        TestBoard b;
        someOutput(b);
        b.gate(10, 10, k.type);
        b.wire(k.out.col, k.out.row, k.to.col, k.to.row);
        b.ground(k.to.col, k.to.row);
        const auto m = messagesOf(b);
        EXPECT_EQ(m, k.message ? std::vector<std::string>{gateToGround} : std::vector<std::string>{})
            << k.type << " to " << k.to.col << "," << k.to.row;
    }
}

// Both faults sit on one board, and the gate message must come first. The gate's ground is reached
// through two wires meeting at (26, 11).
TEST(EngineChecks, GateAndChipOutputsToGroundGiveTwoMessagesGateFirst)
{
    TestBoard b;
    someOutput(b);
    placeChipEt4(b.c, 4, 10);       // output 1 at (10, 12)
    b.wire(10, 12, 10, 20);
    b.ground(10, 20);
    b.gate(20, 10, 3);              // output at (23, 11)
    b.chain({{23, 11}, {26, 11}, {26, 14}});
    b.ground(26, 14);
    Engine e;
    const CheckResult r = runChecks(b.c, e);
    EXPECT_TRUE(r.gateOutputToGround);
    EXPECT_TRUE(r.chipOutputToGround);
    EXPECT_EQ(r.messages, (std::vector<std::string>{gateToGround, chipToGround}));
}

TEST(EngineChecks, EveryPackagedOutputIsWalked)
{
    // A wire from one output to a ground; an output is only walked in its
    // listed directions (bit 3 of a 4-bit adder: rightward only).
    struct Case {
        Kind kind;
        Hole out;   // from the anchor
        Hole to;    // from the anchor
        bool message;
    } cases[] = {
        {Kind::Decoder, {6, -1}, {6, -4}, true},  {Kind::Decoder, {6, 2}, {9, 2}, true},
        {Kind::Decoder, {6, 5}, {6, 8}, true},    {Kind::Adder4, {7, 4}, {7, 6}, false},  
        {Kind::Adder1, {3, 2}, {3, 5}, true},     {Kind::Adder2, {5, 1}, {5, -2}, true},
        {Kind::Adder2, {5, 3}, {5, 8}, true},     {Kind::Adder4, {7, 7}, {7, 11}, true},
        {Kind::Adder4, {7, 4}, {10, 4}, true},    {Kind::ChipOu3, {7, 7}, {7, 12}, true},
        {Kind::ChipEt3, {7, 4}, {10, 4}, true},   {Kind::ChipOu4, {6, 5}, {6, 11}, true},
    };
    for (const Case &k : cases) {
        TestBoard b;
        someOutput(b);
        placePackage(b.c, k.kind, 10, 8);
        // Offsets are added to the anchor (10, 8), so the decoder output {6, -1} is the hole (16,
        // 7).
        const Hole out{10 + k.out.col, 8 + k.out.row}, to{10 + k.to.col, 8 + k.to.row};
        b.wire(out.col, out.row, to.col, to.row);
        b.ground(to.col, to.row);
        const auto m = messagesOf(b);
        EXPECT_EQ(m, k.message ? std::vector<std::string>{chipToGround} : std::vector<std::string>{})
            << static_cast<int>(k.kind) << " out " << k.out.col << "," << k.out.row;
    }
}

TEST(EngineChecks, DisplayGroundPin)
{
    struct Case {
        const char *what;
        int how;  // 0 ground at the pin, 1 wire pin -> ground, 2 wire ground -> pin, 3 nothing
        bool message;
    } cases[] = {
        {"ground on the pin", 0, false},
        {"wire from the pin to a ground", 1, false},
        {"wire from the ground to the pin", 2, true},
        {"nothing", 3, true},
    };
    for (const Case &k : cases) {
        TestBoard b;
        // Without someOutput, the no-output message precedes the display message whenever the pin
        // does not reach a ground; a wire drawn from the ground to the pin does not count.
        placeDisplay(b.c, 20, 10);  // ground pin (22, 15)
        if (k.how == 0)
            b.ground(22, 15);
        if (k.how == 1) {
            b.wire(22, 15, 22, 19);
            b.ground(22, 19);
        }
        if (k.how == 2) {
            b.wire(22, 19, 22, 15);
            b.ground(22, 19);
        }
        Engine e;
        const CheckResult r = runChecks(b.c, e);
        // A display whose ground pin reaches a ground counts as something to
        // observe: no LED is needed then.
        std::vector<std::string> want;
        if (k.message)
            want.push_back(noOutput);
        if (k.message)
            want.push_back(displayGround);
        EXPECT_EQ(r.messages, want) << k.what;
    }
}

TEST(EngineChecks, ClosedWireLoopFromASwitchEnds)
{
    TestBoard b;
    someOutput(b);
    b.wire(0, 1, 4, 1);
    // The chain returns to (4, 1), so the walk from the switch meets a loop; it has to end and
    // report nothing.
    b.chain({{4, 1}, {4, 5}, {8, 5}, {8, 1}, {4, 1}});
    EXPECT_TRUE(messagesOf(b).empty());

    // A branch from the loop to a ground is found through the loop and reported as a short
    // circuit.
    b.wire(8, 5, 8, 9);
    b.ground(8, 9);
    EXPECT_EQ(messagesOf(b), std::vector<std::string>{shortCircuit});
}

TEST(EngineChecks, SourcesAreVccsAndOpenInputs)
{
    TestBoard b;
    someOutput(b);
    b.vcc(30, 3);
    b.gate(10, 10, 1);                 // both inputs open
    b.gate(10, 20, 2);
    b.wire(0, 1, 5, 1);
    b.chain({{5, 1}, {5, 20}, {10, 20}});  // upper wired, lower (10, 22) open
    b.gate(20, 20, 8);                 // one-input gate, open
    b.gate(20, 25, 7);
    b.ground(17, 25);
    b.wire(17, 25, 20, 25);            // wired to a ground only: not a source
    placeChipEt4(b.c, 30, 10);
    b.wire(27, 11, 30, 11);            // pin 2 wired
    Engine e;
    // runChecks clears this mark, as the expected 0 at (49, 30) shows.
    e.sourceGrid.set(49, 30, 1);       // left over from an earlier run
    runChecks(b.c, e);

    struct Case {
        Hole h;
        int source;
    } cases[] = {
        {{30, 3}, 1},  {{10, 10}, 1}, {{10, 12}, 1}, {{10, 20}, 0}, {{10, 22}, 1}, {{20, 20}, 1},
        {{20, 25}, 0}, {{30, 10}, 1}, {{30, 11}, 0}, {{30, 17}, 1}, {{0, 1}, 0},   {{49, 30}, 0},
        {{13, 11}, 0},
    };
    // Vcc holes and gate or chip inputs with no wire are sources; wired inputs, the switch hole
    // and the gate output (13, 11) are not.
    for (const Case &k : cases)
        EXPECT_EQ(e.sourceGrid(k.h.col, k.h.row), k.source) << k.h.col << "," << k.h.row;
}
