#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/expression_text.h"
#include "engine_board.h"

using namespace gvl;

namespace {

// Wires `from` to `to` by a path of wires: along from's row to column `via`,
// down or up to to's row (in two wires when `detour`, so the signal arrives
// one hop later), then along to's row to `to`.
void route(TestBoard &b, Hole from, Hole to, int via, bool detour)
{
    std::vector<Hole> path{from, {via, from.row}};
    if (detour)
        path.push_back({via, (from.row + to.row) / 2});
    path.push_back({via, to.row});
    path.push_back(to);
    for (size_t i = 1; i < path.size(); ++i)
        b.wire(path[i - 1].col, path[i - 1].row, path[i].col, path[i].row);
}

// An LED two holes right of a part output, its cathode wired to a ground.
// Returns the LED's anode.
Hole outputLed(TestBoard &b, Hole out)
{
    b.wire(out.col, out.row, out.col + 2, out.row);
    b.led(out.col + 2, out.row);
    b.wire(out.col + 4, out.row, out.col + 6, out.row);
    b.ground(out.col + 6, out.row);
    return {out.col + 2, out.row};
}

int expectedLevel(int type, int a, int b)
{
    switch (type) {
    case 1: return a & b;
    case 2: return !(a & b);
    case 3: return a | b;
    case 4: return !(a | b);
    case 5: return a ^ b;
    case 6: return !(a ^ b);
    }
    return -1;
}

}  // namespace

TEST(EnginePropagation, OnlyInputsKeepTheirOwnLevelsAndNames)
{
    TestBoard b(3);
    Engine e;
    evaluate(b, e, {1, 0, 1});
    EXPECT_EQ(e.level(0, 1), 1);
    EXPECT_EQ(e.level(0, 4), 0);
    EXPECT_EQ(e.level(0, 7), 1);
    EXPECT_EQ(e.expr(0, 4), "E1");
    EXPECT_EQ(e.expr(0, 7), "E2");
    EXPECT_EQ(e.level(5, 1), 0);
    EXPECT_EQ(e.expr(5, 1), "0");
    EXPECT_EQ(e.expr(60, 1), "0");  // outside the board
}

TEST(EnginePropagation, TwoInputGateReadsTheInputReachedLastFirst)
{
    struct Case {
        int type;
        bool upperDetour, lowerDetour;
        const char *text;
    } cases[] = {
        {1, false, false, "E1.E0"},  // same distance: E0 is queued first, E1 arrives last
        {1, true, false, "E0.E1"},
        {1, false, true, "E1.E0"},
        {2, true, false, "-[E0.E1]"},
        {3, false, false, "E1+E0"},
        {4, true, false, "-[E0+E1]"},
        {5, true, false, "E0@E1"},
        {6, false, false, "E1\xC2\xA4" "E0"},
    };
    for (const Case &k : cases) {
        for (int a = 0; a <= 1; ++a)
            for (int bb = 0; bb <= 1; ++bb) {
                TestBoard b;
                b.gate(10, 10, k.type);
                route(b, TestBoard::in(1), {10, 10}, 4, k.upperDetour);
                route(b, TestBoard::in(2), {10, 12}, 6, k.lowerDetour);
                const Hole led = outputLed(b, {13, 11});
                Engine e;
                const PropagationResult res = evaluate(b, e, {a, bb});
                EXPECT_FALSE(res.workListFull);
                EXPECT_EQ(e.expr(13, 11), k.text) << "type " << k.type;
                EXPECT_EQ(e.expr(led.col, led.row), k.text) << "type " << k.type;
                EXPECT_EQ(e.level(13, 11), expectedLevel(k.type, a, bb)) << "type " << k.type << " " << a << bb;
                EXPECT_EQ(e.level(led.col + 2, led.row), expectedLevel(k.type, a, bb));
            }
    }
}

