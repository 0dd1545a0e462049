/*
 * Tests the engine's steps for packaged parts: AND and OR chips of three or four gates, adders of
 * one, two and four bits, a BCD to seven-segment decoder and a display. Most tests set pins by
 * hand with feedPin, which writes a level and a text at a pin and marks it in the engine's reached
 * table, then call one step function directly. The others build a board, wire inputs with
 * inputToRow and run evaluate. Each test reads back levels and texts at output holes; the work
 * list count shows whether anything was queued.
 */
#include <gtest/gtest.h>

#include "editing/display_parts.h"
#include "editing/display_pictures.h"
#include "editing/package_parts.h"
#include "engine/packaged_parts.h"
#include "engine/segment_table.h"
#include "engine_board.h"

using namespace gvl;

namespace {

// Puts a level and a text at pin k (1-based) of a part anchored at `a` and
// marks the pin reached.
void feedPin(Engine &e, PinFlags *flags, int index, Hole a, int k, int level, const std::string &text)
{
    // Pin k lies k - 1 rows below the anchor, so with anchor (10, 3) pin 1 is (10, 3) and pin 3 is
    // (10, 5).
    e.levelGrid.set(a.col, a.row + k - 1, level);
    e.setExpr(a.col, a.row + k - 1, text);
    // A null table leaves the reached marks alone; the one-bit adder cases pass null because that
    // adder is stepped without them. A reached pin is marked with -1.
    if (flags)
        (*flags)[index][k] = -1;
}

// Wires input i (hole (0, 3i - 2)) to the hole (col, 1 + i), without crossings
// for up to nine inputs fed to consecutive rows.
void inputToRow(TestBoard &b, int i, int col)
{
    // Each input gets its own vertical column 2 + i and its own target row 1 + i. For i = 2 the
    // path runs from (0, 4) to (4, 4), up to (4, 3), then along row 3 to `col`.
    const int r = 3 * i - 2;
    b.chain({{0, r}, {2 + i, r}, {2 + i, 1 + i}, {col, 1 + i}});
}

}  // namespace

// Two-character texts such as E0 stay bare and longer ones are wrapped in parentheses; the joining
// sign is '.' for AND and '+' for OR.
TEST(EnginePackaged, ChipGroupJoinsWrappedTextsTopToBottom)
{
    struct Case {
        Kind kind;
        int p;           // the pin just reached
        int firstPin;    // first pin of its group
        int pins;        // pins per group
        Hole out;        // output from the anchor
        // Output offset from the anchor: for anchor (10, 3) and the group starting at pin 4, the
        // output is (17, 7).
        bool isAnd;
        const char *text;
    } cases[] = {
        {Kind::ChipEt3, 2, 1, 3, {7, 1}, true, "E0.(-[E1]).(E2.E3)"},
        {Kind::ChipOu3, 5, 4, 3, {7, 4}, false, "E0+(-[E1])+(E2.E3)"},
        {Kind::ChipEt3, 9, 7, 3, {7, 7}, true, "E0.(-[E1]).(E2.E3)"},
        {Kind::ChipEt4, 4, 1, 4, {6, 2}, true, "E0.(-[E1]).(E2.E3).(ABC)"},
        {Kind::ChipOu4, 6, 5, 4, {6, 5}, false, "E0+(-[E1])+(E2.E3)+(ABC)"},
    };
    const std::string texts[] = {"E0", "-[E1]", "E2.E3", "ABC"};
    for (const Case &k : cases)
        for (int v = 0; v < (1 << k.pins); ++v) {
            TestBoard b;
            const int i = placePackage(b.c, k.kind, 10, 3);
            const Hole a{10, 3};
            Engine e;
            // Each chip kind keeps its own reached table, so the pins must be marked in the table
            // that matches the kind.
            PinFlags *flags = k.kind == Kind::ChipEt3   ? &e.chipEt3PinReached
                              : k.kind == Kind::ChipOu3 ? &e.chipOu3PinReached
                              : k.kind == Kind::ChipEt4 ? &e.chipEt4PinReached
                                                        : &e.chipOu4PinReached;
            // all starts at 1 and any at 0 so they build the AND and OR of the levels; v = 5 with
            // three pins gives levels 1, 0, 1, so all = 0 and any = 1.
            int all = 1, any = 0;
            for (int j = 0; j < k.pins; ++j) {
                const int l = (v >> j) & 1;
                all &= l;
                any |= l;
                feedPin(e, flags, i, a, k.firstPin + j, l, texts[j]);
            }
            // Only the pin just reached is passed, but the whole group is evaluated because every
            // pin of it is already marked.
            chipStep(e, b.c, k.kind, i, k.p);
            const Hole out{a.col + k.out.col, a.row + k.out.row};
            EXPECT_EQ(e.expr(out.col, out.row), k.text);
            EXPECT_EQ(e.level(out.col, out.row), k.isAnd ? all : any);
            EXPECT_EQ(e.workList.workCount(), 0);  // the output was queued
        }
}

