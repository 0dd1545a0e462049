/*
 * Checks the on-screen truth table. tableLayout turns an input count and an output column count
 * into cell sizes, fonts and table bounds. tablePaneGeometry then places that layout in a pane,
 * either beside the equations (true) or widened (false), and decides which scroll bars and cache
 * appear. Grid lines, row strings and placed texts are all derived from one layout. The scroll
 * helpers turn a range and a bar position into shifted spans.
 */
#include <gtest/gtest.h>

#include "fake_text_measure.h"
#include "truthtable/scrolling.h"
#include "truthtable/table_layout.h"
#include "truthtable/truth_table.h"

using namespace gvl;

TEST(TruthTableLayout, CellSizesAndFontsByInputCount)
{
    // Expected sizes fall in three steps: up to 3 inputs, 4 inputs, and 5 or more (5 and 9 share
    // one set).
    struct Case { int n, rowHeight, columnWidth, header, row; };
    for (const Case &c : {Case{1, 500, 600, 15, 12}, Case{3, 500, 600, 15, 12}, Case{4, 400, 500, 12, 10},
                          Case{5, 350, 450, 11, 10}, Case{9, 350, 450, 11, 10}}) {
        SCOPED_TRACE(c.n);
        // Two output columns, so columnCount is n + 2 and rowCount is 2^n; for example n = 3 gives
        // 8 rows.
        const TableLayout l = tableLayout(c.n, 2);
        EXPECT_EQ(l.rowHeight, c.rowHeight);
        EXPECT_EQ(l.columnWidth, c.columnWidth);
        EXPECT_EQ(l.headerFontSize, c.header);
        EXPECT_EQ(l.rowFontSize, c.row);
        EXPECT_EQ(l.rowCount, 1 << c.n);
        EXPECT_EQ(l.columnCount, c.n + 2);
        EXPECT_EQ(tableHeaderFont(l), (TextFont{"Courier", double(c.header), true, false}));
        EXPECT_EQ(tableRowFont(l), (TextFont{"MS Sans Serif", double(c.row), true, false}));
    }
}

// Margins and scroll bars of a table built beside the equations pane.
TEST(TruthTableLayout, MarginsAndScrollBarsAsBuilt)
{
    // One case per input and output column count, with the table's bounds and what the narrow pane
    // shows.
    struct Case {
        int n, m;
        int width, height, left, top;
        bool hBar; int hBarWidth, hRange;
        bool vBar; int vBarHeight, vRange;
        bool cache;
    };
    // Height is header plus rows, and the header row is 1.1 times the row height: 32 x 350 + 385 =
    // 11585 for five inputs. Width is columns x column width: 13 x 600 = 7800.
    const Case cases[] = {
        // 3 inputs: 13 columns bring the horizontal bar, 12 do not.
        {3, 10, 7800, 4550, 300, 1535, true, 7800, 600, false, 0, 0, false},
        {3, 9, 7200, 4550, 295, 1660, false, 0, 0, false, 0, 0, false},
        {1, 1, 1200, 1550, 3295, 3160, false, 0, 0, false, 0, 0, false},
        {2, 11, 7800, 2550, 300, 2535, true, 7800, 600, false, 0, 0, false},
        // 4 inputs: more than 15 columns.
        {4, 12, 8000, 6840, 350, 400, true, 7800, 900, false, 0, 0, false},
        {4, 11, 7500, 6840, 145, 500, false, 0, 0, false, 0, 0, false},
        // 5 inputs or more: always the vertical bar.
        {5, 12, 7650, 11585, 300, 300, true, 7560, 690, true, 7630, 4555, true},
        {5, 11, 7200, 11585, 175, 300, false, 0, 0, true, 7870, 4315, false},
        {5, 1, 2700, 11585, 2425, 300, false, 0, 0, true, 7870, 4315, false},
        {9, 15, 10800, 179585, 300, 300, true, 7560, 3840, true, 7630, 172555, true},
        {9, 7, 7200, 179585, 175, 300, false, 0, 0, true, 7870, 172315, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " m=" << c.m);
        const TableLayout l = tableLayout(c.n, c.m);
        EXPECT_EQ(l.tableWidth, c.width);
        EXPECT_EQ(l.tableHeight, c.height);
        EXPECT_EQ(l.tableLeft, c.left);
        EXPECT_EQ(l.tableTop, c.top);
        EXPECT_EQ(l.tableRight, c.left + c.width);
        EXPECT_EQ(l.tableBottom, c.top + c.height);

        // In every case here, vRange is tableHeight - vBarHeight + 600 (11585 - 7870 + 600 = 4315)
        // and hRange is tableRight + tableLeft - hBarWidth (8350 + 350 - 7800 = 900). When both
        // bars show, each is 240 shorter and the cache appears.
        const TablePaneGeometry g = tablePaneGeometry(l, true);
        EXPECT_EQ(g.paneWidth, 7800);
        EXPECT_EQ(g.pictureLeft, 0);
        EXPECT_EQ(g.pictureTop, 0);
        EXPECT_EQ(g.hBarShown, c.hBar);
        EXPECT_EQ(g.hBarWidth, c.hBarWidth);
        EXPECT_EQ(g.tableHScrollRange, c.hRange);
        EXPECT_EQ(g.vBarShown, c.vBar);
        EXPECT_EQ(g.vBarLeft, c.vBar ? 7560 : 0);
        EXPECT_EQ(g.vBarHeight, c.vBarHeight);
        EXPECT_EQ(g.tableVScrollRange, c.vRange);
        EXPECT_EQ(g.cacheShown, c.cache);
    }
}

