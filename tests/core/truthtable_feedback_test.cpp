// Boards whose equation texts would grow without bound: the table is
// computed, every text stays bounded, and a cut text ends with its mark.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/expression_text.h"
#include "feedback_boards.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

std::string ending(const std::string &s, std::size_t n) { return s.size() < n ? s : s.substr(s.size() - n); }

TEST(LongEquations, TextsPastTheLimitAreCutWithAMark)
{
    const std::string x(kMaxExpressionCharacters, 'x');
    const std::string xnor = kXnorSign;
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {"-[E0.E1]", "-[E0.E1]"},
        {x, x},
        {x + "y", x + kCutMark},
        // A two-byte character at the limit is kept whole.
        {x.substr(1) + xnor + xnor, x.substr(1) + xnor + kCutMark},
    };
    for (const Case &c : cases) {
        std::string t = c.text;
        cutLongExpression(t);
        EXPECT_EQ(t, c.expected);
        EXPECT_EQ(expressionCut(t), t != c.text);
    }
}

struct LoopCase {
    const char *name;
    bool (*build)(Circuit &);
    int inputs;
    bool cut;  // a text passes the limit within the one run of the equations
};

TEST(LongEquations, FeedbackBoardsGiveTheirTableAndBoundedEquations)
{
    const LoopCase cases[] = {
        // Its texts grow by one sum per turn of the loop: long, but whole.
        {"adder fed back once, 9 inputs", [](Circuit &c) { return feedback::adderFedBack(c, 9, false); }, 9, false},
        {"adder fed back twice, 1 input", [](Circuit &c) { return feedback::adderFedBack(c, 1, true); }, 1, true},
        {"32 doubly-fed exclusive ORs", [](Circuit &c) { return feedback::doublyFedXorChain(c, 32); }, 1, true},
    };
    for (const LoopCase &lc : cases) {
        SCOPED_TRACE(lc.name);
        auto c = std::make_unique<Circuit>(1);
        ASSERT_TRUE(lc.build(*c));
        auto engine = std::make_unique<Engine>();
        ASSERT_FALSE(runChecks(*c, *engine).failed());
        ASSERT_GE(c->outputCount, 1);

        // The rows leave the texts alone: they are not carried from row to row.
        engine->resetExpressions(*c);
        const TruthTable t = computeTruthTable(*c, *engine, openingTableChoice(*c));
        EXPECT_EQ(t.tableInputCount, lc.inputs);
        EXPECT_EQ(engine->expr(c->outputPoint[1].col, c->outputPoint[1].row), "0");

        const std::vector<EquationLine> lines = equationLines(*c, *engine, openingTableChoice(*c));
        EXPECT_EQ(someEquationCut(lines), lc.cut);
        for (const EquationLine &l : lines) {
            EXPECT_LE(characterCount(l.expression), kMaxExpressionCharacters + 1);
            EXPECT_EQ(expressionCut(l.expression), ending(l.expression, 3) == kCutMark);
        }
    }
}

TEST(LongEquations, DoublyFedExclusiveOrChainIsZeroAndItsTextNestsFromTheFirstGate)
{
    auto c = std::make_unique<Circuit>(1);
    ASSERT_TRUE(feedback::doublyFedXorChain(*c, 32));
    auto engine = std::make_unique<Engine>();
    ASSERT_FALSE(runChecks(*c, *engine).failed());
    const TruthTable t = computeTruthTable(*c, *engine, openingTableChoice(*c));
    ASSERT_EQ(t.outputValues.size(), 1u);
    EXPECT_EQ(t.outputValues[0], (std::vector<std::uint8_t>{0, 0}));

    const std::string s0 = equationLines(*c, *engine, openingTableChoice(*c))[0].expression;
    EXPECT_EQ(s0.substr(0, 38), std::string(31, '(') + "E0@E0)@");
    EXPECT_EQ(ending(s0, 3), kCutMark);

    // A short chain keeps its whole text.
    auto shortChain = std::make_unique<Circuit>(1);
    ASSERT_TRUE(feedback::doublyFedXorChain(*shortChain, 2));
    ASSERT_FALSE(runChecks(*shortChain, *engine).failed());
    const std::vector<EquationLine> lines = equationLines(*shortChain, *engine, openingTableChoice(*shortChain));
    EXPECT_EQ(lines[0].expression, "(E0@E0)@(E0@E0)");
    EXPECT_FALSE(someEquationCut(lines));
    // A minimal sum longer than any text kept is whole: it is not said to be cut.
    std::string sum = "E0.E1";
    while (characterCount(sum) <= kMaxExpressionCharacters)
        sum += "+E0.E1";
    std::vector<EquationLine> withSum = lines;
    withSum.push_back({"S0", sum, false, true});
    EXPECT_FALSE(someEquationCut(withSum));
}

}  // namespace
