// Long equation lines wrapped over rows, the equations print on several
// sheets at its own size, and the truth-table window's panes at any size.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "fake_text_measure.h"
#include "truthtable/equation_layout.h"
#include "truthtable/equations_print.h"
#include "truthtable/table_layout.h"
#include "truthtable/window_panes.h"

using namespace gvl;

namespace {

using K = EquationItemKind;

// A layout of one line with the pane's offsets, wrapped at `width`.
EquationLayout wrapped(const std::vector<EquationLine> &lines, int width)
{
    EquationStyle style;
    style.wrapWidth = width;
    return layoutEquations(lines, test::fakeWidth, style);
}

// The texts of each row, joined, in the order drawn.
std::map<int, std::string> rowTexts(const EquationLayout &l, const EquationStyle &style = {})
{
    std::map<int, std::string> rows;
    for (const EquationItem &it : l.items)
        if (it.kind == K::Caption || it.kind == K::Text)
            rows[equationItemRow(it, style)] += it.text;
    return rows;
}

// Every item's right end, as drawn.
int rightEnd(const EquationItem &it, const EquationStyle &style = {})
{
    switch (it.kind) {
    case K::Caption:
    case K::Text: return it.x + test::fakeWidth(it.text);
    case K::Operator: return it.x + style.operatorWidth;
    case K::Bar: return it.x2;
    }
    return it.x;
}

}  // namespace

TEST(TruthTableWrap, ShortLinesAreLaidOutAsBefore)
{
    const std::vector<EquationLine> lines = {{"S0", "A@B"}, {"S1", "-[A.B]"}};
    const EquationLayout plain = layoutEquations(lines, test::fakeWidth);
    const EquationLayout wrappedWide = wrapped(lines, 5000);
    EXPECT_EQ(wrappedWide.items, plain.items);
    EXPECT_EQ(wrappedWide.rowCount, 2);
    EXPECT_EQ(wrappedWide.equationLineTop, plain.equationLineTop);
}

TEST(TruthTableWrap, LongSumsBreakAfterAPlusAndRowsStayInside)
{
    // "S0 = " (500) from 135, then eight products of 4 characters and their "+".
    const std::string sum = "A.BC+D.EF+G.HI+J.KL+M.NO+P.QR+S.TU+V.WX";
    const int width = 2200;
    const EquationLayout l = wrapped({{"S0", sum}, {"S1", "Z"}}, width);
    const std::map<int, std::string> rows = rowTexts(l);
    // Each row ends on a "+" but the last; together they are the line.
    std::string whole;
    for (const auto &[row, text] : rows) {
        if (row < static_cast<int>(rows.size()) - 1) {
            EXPECT_EQ(text.back(), '+') << "row " << row << ": " << text;
        }
        whole += text;
    }
    EXPECT_EQ(whole, "S0 = " + sum + "S1 = Z");
    EXPECT_GT(rows.size(), 3u);
    for (const EquationItem &it : l.items)
        EXPECT_LE(rightEnd(it), width) << it.text;
    // Rows after the first start indented; the next line comes after the last row.
    for (const EquationItem &it : l.items)
        if (it.kind == K::Text && equationItemRow(it, {}) == 2 && it.x < 1000) {
            EXPECT_EQ(it.x, 135 + 400);
        }
    EXPECT_EQ(l.rowCount, static_cast<int>(rows.size()));
    EXPECT_EQ(l.items.back().text, "Z");
    EXPECT_EQ(l.items.back().y, 600 * l.rowCount + 800);
    EXPECT_EQ(l.equationLineTop, 600 * l.rowCount + 800);
    EXPECT_LE(l.equationsWidth, width);
}

TEST(TruthTableWrap, BarsAndOperatorsFollowTheirPieces)
{
    // A negation across a break gives one bar per row, over its own pieces;
    // the operator pictures go with the text around them.
    const std::string e = "-[A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.P]@Q@R@S@T@U@V";
    const int width = 1600;
    const EquationLayout l = wrapped({{"S", e}}, width);
    std::map<int, int> bars, pictures;
    for (const EquationItem &it : l.items) {
        EXPECT_LE(rightEnd(it), width + 25) << static_cast<int>(it.kind) << " " << it.text;
        EXPECT_GE(it.x, 135);
        if (it.kind == K::Bar) {
            ++bars[equationItemRow(it, {})];
            EXPECT_LT(it.x, it.x2);
        }
        if (it.kind == K::Operator)
            ++pictures[equationItemRow(it, {})];
    }
    EXPECT_GT(bars.size(), 1u);
    for (const auto &[row, count] : bars)
        EXPECT_EQ(count, 1) << "row " << row;
    int pictureCount = 0;
    for (const auto &[row, count] : pictures)
        pictureCount += count;
    EXPECT_EQ(pictureCount, 6);
    std::string whole;
    for (const auto &[row, text] : rowTexts(l))
        whole += text;
    EXPECT_EQ(whole, "S = A.B.C.D.E.F.G.H.I.J.K.L.M.N.O.PQRSTUV");
}