// Pins 1 and 2 of the first group are reached, and so is pin 4 of the next group, but pin 3 is
// not. The group's output (17, 4) therefore keeps its default text "0", and a count of -1 means
// nothing was queued.
TEST(EnginePackaged, ChipGroupWaitsForEveryPinOfItsGroup)
{
    TestBoard b;
    const int i = placeChipEt3(b.c, 10, 3);
    Engine e;
    feedPin(e, &e.chipEt3PinReached, i, {10, 3}, 1, 1, "E0");
    feedPin(e, &e.chipEt3PinReached, i, {10, 3}, 2, 1, "E1");
    feedPin(e, &e.chipEt3PinReached, i, {10, 3}, 4, 1, "E2");  // another group
    chipStep(e, b.c, Kind::ChipEt3, i, 2);
    EXPECT_EQ(e.expr(17, 4), "0");
    EXPECT_EQ(e.level(17, 4), 0);
    EXPECT_EQ(e.workList.workCount(), -1);
}

// The source marks show that open pin 2 is seeded, while pin 1, fed by E0, and pin 4, wired only
// to a ground, are not. Group 1 reads E0+0+0 at level 1. Group 3 is all open and reads 0+0+0.
TEST(EnginePackaged, OpenChipPinsCountAsZeroAndGroundedOnesBlockTheGroup)
{
    TestBoard b(1);
    placeChipOu3(b.c, 10, 3);
    b.wire(0, 1, 10, 1);
    b.wire(10, 1, 10, 3);     // E0 to pin 1
    b.ground(7, 6);
    b.wire(7, 6, 10, 6);      // pin 4 wired only to a ground
    Engine e;
    evaluate(b, e, {1});
    EXPECT_EQ(e.sourceGrid(10, 3), 0);
    EXPECT_EQ(e.sourceGrid(10, 4), 1);
    EXPECT_EQ(e.sourceGrid(10, 6), 0);
    EXPECT_EQ(e.expr(17, 4), "E0+0+0");
    EXPECT_EQ(e.level(17, 4), 1);
    EXPECT_EQ(e.expr(17, 7), "0");   // group 2 never evaluated
    EXPECT_EQ(e.expr(17, 10), "0+0+0");
}

// For a = 3, b = 3 and carry 1 the sum is 7, so all three output bits at (15, 3..5) are 1. The
// texts name the low bit of each number last.
TEST(EnginePackaged, TwoBitAdderSumsAndDescribesItsInputs)
{
    struct Case {
        int a, b, carry;
    } cases[] = {{3, 3, 1}, {2, 1, 0}, {1, 1, 0}, {0, 0, 0}, {3, 0, 1}};
    const std::string tail = "E1E0 , E3E2 et du bit E4";
    for (const Case &k : cases) {
        TestBoard b(5);
        placeAdder2(b.c, 10, 2);
        for (int i = 1; i <= 5; ++i)
            inputToRow(b, i, 10);
        Engine e;
        // E0 and E1 are the low and high bits of a, E2 and E3 those of b, and E4 is the carry.
        evaluate(b, e, {k.a & 1, k.a >> 1, k.b & 1, k.b >> 1, k.carry});
        const int s = k.a + k.b + k.carry;
        for (int bit = 0; bit < 3; ++bit)
            EXPECT_EQ(e.level(15, 3 + bit), (s >> bit) & 1) << k.a << "+" << k.b << "+" << k.carry;
        EXPECT_EQ(e.expr(15, 3), "1er bit (LSB) du résultat de la somme des nombres binaires " + tail);
        EXPECT_EQ(e.expr(15, 4), "2ème bit du résultat de la somme des nombres binaires " + tail);
        EXPECT_EQ(e.expr(15, 5), "3ème bit (MSB) du résultat de la somme des nombres binaires " + tail);
    }
}

// With only four inputs, carry pin 5 at (10, 6) is left open and seeded. The text then joins the
// two numbers with "et" and names no carry bit.
TEST(EnginePackaged, TwoBitAdderWithOpenCarryUsesEt)
{
    TestBoard b(4);
    placeAdder2(b.c, 10, 2);
    for (int i = 1; i <= 4; ++i)
        inputToRow(b, i, 10);
    Engine e;
    evaluate(b, e, {1, 1, 1, 0});
    EXPECT_EQ(e.sourceGrid(10, 6), 1);
    EXPECT_EQ(e.expr(15, 3), "1er bit (LSB) du résultat de la somme des nombres binaires E1E0 et E3E2");
    EXPECT_EQ(e.level(15, 3), 0);  // 3 + 1 = 4
    EXPECT_EQ(e.level(15, 4), 0);
    EXPECT_EQ(e.level(15, 5), 1);
}

