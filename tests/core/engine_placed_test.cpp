// The engine over small circuits built with the placing routines of the
// editing tools, so that what the engine reads is exactly what the tools write.

#include <gtest/gtest.h>

#include "editing/display_parts.h"
#include "editing/display_pictures.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine_board.h"

using namespace gvl;

namespace {

class EnginePlaced : public ::testing::Test {
protected:
    void start(int inputs)
    {
        k.setView(&view);
        k.setInputs(inputs);
    }

    // Wires drawn from each hole to the next one.
    void chain(std::initializer_list<Hole> holes)
    {
        const Hole *prev = nullptr;
        for (const Hole &h : holes) {
            if (prev) {
                ASSERT_GT(createWire(k, prev->col, prev->row, h.col, h.row), 0);
            }
            prev = &h;
        }
    }

    // The checks, then one run with these input levels and fresh equations.
    CheckResult run(std::initializer_list<int> levels)
    {
        const CheckResult checks = runChecks(k, e);
        int i = 1;
        for (int l : levels)
            e.inputLevels[i++] = l;
        e.resetLevels(k);
        e.resetExpressions(k);
        EXPECT_FALSE(e.propagateLevels(k).workListFull);
        return checks;
    }

    Circuit k{1};
    EngineView view;
    Engine e;
};

}  // namespace

// An AND gate fed by E0 and E1, its output on an LED whose cathode is wired
// to a ground: the LED is output S0 and lights when both inputs are high.
TEST_F(EnginePlaced, AndGateOnAnLed)
{
    start(2);
    ASSERT_GT(placeGate(k, 5, 2, 1), 0);   // inputs (5, 2) and (5, 4), output (8, 3)
    chain({{0, 1}, {3, 1}, {3, 2}, {5, 2}});  // E0 to the upper input, three wires
    chain({{0, 4}, {5, 4}});                  // E1 to the lower input, one wire
    const int led = placeLed(k, 10, 3);       // anode (10, 3), cathode (12, 3)
    chain({{8, 3}, {10, 3}});
    chain({{12, 3}, {15, 3}});
    ASSERT_GT(placeGround(k, 15, 3), 0);

    for (int v = 0; v < 4; ++v) {
        const int e0 = v & 1, e1 = v >> 1;
        e.testRunning = true;
        const CheckResult checks = run({e0, e1});
        EXPECT_FALSE(checks.failed());
        ASSERT_EQ(k.outputCount, 1);
        EXPECT_EQ(k.outputPoint[1], (Hole{10, 3}));
        EXPECT_EQ(k.outputNames[1], "S0");
        EXPECT_EQ(view.markers.at({ImageKind::Repere, 1}).left, 2980);
        EXPECT_EQ(view.markers.at({ImageKind::Repere, 1}).top, 1570);
        // E1 reaches the lower input first; E0, three wires away, comes last
        // and its operand is written first.
        EXPECT_EQ(e.expr(8, 3), "E0.E1");
        EXPECT_EQ(e.expr(10, 3), "E0.E1");
        EXPECT_EQ(e.level(10, 3), e0 & e1);
        EXPECT_EQ(e.level(15, 3), e0 & e1);
        EXPECT_EQ(view.images.at({ImageKind::Diode, led}).picture, (e0 & e1) ? 10 : 9);
    }
}

// A product of E0 and E1 reaching the upper input of a second gate after E2
// reached its lower input.
TEST_F(EnginePlaced, GateAfterAGateFollowsTheArrivalOrder)
{
    struct Case {
        int type;
        const char *text;
    } cases[] = {{2, "-[(E0.E1).E2]"}, {4, "-[E0.E1+E2]"}, {3, "(E0.E1)+E2"}, {6, "(E0.E1)\xC2\xA4" "E2"}};
    for (const Case &c : cases) {
        k = Circuit{1};
        view = EngineView{};
        start(3);
        placeGate(k, 5, 2, 1);                       // output (8, 3)
        placeGate(k, 14, 3, c.type);                 // inputs (14, 3), (14, 5), output (17, 4)
        chain({{0, 1}, {3, 1}, {3, 2}, {5, 2}});
        chain({{0, 4}, {5, 4}});
        chain({{8, 3}, {14, 3}});
        chain({{0, 7}, {11, 7}, {11, 5}, {14, 5}});
        placeLed(k, 19, 4);
        chain({{17, 4}, {19, 4}});
        chain({{21, 4}, {23, 4}});
        placeGround(k, 23, 4);
        for (int v = 0; v < 8; ++v) {
            const int e0 = v & 1, e1 = (v >> 1) & 1, e2 = v >> 2;
            EXPECT_FALSE(run({e0, e1, e2}).failed());
            const int a = e0 & e1;
            const int want = c.type == 2 ? !(a & e2) : c.type == 4 ? !(a | e2) : c.type == 3 ? (a | e2) : (a == e2);
            EXPECT_EQ(e.expr(17, 4), c.text);
            EXPECT_EQ(e.level(19, 4), want) << c.type << " " << v;
        }
    }
}

