// The truth table computed from one recorded run, 64 rows at a time, against
// the plain run of every row: random boards built with the placing routines.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>
#include <string>

#include "board/board_view.h"
#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/level_program.h"
#include "engine/output_discovery.h"
#include "feedback_boards.h"
#include "random_board.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

// Every table a window can show for the circuit.
std::vector<TableChoice> choices(const Circuit &c)
{
    // The opening choice always comes first; each display number from 1 up to the lesser of the
    // display count and kMaxDisplays is added unless it equals that opening choice. For example,
    // an opening choice of {true, 1} on a board with two displays gives {true, 1} then {true, 2}.
    std::vector<TableChoice> all{openingTableChoice(c)};
    for (int d = 1; d <= c.kind(Kind::Display).count && d <= kMaxDisplays; ++d)
        if (!(all[0] == TableChoice{true, d}))
            all.push_back({true, d});
    return all;
}

// Counts are asserted first because the cell loop indexes both tables with the plain table's row
// and column counts. Headers, warning and input columns are compared whole; cells are compared one
// by one, and the first mismatch stops the check and names its row and column.
void expectSameTables(const TruthTable &fast, const TruthTable &plain)
{
    ASSERT_EQ(fast.tableInputCount, plain.tableInputCount);
    ASSERT_EQ(fast.tableOutputColumns, plain.tableOutputColumns);
    EXPECT_EQ(fast.inputHeaders, plain.inputHeaders);
    EXPECT_EQ(fast.valueHeaders, plain.valueHeaders);
    EXPECT_EQ(fast.workListFull, plain.workListFull);
    EXPECT_EQ(fast.inputValues, plain.inputValues);
    for (int row = 0; row < plain.tableRowCount(); ++row)
        for (int k = 0; k < plain.tableColumnCount(); ++k)
            ASSERT_EQ(fast.cell(k, row), plain.cell(k, row)) << "row " << row << ", column " << k;
}

TEST(FastTruthTable, RandomBoardsGiveThePlainRunsTablesEquationsAndWarning)
{
    // These tallies are checked after the loop to show the random boards reach overflowing work
    // lists and failing checks, and give more than 300 tables.
    int overflowing = 0, failingChecks = 0, tables = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBoard random(seed);
        const std::unique_ptr<Circuit> c = random.build();
        auto fastEngine = std::make_unique<Engine>();
        auto plainEngine = std::make_unique<Engine>();
        // The checks mark the sources; a board that fails them is compared
        // all the same.
        failingChecks += runChecks(*c, *fastEngine).failed();
        // The checks run on the plain engine too, so both engines start from the same marked
        // sources; the result is tallied only once, from the fast engine.
        runChecks(*c, *plainEngine);
        for (const TableChoice &choice : choices(*c)) {
            const TruthTable fast = computeTruthTable(*c, *fastEngine, choice);
            const TruthTable plain = computeTruthTableRowByRow(*c, *plainEngine, choice);
            expectSameTables(fast, plain);
            overflowing += plain.workListFull;
            ++tables;
            // The engines are left alike: the equations that follow, built
            // from the last row's levels, are the same.
            for (int col = 0; col < kColumns; ++col)
                for (int row = 0; row < kRows; ++row)
                    ASSERT_EQ(fastEngine->level(col, row), plainEngine->level(col, row));
            // Only the expressions are compared; names and flags come from the circuit and the
            // choice, not from the levels.
            const std::vector<EquationLine> a = equationLines(*c, *fastEngine, choice);
            const std::vector<EquationLine> b = equationLines(*c, *plainEngine, choice);
            ASSERT_EQ(a.size(), b.size());
            for (std::size_t k = 0; k < a.size(); ++k)
                EXPECT_EQ(a[k].expression, b[k].expression);
        }
        // The first seed with a failure ends the test, so one bad board does not repeat its
        // failures for every later seed.
        if (HasFailure())
            return;
    }
    // The random boards cover what they are meant to.
    EXPECT_GT(overflowing, 10);
    EXPECT_GT(failingChecks, 0);
    EXPECT_GT(tables, 300);
}

// The recorded run replayed for 64 rows at a time gives, at every hole of the
// board, the level of the plain run of each row.
TEST(FastTruthTable, ReplayedRunGivesEveryHolesLevelOfEveryRow)
{
    int partsEvaluated = 0;
    for (unsigned seed = 1001; seed <= 1200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBoard random(seed);
        const std::unique_ptr<Circuit> c = random.build();
        auto engine = std::make_unique<Engine>();
        runChecks(*c, *engine);
        // The clamp makes a board with no inputs still run rows 0 and 1.
        const int n = std::clamp(c->inputCount, 1, kMaxInputs);

        LevelProgram program;
        engine->resetLevels(*c);
        // The levels are reset before recording, so the program starts from the same state as each
        // plain row below.
        engine->recordLevels(*c, program);
        auto words = std::make_unique<LevelProgram::Words>();
        words->fill(0);
        for (int first = 0; first < (1 << n); first += 64) {
            // Inputs are indexed from 1, as inputLevels is. Entry b + 1 gets bit k when bit b of
            // row first + k is set. For example, with first = 64 and k = 3, row 67 (binary
            // 1000011) sets bit 3 of inputs[1], inputs[2] and inputs[7].
            std::array<std::uint64_t, kMaxInputs + 1> inputs{};
            for (int k = 0; k < 64; ++k)
                for (int b = 0; b < n; ++b)
                    inputs[b + 1] |= static_cast<std::uint64_t>(((first + k) >> b) & 1) << k;
            // One run fills each hole's word with 64 rows of levels, the level of row first + k in
            // bit k.
            program.run(*words, inputs, c->inputCount);
            // The bound stops short of the full 64 in the last batch when there are fewer than 64
            // rows. With n = 3, only k = 0..7 are checked.
            for (int k = 0; k < 64 && first + k < (1 << n); ++k) {
                for (int b = 0; b < n; ++b)
                    engine->inputLevels[b + 1] = ((first + k) >> b) & 1;
                // Each plain row starts from reset levels, so no level is carried over from the
                // previous row.
                engine->resetLevels(*c);
                engine->propagateLevels(*c, Texts::Skipped);
                for (int col = 0; col < kColumns; ++col)
                    for (int row = 0; row < kRows; ++row)
                        ASSERT_EQ(static_cast<int>(((*words)[LevelProgram::slot({col, row})] >> k) & 1),
                                  engine->level(col, row))
                            << "row " << first + k << ", hole " << col << "," << row;
            }
        }
        // The summed program sizes must pass 1000, to show the random boards record real work.
        partsEvaluated += program.size();
    }
    EXPECT_GT(partsEvaluated, 1000);
}