// Pins 1 to 4 carry a, pins 5 to 8 carry b and pin 9 the carry. A carry text of "0" gives the
// shorter tail without the carry bit. For 15 + 1 + 0 the sum is 16, so only bit 4 is 1, at row 3 +
// 7 = 10.
TEST(EnginePackaged, FourBitAdderPutsBitFourTwoRowsLower)
{
    struct Case {
        int a, b, carry;
        const char *carryText;
        const char *tail;
    } cases[] = {
        {15, 1, 0, "0", "a3a2a1a0 et b3b2b1b0"},
        {15, 15, 1, "c", "a3a2a1a0 , b3b2b1b0 et du bit c"},
        {5, 9, 1, "c", "a3a2a1a0 , b3b2b1b0 et du bit c"},
    };
    const char *prefixes[] = {
        "1er bit (LSB) du résultat de la somme des nombres binaires ",
        "2ème bit du résultat de la somme des nombres binaires ",
        "3ème bit du résultat de la somme des nombres binaires ",
        "4ème bit du résultat de la somme des nombres binaires ",
        "5ème bit (MSB) du résultat de la somme des nombres binaires ",
    };
    // Row offset of each result bit from the anchor row.
    const int outRows[] = {1, 2, 3, 4, 7};
    for (const Case &k : cases) {
        TestBoard b;
        const int i = placeAdder4(b.c, 10, 3);
        const Hole a{10, 3};
        Engine e;
        for (int bit = 0; bit < 4; ++bit) {
            feedPin(e, &e.adder4PinReached, i, a, 1 + bit, (k.a >> bit) & 1, "a" + std::to_string(bit));
            feedPin(e, &e.adder4PinReached, i, a, 5 + bit, (k.b >> bit) & 1, "b" + std::to_string(bit));
        }
        feedPin(e, &e.adder4PinReached, i, a, 9, k.carry, k.carryText);
        adder4Step(e, b.c, i);
        const int s = k.a + k.b + k.carry;
        for (int bit = 0; bit < 5; ++bit) {
            EXPECT_EQ(e.level(17, 3 + outRows[bit]), (s >> bit) & 1) << s << " bit " << bit;
            EXPECT_EQ(e.expr(17, 3 + outRows[bit]), std::string(prefixes[bit]) + k.tail);
        }
        EXPECT_EQ(e.expr(17, 8), "0");  // rows r0+5 and r0+6 carry no output
        EXPECT_EQ(e.expr(17, 9), "0");
        EXPECT_EQ(e.level(17, 8), 0);
    }
}

// Pins 1 to 4 are reached but carry pin 5 is not, so the step queues nothing and the low output
// stays "0".
TEST(EnginePackaged, AdderWaitsForAllItsPins)
{
    TestBoard b;
    const int i = placeAdder2(b.c, 10, 2);
    Engine e;
    for (int k = 1; k <= 4; ++k)
        feedPin(e, &e.adder2PinReached, i, {10, 2}, k, 1, "x");
    adder2Step(e, b.c, i);
    EXPECT_EQ(e.workList.workCount(), -1);
    EXPECT_EQ(e.expr(15, 3), "0");
}

// Grounded pins 2 and 3 are never reached, yet the sum at (13, 3) and the carry at (13, 5) are
// still written, with 0 in place of those pins.
TEST(EnginePackaged, OneBitAdderEvaluatesAtEveryArrival)
{
    // Pin 1 from E0; pins 2 and 3 wired only to grounds, so never reached.
    TestBoard b(1);
    placeAdder1(b.c, 10, 3);
    b.chain({{0, 1}, {10, 1}, {10, 3}});
    b.ground(6, 4);
    b.wire(6, 4, 10, 4);
    b.ground(6, 5);
    b.wire(6, 5, 10, 5);
    Engine e;
    evaluate(b, e, {1});
    EXPECT_EQ(e.level(13, 3), 1);
    EXPECT_EQ(e.level(13, 5), 0);
    EXPECT_EQ(e.expr(13, 3), "1er bit (LSB) du résultat de la somme des bits E0 , 0 et 0");
    EXPECT_EQ(e.expr(13, 5), "2ème bit (MSB) du résultat de la somme des bits E0 , 0 et 0");

    struct Case {
        int l0, l1, l2, sum, carry;
    } cases[] = {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {1, 1, 0, 0, 1}, {1, 1, 1, 1, 1}, {0, 1, 1, 0, 1}};
    for (const Case &k : cases) {
        TestBoard t;
        const int i = placeAdder1(t.c, 10, 3);
        Engine x;
        feedPin(x, nullptr, i, {10, 3}, 1, k.l0, "A");
        feedPin(x, nullptr, i, {10, 3}, 2, k.l1, "B");
        feedPin(x, nullptr, i, {10, 3}, 3, k.l2, "C");
        adder1Step(x, t.c, i);
        EXPECT_EQ(x.level(13, 3), k.sum);
        EXPECT_EQ(x.level(13, 5), k.carry);
        EXPECT_EQ(x.expr(13, 5), "2ème bit (MSB) du résultat de la somme des bits A , B et C");
        EXPECT_EQ(x.workList.at(0), (Hole{13, 3}));  // sum first, then carry
        EXPECT_EQ(x.workList.at(1), (Hole{13, 5}));
    }
}