TEST(TruthTableWrap, ANameLongerThanARowIsCutAnywhere)
{
    const EquationLayout l = wrapped({{"S0", std::string(60, 'x')}}, 2000);
    for (const EquationItem &it : l.items)
        EXPECT_LE(rightEnd(it), 2000);
    EXPECT_GE(l.rowCount, 3);
}

TEST(TruthTableWrap, MinimalSumsSayWhatTheyAre)
{
    const EquationLayout l =
        layoutEquations({{"S0", "A@B"}, {"S0", "A.-[B]+-[A].B", false, true}, {"a", "A", true, true}},
                        test::fakeWidth);
    std::vector<std::string> captions;
    for (const EquationItem &it : l.items)
        if (it.kind == K::Caption)
            captions.push_back(it.text);
    EXPECT_EQ(captions, (std::vector<std::string>{"S0 = ", "S0 simplifiée = ", "a simplifiée = "}));
}

TEST(TruthTableWrap, TheEquationsPrintWrapsAndGoesOnOverSheets)
{
    // Forty lines of sixty products on sheets 12000 twips wide, 16000 high.
    std::string sum;
    for (int k = 0; k < 60; ++k)
        sum += (k ? "+" : "") + std::string("E1.-[E2].E3");
    std::vector<EquationLine> lines;
    for (int k = 0; k < 40; ++k)
        lines.push_back({"S" + std::to_string(k), sum, false, k % 2 == 1});
    const std::vector<EquationsPrintPage> pages =
        equationsPrintPages(lines, "long.gvl", false, 0, test::fakeExtent, 12000, 16000);
    ASSERT_GT(pages.size(), 1u);
    const EquationStyle style = equationsPrintStyle(40);
    int captions = 0;
    for (const EquationsPrintPage &page : pages) {
        EXPECT_EQ(page.heading, "Equations logiques - long.gvl");
        EXPECT_LE(page.width, 12000 + 1000);
        for (const EquationItem &it : page.layout.items) {
            EXPECT_LE(rightEnd(it, style), 12000) << it.text;
            EXPECT_GE(it.y, style.lineOffset);
            EXPECT_LE(it.y + 300, 16000) << it.text;
            captions += it.kind == K::Caption;
        }
    }
    EXPECT_EQ(captions, 40);
    // Short lines stay on one sheet as before.
    const std::vector<EquationsPrintPage> one =
        equationsPrintPages({{"S0", "A@B"}}, "c.gvl", false, 0, test::fakeExtent, 12000, 16000);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].layout.items, equationsPrintPage({{"S0", "A@B"}}, "c.gvl", false, 0, test::fakeExtent).layout.items);
}

TEST(TruthTableWrap, PanesAtTheSmallestSizeLieAsBuilt)
{
    for (const auto &[inputs, columns] : {std::pair{3, 2}, {3, 13}, {4, 16}, {9, 5}, {9, 18}}) {
        SCOPED_TRACE(std::to_string(inputs) + " inputs, " + std::to_string(columns) + " columns");
        const TableLayout l = tableLayout(inputs, columns);
        for (const bool equations : {true, false}) {
            const TablePaneGeometry g = tablePaneGeometry(l, equations);
            const PaneView v = tablePaneView(l, equations, {});
            EXPECT_EQ(v.width, g.paneWidth);
            EXPECT_EQ(v.height, kTablePaneHeight);
            EXPECT_EQ(v.pictureLeft, g.pictureLeft);
            EXPECT_EQ(v.pictureTop, g.pictureTop);
            EXPECT_EQ(v.vertical.shown, g.vBarShown);
            EXPECT_EQ(v.horizontal.shown, g.hBarShown);
            if (g.vBarShown) {
                EXPECT_EQ(v.vertical.left, g.vBarLeft);
            }
            // Whatever is hidden can be scrolled to, one row or one column at a time.
            if (v.vertical.shown) {
                EXPECT_EQ(v.vertical.unit, l.rowHeight);
                EXPECT_GE(v.vertical.maximum * v.vertical.unit + v.viewHeight, v.contentHeight);
                EXPECT_LT((v.vertical.maximum - 1) * v.vertical.unit + v.viewHeight, v.contentHeight);
                // A page is the rows seen under the headers, which stay in place.
                EXPECT_EQ(v.fixedTop, v.pictureTop + l.tableTop + l.headerHeight);
                EXPECT_EQ(v.vertical.pageStep, (v.viewHeight - v.fixedTop) / l.rowHeight);
            }
            if (v.horizontal.shown) {
                EXPECT_GE(v.horizontal.maximum * v.horizontal.unit + v.viewWidth, v.contentWidth);
            }
        }
    }
}