TEST(EnginePropagation, XnorSignIsOneCharacter)
{
    EXPECT_EQ(std::string(kXnorSign), "\xC2\xA4");
    EXPECT_EQ(characterCount("E0\xC2\xA4" "E1"), 5);
    EXPECT_EQ(wrapOperand("\xC3\x89" "1"), "\xC3\x89" "1");  // a two-letter name with an accent stays bare
    EXPECT_EQ(wrapOperand("E0\xC2\xA4" "E1", true), "(E0\xC2\xA4" "E1)");
}

TEST(EnginePropagation, GateOfAGateWrapsByTypeAndNorNeverWraps)
{
    // An AND of E0 and E1 (E0 arriving last, so it reads E0.E1) feeds the
    // upper input of a second gate whose lower input carries E2 and is
    // reached earlier.
    struct Case {
        int type;
        const char *text;
    } cases[] = {
        {4, "-[E0.E1+E2]"}, {2, "-[(E0.E1).E2]"}, {1, "(E0.E1).E2"},
        {3, "(E0.E1)+E2"},  {5, "(E0.E1)@E2"},    {6, "(E0.E1)\xC2\xA4" "E2"},
    };
    for (const Case &k : cases)
        for (int v = 0; v < 8; ++v) {
            const int e0 = v & 1, e1 = (v >> 1) & 1, e2 = (v >> 2) & 1;
            TestBoard b(3);
            b.gate(10, 2, 1);
            b.chain({{0, 1}, {6, 1}, {6, 2}, {10, 2}});
            b.wire(0, 4, 10, 4);
            b.gate(20, 6, k.type);
            b.chain({{13, 3}, {16, 3}, {16, 6}, {20, 6}});
            b.chain({{0, 7}, {5, 7}, {5, 8}, {20, 8}});
            outputLed(b, {23, 7});
            Engine e;
            evaluate(b, e, {e0, e1, e2});
            EXPECT_EQ(e.expr(13, 3), "E0.E1");
            EXPECT_EQ(e.expr(23, 7), k.text);
            EXPECT_EQ(e.level(23, 7), expectedLevel(k.type, e0 & e1, e2)) << k.type << " " << v;
        }
}

TEST(EnginePropagation, LowerInputLeavesAFiveCharacterNegationBare)
{
    // An OR whose upper input carries -[E0] (through an inverter) and whose
    // lower input carries E1.
    struct Case {
        bool lowerLast;
        const char *text;
    } cases[] = {{false, "(-[E0])+E1"}, {true, "E1+-[E0]"}};
    for (const Case &k : cases) {
        TestBoard b;
        b.gate(6, 1, 8);
        b.wire(0, 1, 6, 1);
        b.gate(14, 2, 3);
        b.chain({{9, 1}, {12, 1}, {12, 2}, {14, 2}});
        if (k.lowerLast)
            b.chain({{0, 4}, {2, 4}, {2, 8}, {4, 8}, {4, 9}, {11, 9}, {11, 4}, {14, 4}});
        else
            b.wire(0, 4, 14, 4);
        outputLed(b, {17, 3});
        Engine e;
        evaluate(b, e, {0, 0});
        EXPECT_EQ(e.expr(9, 1), "-[E0]");
        EXPECT_EQ(e.level(9, 1), 1);
        EXPECT_EQ(e.expr(17, 3), k.text);
        EXPECT_EQ(e.level(17, 3), 1);
    }
}

TEST(EnginePropagation, InputNamesAreWrappedByLengthOnly)
{
    struct Case {
        const char *name;
        const char *text;
    } cases[] = {{"ABC", "(ABC).E1"}, {"A", "A.E1"}, {"\xC3\x89" "1", "\xC3\x89" "1.E1"}};
    for (const Case &k : cases) {
        TestBoard b;
        b.c.inputNames[1] = k.name;
        b.gate(10, 10, 1);
        route(b, TestBoard::in(1), {10, 10}, 4, true);
        route(b, TestBoard::in(2), {10, 12}, 6, false);
        outputLed(b, {13, 11});
        Engine e;
        evaluate(b, e, {1, 1});
        EXPECT_EQ(e.expr(13, 11), k.text);
        EXPECT_EQ(e.level(13, 11), 1);
    }
}