// Every picture a run shows, in order.
class PictureLog : public BoardView {
public:
    std::vector<std::array<int, 3>> pictures;
    // Each picture is kept as its kind, index and picture number, so logs compare both content and
    // order.
    void imagePicture(ImageKind k, int index, int picture) override
    {
        pictures.push_back({static_cast<int>(k), index, picture});
    }
};

// A test: the first run recorded, then each switch click replayed, against
// the plain run after each click. Same levels everywhere, same LED and
// segment pictures in the same order, same warning.
TEST(FastTruthTable, SwitchClicksReplayedGiveThePlainRunsLevelsAndPictures)
{
    int pictures = 0;
    for (unsigned seed = 2001; seed <= 2150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomBoard random(seed);
        const std::unique_ptr<Circuit> c = random.build();
        PictureLog plainLog, replayLog;
        auto plain = std::make_unique<Engine>();
        auto replay = std::make_unique<Engine>();
        LevelProgram program;
        // Both engines get the same checks, test mode and reset, so only the propagate-or-replay
        // step differs between them.
        for (Engine *e : {plain.get(), replay.get()}) {
            runChecks(*c, *e);
            e->testRunning = true;
            e->resetLevels(*c);
        }
        // The circuit holds one view at a time, so it is switched before each engine runs, sending
        // its pictures to its own log.
        c->setView(&plainLog);
        plain->propagateLevels(*c, Texts::Skipped);
        c->setView(&replayLog);
        // Recording both runs the first propagation and fills the program; its pictures are set
        // against the plain engine's first propagateLevels.
        replay->recordLevels(*c, program);
        std::mt19937 clicks(seed);
        for (int click = 0; click < 12; ++click) {
            // The same input is flipped on both engines, so their input levels stay equal click
            // after click.
            const int input = std::uniform_int_distribution<int>(1, c->inputCount)(clicks);
            c->setView(&plainLog);
            plain->setInputLevel(*c, input, 1 - plain->inputLevels[input]);
            const PropagationResult a = plain->propagateLevels(*c, Texts::Skipped);
            c->setView(&replayLog);
            replay->setInputLevel(*c, input, 1 - replay->inputLevels[input]);
            // The replay takes its levels from the recorded program rather than propagating again.
            const PropagationResult b = replay->replayLevels(*c, program);
            EXPECT_EQ(a.workListFull, b.workListFull);
            EXPECT_EQ(a.message, b.message);
            for (int col = 0; col < kColumns; ++col)
                for (int row = 0; row < kRows; ++row)
                    ASSERT_EQ(plain->level(col, row), replay->level(col, row)) << "click " << click;
        }
        // The logs are declared after the circuit and are destroyed before it, so the view is
        // cleared first.
        c->setView(nullptr);
        ASSERT_EQ(plainLog.pictures, replayLog.pictures);
        pictures += static_cast<int>(plainLog.pictures.size());
    }
    EXPECT_GT(pictures, 1000);
}

TEST(FastTruthTable, FeedbackBoardsGiveThePlainRunsTables)
{
    using Build = bool (*)(Circuit &);
    // The lambdas capture nothing, so each converts to the plain function pointer Build.
    const Build boards[] = {
        [](Circuit &c) { return feedback::adderFedBack(c, 9, false); },
        [](Circuit &c) { return feedback::adderFedBack(c, 3, true); },
        [](Circuit &c) { return feedback::doublyFedXorChain(c, 32); },
    };
    for (Build build : boards) {
        // Each feedback board is built on a fresh circuit and must report success.
        auto c = std::make_unique<Circuit>(1);
        ASSERT_TRUE(build(*c));
        auto fastEngine = std::make_unique<Engine>();
        auto plainEngine = std::make_unique<Engine>();
        // Only the fast engine's checks must pass; the plain engine's are run so it marks the same
        // sources.
        ASSERT_FALSE(runChecks(*c, *fastEngine).failed());
        runChecks(*c, *plainEngine);
        expectSameTables(computeTruthTable(*c, *fastEngine, openingTableChoice(*c)),
                         computeTruthTableRowByRow(*c, *plainEngine, openingTableChoice(*c)));
    }
}

}  // namespace
