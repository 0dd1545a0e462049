// The step-by-step model: a gate delay at a time, against the test mode's
// levels on random boards, and on the boards a learner meets first.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/level_program.h"
#include "engine/unit_delay.h"
#include "random_board.h"
#include "step_boards.h"

using namespace gvl;

namespace {

using Inputs = std::array<int, kMaxInputs + 1>;

Inputs inputsOf(unsigned bits, int count)
{
    Inputs in{};
    for (int i = 1; i <= count; ++i)
        in[i] = static_cast<int>((bits >> (i - 1)) & 1);
    return in;
}

// A test started with the switches at `from`: the checks, the reset and
// the first run, as "Lancer" does.
void startTest(Circuit &c, Engine &engine, const Inputs &from)
{
    runChecks(c, engine);
    engine.inputLevels = from;
    engine.resetLevels(c);
    engine.propagateLevels(c, Texts::Skipped);
}

// The level of output n after each step of a run, step 0 first.
std::vector<int> outputTrace(const Circuit &c, const StepRun &run, int n)
{
    std::vector<int> out;
    const Hole h = c.outputPoint[n];
    for (int s = 0; s <= run.currentStep(); ++s)
        out.push_back(run.levelsAt(s)(h.col, h.row));
    return out;
}

// A random board in columns: gates of random types, each input fed from a
// circuit input or the output of a gate of an earlier column (wires routed
// along rows and columns, each asked of the rules first, so that some feeds
// are refused and leave their input open), every gate of the last column on
// an output. Changes on it take several steps.
std::unique_ptr<Circuit> layeredBoard(unsigned seed)
{
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(pick(2, kMaxInputs));
    std::vector<Hole> sources;
    for (int i = 1; i <= c->inputCount; ++i)
        sources.push_back(inputHole(i));
    const int columns = pick(2, 5);
    std::vector<Hole> last;
    for (int k = 0; k < columns; ++k) {
        const int col = 4 + 8 * k;
        std::vector<Hole> outputs;
        for (int j = 0; j < 5; ++j) {
            const int row = 1 + 6 * j + pick(0, 1);
            const int type = pick(1, 8);
            if (!steps::gate(*c, col, row, type))
                continue;
            std::vector<Hole> ins{{col, row}};
            if (isTwoInputGate(type))
                ins.push_back({col, row + 2});
            for (const Hole &to : ins) {
                const Hole from = sources[pick(0, static_cast<int>(sources.size()) - 1)];
                const int x = col - 1 - pick(0, 2);
                if (x <= from.col)
                    continue;
                if (from.row == to.row)
                    steps::wires(*c, {from, to});
                else
                    steps::wires(*c, {from, {x, from.row}, {x, to.row}, to});
            }
            outputs.push_back({col + 3, isTwoInputGate(type) ? row + 1 : row});
        }
        sources.insert(sources.end(), outputs.begin(), outputs.end());
        last = outputs;
    }
    for (const Hole &out : last)
        steps::wires(*c, {out, {out.col + 1, out.row}}) && steps::output(*c, out.col + 1, out.row);
    findOutputs(*c);
    return c;
}

TEST(UnitDelay, RandomBoardsWithoutFeedbackSettleOnTheTestModesLevels)
{
    int compared = 0, withFeedback = 0, multiStep = 0;
    for (unsigned seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Boards of every kind of part, and boards of gates in columns.
        const std::unique_ptr<Circuit> c = seed % 2 == 1 ? RandomBoard(seed).build() : layeredBoard(seed);
        auto engine = std::make_unique<Engine>();
        const int n = c->inputCount;
        std::mt19937 rng(seed);
        const unsigned from = rng() & ((1u << n) - 1);
        startTest(*c, *engine, inputsOf(from, n));
        const UnitDelayModel model(*c, *engine);
        if (model.hasFeedback() || model.workListFull()) {
            ++withFeedback;
            continue;
        }
        // Several switch changes in a row, each from the levels the last one
        // left, as a learner clicks.
        for (int change = 0; change < 4; ++change) {
            const unsigned to = rng() & ((1u << n) - 1);
            StepRun run(model, engine->levelGrid, inputsOf(to, n));
            run.runToEnd();
            ASSERT_TRUE(run.settled());
            multiStep += run.currentStep() > 1;
            for (int i = 1; i <= n; ++i)
                engine->setInputLevel(*c, i, inputsOf(to, n)[i]);
            engine->propagateLevels(*c, Texts::Skipped);
            for (int col = 0; col < kColumns; ++col)
                for (int row = 0; row < kRows; ++row)
                    ASSERT_EQ(run.levels()(col, row), engine->level(col, row))
                        << "hole " << col << "," << row << " after " << from << " -> " << to;
            ++compared;
        }
    }
    // The random boards cover both kinds and changes that take several steps.
    EXPECT_GT(compared, 1500);
    EXPECT_GT(withFeedback, 50);
    EXPECT_GT(multiStep, 200);
}

TEST(UnitDelay, ChainOfGatesSettlesInOneStepPerGate)
{
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE("chain of " + std::to_string(d));
        Circuit c(1);
        ASSERT_TRUE(steps::chain(c, d));
        auto engine = std::make_unique<Engine>();
        startTest(c, *engine, inputsOf(0, 1));
        const UnitDelayModel model(c, *engine);
        EXPECT_FALSE(model.hasFeedback());
        StepRun run(model, engine->levelGrid, inputsOf(1, 1));
        run.runToEnd();
        EXPECT_TRUE(run.settled());
        EXPECT_EQ(run.currentStep(), d);
        // The output turns once, at the last step.
        // Inverters and buffers in turn: (d + 1) / 2 inverters on E0 = 0.
        std::vector<int> expected(d + 1, ((d + 1) / 2) % 2);
        expected[d] = 1 - expected[d];
        EXPECT_EQ(outputTrace(c, run, 1), expected);
        // Each step changes the next gate's output and what it drives, and nothing else.
        for (int s = 1; s <= d; ++s) {
            const StepChanges ch = stepChanges(c, run.levelsBefore(s), run.levelsAt(s));
            ASSERT_FALSE(ch.holes.empty());
            EXPECT_EQ(ch.holes.front(), (Hole{6 + 5 * (s - 1), 1}));
        }
    }
}