TEST(TruthTableLayout, WidenedPaneMovesTheTable)
{
    struct Case {
        int n, m;
        int left, top;
        bool hBar, vBar; int vRange;
        bool cache;
    };
    const Case cases[] = {
        {3, 9, 1950, 0, false, false, 0, false},
        {3, 10, 1650, 125, false, false, 0, false},
        {4, 11, 1950, 0, false, false, 0, false},
        {4, 12, 1500, 115, false, false, 0, false},
        {5, 12, 1620, 0, false, true, 4315, false},
        {5, 11, 1950, 0, false, true, 4315, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "n=" << c.n << " m=" << c.m);
        // In the 11700-twip pane no case needs the horizontal bar, while five inputs or more still
        // bring the vertical one.
        const TablePaneGeometry g = tablePaneGeometry(tableLayout(c.n, c.m), false);
        EXPECT_EQ(g.paneWidth, 11700);
        EXPECT_EQ(g.pictureLeft, c.left);
        EXPECT_EQ(g.pictureTop, c.top);
        EXPECT_EQ(g.hBarShown, c.hBar);
        EXPECT_EQ(g.vBarShown, c.vBar);
        // Bar position and range are checked only when the bar is shown.
        if (c.vBar) {
            EXPECT_EQ(g.vBarLeft, 11490);
            EXPECT_EQ(g.vBarHeight, 7870);
            EXPECT_EQ(g.tableVScrollRange, c.vRange);
        }
        EXPECT_EQ(g.cacheShown, c.cache);
    }
}

TEST(TruthTableLayout, GridLinesWithThickFrameHeaderAndSeparator)
{
    // Two inputs and one output make 3 columns of 600 (1800 wide) and a height of 4 x 500 + 550.
    // The bottom edge is therefore 2660 + 2550 = 5210.
    const TableLayout l = tableLayout(2, 1);  // left 2995, top 2660
    const std::vector<GridLine> h = horizontalGridLines(l);
    // That gives rows + 2 lines: the top, the header's lower edge, three lines between rows and
    // the bottom. The frame and the header line are 2 pixels thick.
    ASSERT_EQ(h.size(), 6u);
    const int ys[] = {2660, 3210, 3710, 4210, 4710, 5210};
    const int hPixels[] = {2, 2, 1, 1, 1, 2};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(h[k], (GridLine{2995, ys[k], 2995 + 1800, ys[k], hPixels[k]})) << k;
    }
    EXPECT_EQ(h.back().y1, l.tableBottom);

    const std::vector<GridLine> v = verticalGridLines(l);
    ASSERT_EQ(v.size(), 4u);
    // The line between the two input columns is thin, while the one between inputs and output is
    // thick like the frame.
    const int vPixels[] = {2, 1, 2, 2};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(v[k], (GridLine{2995 + 600 * k, 2660, 2995 + 600 * k, 5210, vPixels[k]})) << k;
    // 512 rows + 2 horizontal lines, and 24 columns + 1 vertical lines.
    EXPECT_EQ(horizontalGridLines(tableLayout(9, 15)).size(), 514u);
    EXPECT_EQ(verticalGridLines(tableLayout(9, 15)).size(), 25u);
}