TEST(TruthTableWrap, ALargerWindowGivesThePanesItsRoom)
{
    const TableLayout l = tableLayout(9, 18);
    const ExtraSpace extra = extraSpace(kTableWindowClientWidth + 14000, kTableWindowClientHeight + 6000);
    EXPECT_EQ(extra.width, 14000);
    EXPECT_EQ(extra.height, 6000);
    EXPECT_EQ(extraSpace(100, 100).width, 0);

    const PaneView table = tablePaneView(l, true, extra);
    EXPECT_EQ(table.width, kTablePaneNarrowWidth + 7000);
    EXPECT_EQ(table.height, kTablePaneHeight + 6000);
    // Eighteen columns fit now; the rows still do not.
    EXPECT_FALSE(table.horizontal.shown);
    EXPECT_TRUE(table.vertical.shown);
    EXPECT_EQ(table.vertical.left + kPaneBarThickness, table.width);
    EXPECT_EQ(table.vertical.length, table.height);

    EquationLayout e;
    e.equationLineTop = 600 * 30 + 800;
    e.equationsWidth = 9000;
    const PaneView equations = equationsPaneView(e, 600, true, extra);
    EXPECT_EQ(equations.left, 8025 + 7000);
    EXPECT_EQ(equations.width, 3795 + 7000);
    EXPECT_TRUE(equations.vertical.shown);
    EXPECT_FALSE(equations.horizontal.shown);
    EXPECT_LE(equations.viewWidth, equations.vertical.left);
    // At the smallest size the same lines need both bars, and nothing is in view under them.
    const PaneView small = equationsPaneView(e, 600, true, {});
    EXPECT_TRUE(small.vertical.shown && small.horizontal.shown && small.cornerShown);
    EXPECT_LE(small.viewWidth, small.vertical.left);
    EXPECT_LE(small.viewHeight, small.horizontal.top);
    EXPECT_GE(small.horizontal.maximum * kEquationsHStep + small.viewWidth, small.contentWidth);
    EXPECT_GE(small.vertical.maximum * 600 + small.viewHeight, small.contentHeight);

    // The table hidden: the equations take the whole width.
    const PaneView alone = equationsPaneView(e, 600, false, extra);
    EXPECT_EQ(alone.left, 120);
    EXPECT_EQ(alone.width, 11700 + 14000);
}

// Nine inputs: 512 rows under headers that stay in place. A row asked for is
// brought under the headers, the bar moving as little as it must; the last
// row can be reached.
TEST(TruthTableWrap, ARowIsShownWholeUnderTheHeaders)
{
    const TableLayout l = tableLayout(9, 3);
    const PaneView v = tablePaneView(l, true, {});
    ASSERT_TRUE(v.vertical.shown);
    const int room = (v.viewHeight - v.fixedTop) / l.rowHeight;
    ASSERT_GT(room, 5);
    const RowSpan atTop = tableRowsShown(v, l, 0);
    EXPECT_EQ(atTop.first, 0);
    EXPECT_EQ(atTop.last, room - 1);
    struct Case {
        int value, row, expected;
    };
    for (const Case &c : {Case{0, 0, 0}, {0, room - 1, 0}, {0, room, 1}, {100, 100, 100}, {100, 99, 99},
                          {100, 100 + room - 1, 100}, {100, 100 + room + 4, 105}, {0, 511, 512 - room}}) {
        SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.row));
        const int value = tableValueShowingRow(v, l, c.value, c.row);
        EXPECT_EQ(value, c.expected);
        EXPECT_TRUE(tableRowsShown(v, l, value).contains(c.row));
    }
    // At the end of the bar the last row's bottom is in view, below the headers.
    const int lastBottom = v.pictureTop + l.tableBottom - v.vertical.maximum * l.rowHeight;
    EXPECT_LE(lastBottom, v.viewHeight);
    EXPECT_GE(lastBottom - l.rowHeight, v.fixedTop);
}

// A notice under the lines goes over rows no wider than asked, a mark never
// starting a row, in the lighter colour, and the pane counts its rows.
TEST(TruthTableWrap, ANoticeUnderTheLinesWrapsAtItsWidth)
{
    EquationLayout l = layoutEquations({{"S0", "A.B"}}, test::fakeWidth);
    const int lines = l.rowCount;
    appendEquationNotice(l, "Une ligne est coupée : elle se termine par « … ».", 1500, test::fakeWidth);
    std::vector<std::string> rows;
    for (const EquationItem &it : l.items)
        if (it.line == 2) {
            EXPECT_TRUE(it.light);
            EXPECT_EQ(it.x, EquationStyle{}.startX);
            EXPECT_LE(test::fakeWidth(it.text), 1500 + 300) << it.text;
            rows.push_back(it.text);
        }
    EXPECT_EQ(rows, (std::vector<std::string>{"Une ligne est", "coupée : elle", "se termine par", "« … »."}));
    EXPECT_EQ(l.rowCount, lines + 4);
    EXPECT_EQ(l.equationLineTop, EquationStyle{}.lineStep * l.rowCount + EquationStyle{}.lineOffset);
}
