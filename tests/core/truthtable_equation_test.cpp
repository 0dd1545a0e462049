#include <gtest/gtest.h>

#include "fake_text_measure.h"
#include "truthtable/equation_layout.h"

using namespace gvl;

namespace gvl {
void PrintTo(const EquationItem &i, std::ostream *os)
{
    *os << "{kind " << static_cast<int>(i.kind) << " line " << i.line << " (" << i.x << ", " << i.y << ") x2 " << i.x2
        << " \"" << i.text << "\" picture " << i.picture << "}";
}
}  // namespace gvl

namespace {

using K = EquationItemKind;

// Line 1 of the equations pane: top 1400; the caption "S0 = " is 500 wide,
// so the expression starts at 135 + 500.
constexpr int kTop = 1400;
constexpr int kStart = 635;

EquationItem caption(const std::string &text) { return {K::Caption, 1, 135, kTop, 0, text, 0}; }
EquationItem text(int x, const std::string &t) { return {K::Text, 1, x, kTop, 0, t, 0}; }
EquationItem bar(int x1, int x2, int height) { return {K::Bar, 1, x1, kTop - height, x2, {}, 0}; }
EquationItem picture(int x, int p) { return {K::Operator, 1, x, kTop, 0, {}, p}; }

EquationLayout layoutOne(const std::string &expression)
{
    return layoutEquations({{"S0", expression}}, test::fakeWidth);
}

}  // namespace

TEST(TruthTableEquation, ExpressionsBecomePiecesPicturesAndBars)
{
    struct Case {
        const char *expression;
        std::vector<EquationItem> items;  // after the caption
        int width;
    };
    const Case cases[] = {
        {"1", {text(kStart, "1")}, 735},
        // One bar 10 twips above the line, from the left of A to the right of B.
        {"-[A.B]", {text(kStart, "A.B"), bar(kStart, 935, 10)}, 935},
        // The inner bar closes first at 10, the outer one at 50.
        {"-[-[A]+B]", {text(kStart, "A"), bar(kStart, 735, 10), text(735, "+B"), bar(kStart, 935, 50)}, 935},
        // Three depths: 10, 50, 90.
        {"-[-[-[A]]]", {text(kStart, "A"), bar(kStart, 735, 10), bar(kStart, 735, 50), bar(kStart, 735, 90)},
         735},
        // A depth keeps its height for all its groups.
        {"-[-[A]+-[B]]",
         {text(kStart, "A"), bar(kStart, 735, 10), text(735, "+"), text(835, "B"), bar(835, 935, 10),
          bar(kStart, 935, 50)},
         935},
        // A second outermost negation starts again at 10.
        {"-[A]+-[B]", {text(kStart, "A"), bar(kStart, 735, 10), text(735, "+"), text(835, "B"), bar(835, 935, 10)}, 935},
        // The text before an operator overlaps it by 50, the picture what follows by 25.
        {"A@B", {text(kStart, "A"), picture(685, kExclusiveOrPicture), text(915, "B")}, 1015},
        {"A\u00a4B", {text(kStart, "A"), picture(685, kExclusiveNorPicture), text(915, "B")}, 1015},
        // An operator right after a negation places an empty piece.
        {"-[A]@B",
         {text(kStart, "A"), bar(kStart, 735, 10), text(735, ""), picture(685, kExclusiveOrPicture), text(915, "B")},
         1015},
        {"(E0.E1).E2", {text(kStart, "(E0.E1).E2")}, 1635},
        // Accented description texts pass through whole.
        {"2\u00e8me bit", {text(kStart, "2\u00e8me bit")}, 1435},
        // A "]" with no negation open (a name may hold one) draws nothing.
        {"A]B", {text(kStart, "AB")}, 835},
        // A negation never closed draws no bar.
        {"-[A", {text(kStart, "A")}, 735},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expression);
        const EquationLayout l = layoutOne(c.expression);
        std::vector<EquationItem> expected{caption("S0 = ")};
        expected.insert(expected.end(), c.items.begin(), c.items.end());
        EXPECT_EQ(l.items, expected);
        EXPECT_EQ(l.equationsWidth, c.width);
        EXPECT_EQ(l.equationLineTop, kTop);
    }
}