TEST(TruthTableLayout, RowTextSpacing)
{
    const std::string s5(5, ' '), s6(6, ' '), s7(7, ' ');
    EXPECT_EQ(inputRowText(1, 0), "0");
    EXPECT_EQ(inputRowText(1, 1), "1");
    // Bits come most significant first: 3 with four inputs reads 0 0 1 1, with a wider gap before
    // the last digit.
    EXPECT_EQ(inputRowText(3, 5), "1" + s6 + "0" + s6 + "1");
    EXPECT_EQ(inputRowText(4, 3), "0" + s6 + "0" + s6 + "1" + s7 + "1");
    EXPECT_EQ(inputRowText(5, 21), "1" + s5 + "0" + s6 + "1" + s5 + "0" + s6 + "1");

    // Each value digit is followed by its own gap, and the sixth gap is one space shorter.
    EXPECT_EQ(valueRowText(3, {1, 0, 1, 1, 0, 1, 1}),
              "1" + s6 + "0" + s6 + "1" + s6 + "1" + s6 + "0" + s6 + "1" + s5 + "1" + s6);
    struct Case { int n, position, spaces; };
    // Gap widths depend on the input count and the digit's position, not on the bit value.
    for (const Case &c : {Case{4, 3, 7}, Case{4, 6, 7}, Case{4, 12, 7}, Case{4, 15, 6}, Case{4, 4, 6},
                          Case{5, 1, 5}, Case{5, 2, 6}, Case{5, 9, 5}, Case{5, 10, 5}, Case{5, 11, 6},
                          Case{5, 14, 5}, Case{5, 15, 6}, Case{9, 13, 6}})
        EXPECT_EQ(valueSpacesAfter(c.n, c.position), c.spaces) << c.n << " " << c.position;
}

TEST(TruthTableLayout, HeaderAndRowTextPlaces)
{
    // A hand-built table of one input and one output column, so two rows.
    TruthTable t;
    t.tableInputCount = 1;
    t.tableOutputColumns = 1;
    t.inputValues = {{0, 1}};
    t.outputValues = {{1, 0}};
    t.inputHeaders = {"E0"};
    t.valueHeaders = {"S0"};
    const TableLayout l = tableLayout(1, 1);  // left 3295, top 3160
    const std::vector<TableText> texts = tableTexts(l, t, test::fakeExtent);
    // Two headers, then for each row its input bits and its value bits, in that order.
    ASSERT_EQ(texts.size(), 6u);

    EXPECT_EQ(texts[0].kind, TableTextKind::InputHeader);
    EXPECT_EQ(texts[0].text, "E0");
    EXPECT_EQ(texts[0].left, 3295 + 200);       // centred in its column
    EXPECT_EQ(texts[0].top, 3160 + 175);        // centred in the 550-twip header row
    EXPECT_EQ(texts[0].font, tableHeaderFont(l));
    EXPECT_EQ(texts[1].kind, TableTextKind::ValueHeader);
    // The value column starts one 600-twip column to the right, at 3895.
    EXPECT_EQ(texts[1].left, 3895 + 225);       // 25 twips right of centre

    const TableText &row1 = texts[2], &values1 = texts[3], &values2 = texts[5];
    EXPECT_EQ(row1.kind, TableTextKind::InputBits);
    EXPECT_EQ(row1.index, 1);
    EXPECT_EQ(row1.text, "0");
    // Row text starts 50 twips left of the cell's centre (300 is half of 600).
    EXPECT_EQ(row1.left, 3295 + 300 - 50);
    EXPECT_EQ(row1.top, 3160 + 550 + 150);
    EXPECT_EQ(values1.kind, TableTextKind::ValueBits);
    EXPECT_EQ(values1.text, "1" + std::string(6, ' '));
    EXPECT_EQ(values1.left, 3295 + 600 + 300 - 50);
    EXPECT_EQ(values2.text, "0" + std::string(6, ' '));
    // Row indices count from 1.
    EXPECT_EQ(values2.index, 2);
    // The second row sits below the 550-twip header and one 500-twip row.
    EXPECT_EQ(values2.top, 3160 + 550 + 500 + 150);
    EXPECT_EQ(values2.font, tableRowFont(l));
}

TEST(TruthTableLayout, ScrollingMovesThePictures)
{
    // The first field is minus range x position / 100: 600 x 50 / 100 gives -300.
    EXPECT_EQ(tableHScroll(600, 0), (ScrolledSpan{0, 9500}));
    EXPECT_EQ(tableHScroll(600, 50), (ScrolledSpan{-300, 9650}));
    EXPECT_EQ(tableVScroll(4555, 100), (ScrolledSpan{-4555, 12555}));
    EXPECT_EQ(equationsVScroll(500, 10), (ScrolledSpan{-50, 8050}));
    // 30 % of 1015 is 304.5: halves go to the even integer.
    EXPECT_EQ(equationsHScroll(1015, 30), (ScrolledSpan{-304, 4099}));
}