TEST(UnitDelay, StaticHazardShowsAOneStepGlitch)
{
    Circuit c(1);
    ASSERT_TRUE(steps::hazard(c));
    ASSERT_EQ(c.outputCount, 1);
    auto engine = std::make_unique<Engine>();
    startTest(c, *engine, inputsOf(0b111, 3));
    ASSERT_EQ(engine->level(c.outputPoint[1].col, c.outputPoint[1].row), 1);
    const UnitDelayModel model(c, *engine);
    EXPECT_FALSE(model.hasFeedback());

    struct Case {
        unsigned to;
        std::vector<int> s0;
    };
    const Case cases[] = {
        {0b110, {1, 1, 0, 1}},  // A falls: the glitch
        {0b111, {1}},           // nothing changes
        {0b011, {1}},           // C falls: -A.C was 0 already, nothing follows
    };
    // From A = B = C = 1 (bits E0 first: A is bit 0).
    for (const Case &k : cases) {
        SCOPED_TRACE(k.to);
        StepRun run(model, engine->levelGrid, inputsOf(k.to, 3));
        run.runToEnd();
        EXPECT_TRUE(run.settled());
        EXPECT_EQ(outputTrace(c, run, 1), k.s0);
    }
    // A rising with B = C = 1 gives no glitch: A.B rises one step before -A.C falls.
    engine->inputLevels = inputsOf(0b110, 3);
    engine->resetLevels(c);
    engine->propagateLevels(c, Texts::Skipped);
    StepRun rise(model, engine->levelGrid, inputsOf(0b111, 3));
    rise.runToEnd();
    const std::vector<int> trace = outputTrace(c, rise, 1);
    EXPECT_EQ(trace, std::vector<int>(trace.size(), 1));
    EXPECT_EQ(rise.currentStep(), 2);
}