TEST(EnginePropagation, OneInputGates)
{
    struct Case {
        int type, in, level;
        const char *text;
    } cases[] = {{8, 0, 1, "-[E0]"}, {8, 1, 0, "-[E0]"}, {7, 0, 0, "E0"}, {7, 1, 1, "E0"}};
    for (const Case &k : cases) {
        TestBoard b(1);
        b.gate(5, 1, k.type);
        b.wire(0, 1, 5, 1);
        outputLed(b, {8, 1});
        Engine e;
        evaluate(b, e, {k.in});
        EXPECT_EQ(e.level(8, 1), k.level);
        EXPECT_EQ(e.expr(8, 1), k.text);
    }
}

TEST(EnginePropagation, WireDrawnFromAGateInputTowardASwitchCarriesNothing)
{
    TestBoard b(1);
    b.gate(5, 1, 8);
    b.wire(5, 1, 0, 1);  // drawn from the gate input to the switch
    outputLed(b, {8, 1});
    Engine e;
    evaluate(b, e, {1});
    EXPECT_EQ(e.level(5, 1), 0);
    EXPECT_EQ(e.expr(5, 1), "0");
    // The wired input is not seeded either: the inverter never evaluates.
    EXPECT_EQ(e.sourceGrid(5, 1), 0);
    EXPECT_EQ(e.level(8, 1), 0);
    EXPECT_EQ(e.expr(8, 1), "0");
}

TEST(EnginePropagation, UnconnectedInputsCountAsZero)
{
    struct Case {
        int type;
        bool wireUpper;
        int level;
        const char *text;
    } cases[] = {
        {3, true, 1, "E0+0"},    // lower input open: the wired upper one arrives last
        {3, false, 1, "E0+0"},   // upper input open (seeded as well)
        {1, true, 0, "E0.0"},
    };
    for (const Case &k : cases) {
        TestBoard b(1);
        b.gate(5, 2, k.type);
        if (k.wireUpper)
            b.chain({{0, 1}, {3, 1}, {3, 2}, {5, 2}});
        else
            b.chain({{0, 1}, {3, 1}, {3, 4}, {5, 4}});
        outputLed(b, {8, 3});
        Engine e;
        evaluate(b, e, {1});
        EXPECT_EQ(e.level(8, 3), k.level);
        EXPECT_EQ(e.expr(8, 3), k.text);
    }
}

TEST(EnginePropagation, GateInputWiredOnlyToAGroundNeverEvaluates)
{
    TestBoard b(1);
    b.gate(5, 2, 3);
    b.chain({{0, 1}, {3, 1}, {3, 2}, {5, 2}});
    b.ground(2, 4);
    b.wire(2, 4, 5, 4);
    outputLed(b, {8, 3});
    Engine e;
    evaluate(b, e, {1});
    EXPECT_EQ(e.level(5, 2), 1);
    EXPECT_EQ(e.level(8, 3), 0);
    EXPECT_EQ(e.expr(8, 3), "0");
}

TEST(EnginePropagation, VccLightsAnLedDuringATest)
{
    TestBoard b(1);
    b.vcc(10, 10);
    b.wire(10, 10, 14, 10);
    const int led = b.led(14, 10);
    b.wire(16, 10, 18, 10);
    b.ground(18, 10);
    Engine e;
    e.testRunning = true;
    evaluate(b, e, {0});
    EXPECT_EQ(e.level(14, 10), 1);
    EXPECT_EQ(e.expr(14, 10), "1");
    EXPECT_EQ(e.level(16, 10), 1);  // the LED passes its signal on
    EXPECT_EQ(e.level(18, 10), 1);  // written at the ground like anywhere else
    ASSERT_EQ(b.view.ledPictures.size(), 1u);
    EXPECT_EQ(b.view.ledPictures[0], std::make_pair(led, 10));

    // Outside a test the LED picture is left alone.
    TestBoard quiet(1);
    quiet.vcc(10, 10);
    quiet.wire(10, 10, 14, 10);
    quiet.led(14, 10);
    Engine e2;
    evaluate(quiet, e2, {0});
    EXPECT_EQ(e2.level(16, 10), 1);
    EXPECT_TRUE(quiet.view.ledPictures.empty());
}