// A decoder driving a display: code 6 lights c, d, e, f and g; segment a
// stays dark, and so does everything while the blanking pin is low. The
// wire to pin e crosses the wires to f and g without touching them.
TEST_F(EnginePlaced, DecoderOnADisplayDuringATest)
{
    start(5);
    placeDecoder(k, 10, 2);  // inputs (10, 2..6), outputs a..g at (16, 1..7)
    for (int i = 1; i <= 5; ++i) {
        const int r = 3 * i - 2;
        chain({{0, r}, {2 + i, r}, {2 + i, 1 + i}, {10, 1 + i}});
    }
    const int d = placeDisplay(k, 22, 6);  // a (24, 5), e (22, 10), f (22, 6), g (22, 8), ground (24, 11)
    chain({{16, 1}, {24, 1}, {24, 5}});            // a
    chain({{16, 5}, {20, 5}, {20, 10}, {22, 10}});  // e, crossing f and g
    chain({{16, 6}, {22, 6}});                      // f
    chain({{16, 7}, {19, 7}, {19, 8}, {22, 8}});    // g
    chain({{24, 11}, {24, 14}});
    placeGround(k, 24, 14);

    struct Case {
        int blank, code;
        const char *lit;  // a, e, f, g
    } cases[] = {{1, 6, "0111"}, {0, 6, "0000"}, {1, 2, "1101"}, {1, 7, "1000"}};
    for (const Case &c : cases) {
        e.testRunning = true;
        const CheckResult checks =
            run({c.blank, c.code & 1, (c.code >> 1) & 1, (c.code >> 2) & 1, (c.code >> 3) & 1});
        EXPECT_FALSE(checks.failed());
        EXPECT_EQ(k.outputCount, 0);  // a grounded display is observed, not numbered
        const struct {
            int segment;
            Hole pin;
            const char *on, *off;
        } pins[] = {{1, {24, 5}, "a", "aoff"}, {5, {22, 10}, "ef", "efoff"}, {6, {22, 6}, "ef", "efoff"},
                    {7, {22, 8}, "g", "goff"}};
        for (int s = 0; s < 4; ++s) {
            const bool lit = c.lit[s] == '1';
            EXPECT_EQ(e.level(pins[s].pin.col, pins[s].pin.row), lit ? 1 : 0) << c.code << " " << s;
            EXPECT_EQ(view.segments.at({d, pins[s].segment}), displayPictureByKey(lit ? pins[s].on : pins[s].off))
                << c.code << " " << s;
        }
        EXPECT_EQ(e.expr(22, 10), "Sortie e (Dec. BCD / 7 seg.)");
        EXPECT_EQ(e.level(20, 6), 0);  // a crossing receives nothing
    }
}

// A three-gate AND chip whose first group carries E0, an inverted E1 and a
// product of E2 and E3: each text is wrapped by length alone. The other two
// groups are left open and evaluate with 0 on every pin.
TEST_F(EnginePlaced, ChipGroupOfMixedTexts)
{
    start(4);
    placeChipEt3(k, 20, 2);                       // group 1 on (20, 2..4), output (27, 3)
    placeGate(k, 5, 4, 8);                        // inverter, output (8, 4)
    placeGate(k, 5, 8, 1);                        // AND, inputs (5, 8), (5, 10), output (8, 9)
    chain({{0, 1}, {18, 1}, {18, 2}, {20, 2}});   // E0 to pin 1
    chain({{0, 4}, {5, 4}});                      // E1 to the inverter
    chain({{8, 4}, {12, 4}, {12, 3}, {20, 3}});   // -[E1] to pin 2
    chain({{0, 7}, {3, 7}, {3, 8}, {5, 8}});      // E2 to the upper input, reached last
    chain({{0, 10}, {5, 10}});                    // E3 to the lower input
    chain({{8, 9}, {14, 9}, {14, 4}, {20, 4}});   // E2.E3 to pin 3
    placeLed(k, 29, 3);
    chain({{27, 3}, {29, 3}});
    chain({{31, 3}, {33, 3}});
    placeGround(k, 33, 3);

    for (int v = 0; v < 16; ++v) {
        const int e0 = v & 1, e1 = (v >> 1) & 1, e2 = (v >> 2) & 1, e3 = v >> 3;
        EXPECT_FALSE(run({e0, e1, e2, e3}).failed());
        EXPECT_EQ(e.expr(27, 3), "E0.(-[E1]).(E2.E3)");
        EXPECT_EQ(e.level(29, 3), e0 & !e1 & e2 & e3) << v;
        EXPECT_EQ(e.expr(27, 6), "0.0.0");
        EXPECT_EQ(e.expr(27, 9), "0.0.0");
    }
}