TEST(UnitDelay, RingOfThreeInvertersOscillates)
{
    Circuit c(1);
    ASSERT_TRUE(steps::ring(c));
    auto engine = std::make_unique<Engine>();
    startTest(c, *engine, inputsOf(0, 1));
    const UnitDelayModel model(c, *engine);
    EXPECT_TRUE(model.hasFeedback());
    StepRun run(model, engine->levelGrid, inputsOf(1, 1));
    run.runToEnd();
    EXPECT_FALSE(run.settled());
    EXPECT_TRUE(run.oscillating());
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.currentStep(), kStepLimit);
    EXPECT_FALSE(run.next());
    // The output keeps turning: every step of the ring changes some level.
    for (int s = 1; s <= kStepLimit; ++s)
        ASSERT_FALSE(sameLevels(run.levelsBefore(s), run.levelsAt(s))) << "step " << s;
    EXPECT_STREQ(kOscillationMessage, "Le circuit oscille : ses niveaux changent encore après 256 étapes.");
}

TEST(UnitDelay, StepChangesNameTheHolesWiresLedsAndSegmentsThatChanged)
{
    Circuit c(1);
    ASSERT_TRUE(steps::halfAdder(c));
    auto engine = std::make_unique<Engine>();
    startTest(c, *engine, inputsOf(0b10, 2));  // E1 = 1
    const UnitDelayModel model(c, *engine);
    StepRun run(model, engine->levelGrid, inputsOf(0b11, 2));

    // Step 0: E0 and the wires from it, as far as the gate inputs.
    const StepChanges zero = stepChanges(c, run.levelsBefore(0), run.levelsAt(0));
    EXPECT_EQ(zero.holes, (std::vector<Hole>{{0, 1}, {4, 1}, {4, 7}, {10, 1}, {10, 7}}));
    EXPECT_EQ(zero.wires.size(), 4u);  // (0,1)-(4,1), (4,1)-(10,1), (4,1)-(4,7), (4,7)-(10,7)
    EXPECT_TRUE(zero.leds.empty());

    ASSERT_TRUE(run.next());
    const StepChanges one = stepChanges(c, run.levelsBefore(1), run.levelsAt(1));
    // Both gate outputs turn (S0 off, S1 on), and each LED with its wires to the ground.
    EXPECT_EQ(one.holes, (std::vector<Hole>{{13, 2}, {13, 8}, {16, 2}, {16, 8}, {18, 2}, {18, 8}, {20, 2}, {20, 8}}));
    EXPECT_EQ(one.leds.size(), 2u);
    EXPECT_EQ(one.wires.size(), 4u);
    EXPECT_TRUE(run.settled());
    EXPECT_FALSE(run.next());
    EXPECT_EQ(run.currentStep(), 1);
}

TEST(UnitDelay, TheEnginesRulesForUnreachedInputsHold)
{
    // A NAND whose lower input is fed only from a ground (a wire the rules
    // refuse today, found on boards drawn before them) is never reached:
    // the test mode never evaluates it and leaves its output at 0, and so
    // does the step model; its upper input changing does not wake it.
    Circuit c(1);
    c.setInputs(1);
    ASSERT_TRUE(steps::gate(c, 10, 1, kGateEtNon));
    ASSERT_TRUE(steps::wires(c, {{0, 1}, {10, 1}}));
    ASSERT_TRUE(placeGround(c, 7, 8) != 0);
    ASSERT_TRUE(feedback::wires(c, {{7, 8}, {7, 3}, {10, 3}}));
    ASSERT_TRUE(steps::wires(c, {{13, 2}, {16, 2}}) && steps::output(c, 16, 2));
    findOutputs(c);
    auto engine = std::make_unique<Engine>();
    startTest(c, *engine, inputsOf(0, 1));
    ASSERT_EQ(engine->level(13, 2), 0);
    const UnitDelayModel model(c, *engine);
    StepRun run(model, engine->levelGrid, inputsOf(1, 1));
    run.runToEnd();
    EXPECT_TRUE(run.settled());
    EXPECT_EQ(run.currentStep(), 0);
    EXPECT_EQ(run.levels()(13, 2), 0);
}

}  // namespace