TEST(EnginePackaged, DecoderLightsTheSegmentsOfItsCode)
{
    // Segments a..g for codes 0..15.
    const char *expected[16] = {"1111110", "0110000", "1101101", "1111001", "0110011", "1011011",
                                "0011111", "1110000", "1111111", "1110011", "0001101", "0011001",
                                "0100011", "1001011", "0001111", "0000000"};
    const char *texts[] = {"Sortie a (Dec. BCD / 7 seg.)", "Sortie b (Dec. BCD / 7 seg.)",
                           "Sortie c (Dec. BCD / 7 seg.)", "Sortie d (Dec. BCD / 7 seg.)",
                           "Sortie e (Dec. BCD / 7 seg.)", "Sortie f (Dec. BCD / 7 seg.)",
                           "Sortie g (Dec. BCD / 7 seg.)"};
    // Pin 1 is the blanking pin and pins 2 to 5 hold the code, low bit first. With the anchor at
    // (10, 5), outputs a to g lie at (16, 4..10). segmentOn is checked against the same table on
    // its own.
    for (int blank = 0; blank <= 1; ++blank)
        for (int code = 0; code < 16; ++code) {
            TestBoard b;
            const int i = placeDecoder(b.c, 10, 5);
            Engine e;
            feedPin(e, &e.decoderPinReached, i, {10, 5}, 1, blank, "x");
            for (int bit = 0; bit < 4; ++bit)
                feedPin(e, &e.decoderPinReached, i, {10, 5}, 2 + bit, (code >> bit) & 1, "x");
            decoderStep(e, b.c, i);
            // When the blanking pin is low every code uses the row for code 15, where every
            // segment is dark.
            const char *want = blank ? expected[code] : expected[15];
            for (int s = 0; s < 7; ++s) {
                EXPECT_EQ(e.level(16, 4 + s), want[s] - '0') << "code " << code << " segment " << s;
                EXPECT_EQ(e.expr(16, 4 + s), texts[s]);
                EXPECT_EQ(segmentOn(code, s + 1), expected[code][s] - '0');
            }
            EXPECT_EQ(e.workList.at(0), (Hole{16, 4}));  // a first, g last
            EXPECT_EQ(e.workList.at(6), (Hole{16, 10}));
        }
}

TEST(EnginePackaged, DecoderCodeSixThroughTheBoard)
{
    TestBoard b(5);
    placeDecoder(b.c, 10, 2);
    for (int i = 1; i <= 5; ++i)
        inputToRow(b, i, 10);
    Engine e;
    // Pins 2 to 5 read 0, 1, 1, 0, low bit first, which is 0 + 2 + 4 + 0 = 6. The outputs lie at
    // (16, 1..7).
    evaluate(b, e, {1, 0, 1, 1, 0});  // pin 1 high, code 6
    const int lit[] = {0, 0, 1, 1, 1, 1, 1};
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(e.level(16, 1 + s), lit[s]) << s;

    // The same engine is reused; only pin 1 changes, and every segment drops to 0.
    evaluate(b, e, {0, 0, 1, 1, 0});  // blanked
    for (int s = 0; s < 7; ++s)
        EXPECT_EQ(e.level(16, 1 + s), 0) << s;
}

// The display's pin b is at (24, 10) and its ground pin at (22, 15). Outside a test the level
// still reaches pin b but no segment picture is set. During a test a single picture is set, for
// segment 2, and it follows E0.
TEST(EnginePackaged, DisplayPinsLightSegmentsOnlyDuringATest)
{
    TestBoard b(1);
    const int d = placeDisplay(b.c, 20, 10);
    b.chain({{0, 1}, {24, 1}, {24, 10}});  // E0 to pin b
    b.ground(22, 18);
    b.wire(22, 15, 22, 18);

    Engine e;
    evaluate(b, e, {1});
    EXPECT_TRUE(b.view.segments.empty());
    EXPECT_EQ(e.level(24, 10), 1);

    e.testRunning = true;
    evaluate(b, e, {1});
    ASSERT_EQ(b.view.segments.size(), 1u);
    EXPECT_EQ(b.view.segments.at({d, 2}), displayPictureByKey("bc"));
    evaluate(b, e, {0});
    EXPECT_EQ(b.view.segments.at({d, 2}), displayPictureByKey("bcoff"));
}