TEST(TruthTableEquation, LinesStepDownAndWidthIsTheWidest)
{
    const EquationLayout l = layoutEquations(
        {{"a", "Sortie a (Dec. BCD / 7 seg.)", true}, {"b", "E0", true}, {"g", "0", true}}, test::fakeWidth);
    ASSERT_EQ(l.items.size(), 6u);
    EXPECT_EQ(l.items[0], (EquationItem{K::Caption, 1, 135, 1400, 0, "a =", 0}));
    EXPECT_EQ(l.items[2], (EquationItem{K::Caption, 2, 135, 2000, 0, "b =", 0}));
    EXPECT_EQ(l.items[4], (EquationItem{K::Caption, 3, 135, 2600, 0, "g =", 0}));
    EXPECT_EQ(l.items[5], (EquationItem{K::Text, 3, 435, 2600, 0, "0", 0}));
    EXPECT_EQ(l.equationLineTop, 2600);
    EXPECT_EQ(l.equationsWidth, 435 + 2800);

    EXPECT_EQ(layoutEquations({}, test::fakeWidth).items.size(), 0u);
}

TEST(TruthTableEquation, StyleOffsetsApply)
{
    EquationStyle printed;
    printed.startX = 200;
    printed.lineStep = 550;
    printed.lineOffset = 400;
    printed.outputCaptionSuffix = " =";
    printed.textBeforeOperatorOverlap = 60;
    printed.operatorRaise = 15;
    printed.operatorOverlap = 15;
    const EquationLayout l = layoutEquations({{"S0", "A@B"}}, test::fakeWidth, printed);
    const std::vector<EquationItem> expected{
        {K::Caption, 1, 200, 950, 0, "S0 =", 0},
        {K::Text, 1, 600, 950, 0, "A", 0},
        {K::Operator, 1, 640, 935, 0, {}, kExclusiveOrPicture},
        {K::Text, 1, 880, 950, 0, "B", 0},
    };
    EXPECT_EQ(l.items, expected);
}

TEST(TruthTableEquation, PaneScrollBarsBySizeOfTheLayout)
{
    struct Case {
        int h, w;
        bool tableShown;
        bool vBar; int vHeight, vRange;
        bool hBar; int hWidth;
        bool cache;
    };
    const Case cases[] = {
        // Twelve lines (H 8000) of short equations: only the vertical bar.
        {8000, 2000, true, true, 7830, 500, false, 0, false},
        {5000, 4000, true, false, 0, 0, true, 3750, false},
        {7400, 4000, true, true, 7590, 100, true, 3510, true},
        {7400, 2000, true, false, 0, 0, false, 0, false},
        {7000, 3600, true, false, 0, 0, false, 0, false},
        {8000, 2000, false, true, 7830, 500, false, 0, false},
        {5000, 4000, false, false, 0, 0, false, 0, false},
        {7400, 4000, false, true, 7830, 100, false, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << " " << c.w << " " << c.tableShown);
        const EquationsPaneGeometry g = equationsPaneGeometry(c.h, c.w, c.tableShown);
        EXPECT_EQ(g.vBarShown, c.vBar);
        EXPECT_EQ(g.vBarHeight, c.vHeight);
        EXPECT_EQ(g.equationsVScrollRange, c.vRange);
        EXPECT_EQ(g.hBarShown, c.hBar);
        EXPECT_EQ(g.hBarWidth, c.hWidth);
        EXPECT_EQ(g.cacheShown, c.cache);
        EXPECT_EQ(g.vBarLeft, c.tableShown ? 3495 : 11400);
        EXPECT_EQ(g.paneLeft, c.tableShown ? 8025 : 120);
        EXPECT_EQ(g.paneWidth, c.tableShown ? 3795 : 11700);
        EXPECT_EQ(g.pictureLeft, c.tableShown ? 0 : 200);
        EXPECT_EQ(g.titleLeft, c.tableShown ? 225 : 4068);
    }
}