TEST(EnginePropagation, DarkLedPictureAtLevelZero)
{
    TestBoard b(1);
    b.wire(0, 1, 4, 1);
    const int led = b.led(4, 1);
    Engine e;
    e.testRunning = true;
    evaluate(b, e, {0});
    ASSERT_EQ(b.view.ledPictures.size(), 1u);
    EXPECT_EQ(b.view.ledPictures[0], std::make_pair(led, 9));
}

TEST(EnginePropagation, SwitchChangeWithoutResetKeepsWhatIsNoLongerReached)
{
    TestBoard b(1);
    b.gate(5, 1, 8);
    b.wire(0, 1, 5, 1);
    outputLed(b, {8, 1});
    Engine e;
    evaluate(b, e, {0});
    EXPECT_EQ(e.level(10, 1), 1);

    e.setInputLevel(b.c, 1, 1);
    EXPECT_EQ(e.inputLevels[1], 1);
    EXPECT_EQ(e.level(0, 1), 1);
    e.propagateLevels(b.c);
    EXPECT_EQ(e.level(10, 1), 0);

    // Cut the wire from the switch: the next run no longer reaches the gate,
    // which keeps its last levels.
    b.c.wireStartRight.set(0, 1, 0);
    e.setInputLevel(b.c, 1, 0);
    e.propagateLevels(b.c);
    EXPECT_EQ(e.level(5, 1), 1);
    EXPECT_EQ(e.level(10, 1), 0);
}

TEST(EnginePropagation, SignalArrivingAtAVccIsOverwrittenByTheVcc)
{
    TestBoard b(1);
    b.vcc(6, 4);
    b.wire(0, 1, 6, 1);
    b.wire(6, 1, 6, 4);   // arrives at the Vcc
    b.wire(6, 4, 9, 4);   // leaves it
    Engine e;
    evaluate(b, e, {0});
    EXPECT_EQ(e.level(6, 4), 1);
    EXPECT_EQ(e.expr(6, 4), "1");
    EXPECT_EQ(e.level(9, 4), 1);
    EXPECT_EQ(e.expr(9, 4), "1");
}

TEST(EnginePropagation, ClosedWireLoopEndsWithTheMessage)
{
    TestBoard b(1);
    b.wire(0, 1, 4, 1);
    b.chain({{4, 1}, {4, 5}, {8, 5}, {8, 1}, {4, 1}});
    outputLed(b, {8, 5});
    Engine e;
    const PropagationResult res = evaluate(b, e, {1});
    EXPECT_TRUE(res.workListFull);
    EXPECT_EQ(res.message,
              "Ce circuit est trop grand ou se reboucle sur lui-même : la simulation a été interrompue.\n\n"
              "Les niveaux et les équations affichés peuvent être incomplets.");
    EXPECT_EQ(e.workList.workCount(), WorkList::kSlots - 1);
    EXPECT_EQ(e.level(10, 5), 1);
    EXPECT_EQ(e.expr(10, 5), "E0");

    // A plain circuit leaves no message.
    TestBoard plain(1);
    plain.wire(0, 1, 4, 1);
    Engine e2;
    const PropagationResult ok = evaluate(plain, e2, {1});
    EXPECT_FALSE(ok.workListFull);
    EXPECT_TRUE(ok.message.empty());
}
