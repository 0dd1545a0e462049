#include <gtest/gtest.h>

#include <algorithm>

#include "fake_text_measure.h"
#include "truthtable/equations_print.h"
#include "truthtable/print_layout.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace gvl {
void PrintTo(const PrintText &t, std::ostream *os)
{
    *os << "{\"" << t.text << "\" at (" << t.x << ", " << t.y << ") " << t.font.family << " " << t.font.points
        << (t.font.bold ? " bold" : "") << (t.font.underline ? " underlined" : "") << (t.headerColour ? " blue" : "")
        << "}";
}
void PrintTo(const PrintLine &l, std::ostream *os)
{
    *os << "{(" << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2 << ") " << l.dots << " dots}";
}
}  // namespace gvl

namespace {

// A table whose value column j (1 = rightmost) holds bit j - 1 of row + j, so
// that every column differs.
TruthTable makeTable(int n, int m, bool display = false, int displayNumber = 0)
{
    TruthTable t;
    t.tableInputCount = n;
    t.tableOutputColumns = m;
    t.displayTableMode = display;
    t.tableDisplayNumber = displayNumber;
    const int rows = 1 << n;
    t.inputValues.assign(n, std::vector<std::uint8_t>(rows, 0));
    t.outputValues.assign(m, std::vector<std::uint8_t>(rows, 0));
    for (int i = 0; i < rows; ++i) {
        for (int b = 0; b < n; ++b)
            t.inputValues[b][i] = (i >> b) & 1;
        for (int j = 1; j <= m; ++j)
            t.outputValues[j - 1][i] = ((i + j) >> ((j - 1) % 4)) & 1;
    }
    for (int k = n; k >= 1; --k)
        t.inputHeaders.push_back("E" + std::to_string(k - 1));
    for (int j = m; j >= 1; --j)
        t.valueHeaders.push_back(display ? kSegmentLetters[7 - j] : "S" + std::to_string(j - 1));
    return t;
}

std::vector<PrintText> textsAt(const PrintPage &p, double y)
{
    std::vector<PrintText> out;
    for (const PrintText &t : p.texts)
        if (std::abs(t.y - y) < 1e-9)
            out.push_back(t);
    return out;
}

}  // namespace

TEST(TruthTablePrint, SizesByInputsAndColumns)
{
    struct Case {
        int n, m;
        PrintTableSizes sizes;
    };
    // column, row, top, left, width, font, digit offset, whole height, sheets
    const Case cases[] = {
        // 5 columns of 15 mm: 75 wide from x = 65; round(9 x 12 + 1.2) = 109.
        {3, 2, {15, 12, 17, 65, 75, 20, 6.5, 109, 1}},
        // 24 columns of 8 mm: 192 wide, left round(6.5) = 6; round(513 x 5 + 0.5) = 2566, 10 sheets.
        {9, 15, {8, 5, 12, 6, 192, 11, 3.5, 2566, 10}},
        // Two columns: left round(87.5) = 88; round(3 x 12 + 1.2) = 37.
        {1, 1, {15, 12, 17, 88, 30, 20, 6.5, 37, 1}},
        // 18 columns shrink from 15 to 11 mm (198), rows from 12 to 8; left round(3.5) = 4.
        {3, 15, {11, 8, 17, 4, 198, 16, 5.0, 73, 1}},
        // 19 columns shrink from 13 to 10 mm (190), rows to 7; round(17 x 7 + 0.7) = 120.
        {4, 15, {10, 7, 17, 8, 190, 14, 4.5, 120, 1}},
        // 20 columns: 11 -> 9 mm (200 is not narrower than 200), rows 8 -> 6; left round(12.5) = 12.
        {5, 15, {9, 6, 12, 12, 180, 12, 4.0, 199, 1}},
        // A display's table: 13 columns of 11 mm; round(65 x 8 + 0.8) = 521, 2 sheets.
        {6, 7, {11, 8, 12, 31, 143, 16, 5.0, 521, 2}},
        // 22 columns of 9 mm are 198 wide and stay; round(129 x 6 + 0.6) = 775, 3 sheets.
        {7, 15, {9, 6, 12, 4, 198, 12, 4.0, 775, 3}},
        // 13 mm columns keep their size: 18 points, offset 6.
        {4, 3, {13, 10, 17, 57, 91, 18, 6.0, 171, 1}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(printTableSizes(c.n, c.m), c.sizes) << c.n << " inputs, " << c.m << " columns";
}

TEST(TruthTablePrint, PageHeightsHalvesToEven)
{
    struct Case {
        int rowHeight, rows, height;
    };
    const Case cases[] = {
        {12, 8, 109},  // 109.2
        {5, 52, 266},  // 265.5 -> 266
        {5, 53, 270},  // 270.5 -> 270
        {5, 44, 226},  // 225.5 -> 226
        {6, 41, 253},  // 252.6
        {7, 1, 15},    // 14.7
    };
    for (const Case &c : cases)
        EXPECT_EQ(printPageHeight(c.rowHeight, c.rows), c.height) << c.rowHeight << " x " << c.rows;
}

TEST(TruthTablePrint, RowsSplitOverSheets)
{
    struct Case {
        int n, m;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {3, 2, {8}},
        {1, 1, {2}},
        // 52 rows a sheet (round(5.5 + 5 x 53) = 270 is not below 270): nine full sheets and 44 rows.
        {9, 15, {52, 52, 52, 52, 52, 52, 52, 52, 52, 44}},
        // 6 mm rows: 43 a sheet, five sheets and 41 rows.
        {8, 1, {43, 43, 43, 43, 43, 41}},
        // 8 mm rows: 32 a sheet; 64 rows are 2 sheets of 32 (33 rows would be round(0.8 + 272) = 273).
        {6, 7, {32, 32}},
    };
    for (const Case &c : cases) {
        const PrintTableSizes s = printTableSizes(c.n, c.m);
        const std::vector<int> rows = printPageRows(s, 1 << c.n);
        EXPECT_EQ(rows, c.rows) << c.n << " inputs, " << c.m << " columns";
        EXPECT_EQ(static_cast<int>(rows.size()), s.pageCount) << "sheets announced for " << c.n << ", " << c.m;
        for (int r : rows)
            EXPECT_LT(printPageHeight(s.printRowHeight, r), kPrintPageLimit);
    }
    EXPECT_EQ(printRowsPerPage(5), 52);
    EXPECT_EQ(printRowsPerPage(6), 43);
    EXPECT_EQ(printRowsPerPage(12), 21);  // round(1.2 + 12 x 22) = 265, round(1.2 + 12 x 23) = 277
}

TEST(TruthTablePrint, TheQuestionAndHeadings)
{
    EXPECT_EQ(printSheetQuestion(10),
              "L'impression de la table de vérité nécessite 10 feuille(s) format A4 !\n\nDésirez-vous poursuivre ?");
    EXPECT_EQ(printQuestionTitle("essai.gvl"), "Imprimer - [Table de vérité - essai.gvl]");
    EXPECT_EQ(printTableHeading("essai.gvl", false, 0), "Table de vérité - essai.gvl");
    EXPECT_EQ(printTableHeading("essai.gvl", true, 3), "Table de vérité - essai.gvl (Afficheur 3)");
    EXPECT_EQ(equationsPrintHeading("Circuit 1", false, 0), "Equations logiques - Circuit 1");
    EXPECT_EQ(equationsPrintHeading("Circuit 1", true, 2), "Equations logiques - Circuit 1 (Afficheur 2)");
}

TEST(TruthTablePrint, OneSheetOfThreeInputsAndTwoOutputs)
{
    const TruthTable t = makeTable(3, 2);
    const std::vector<PrintPage> pages = printTablePages(t, "essai.gvl");
    ASSERT_EQ(pages.size(), 1u);
    const PrintPage &p = pages[0];
    EXPECT_EQ(p.firstRow, 0);
    EXPECT_EQ(p.rows, 8);

    const TextFont number{"Courier New", 12, false, false};
    const TextFont heading{"Courier New", 14, true, true};
    const TextFont header{"Courier New", 20, true, false};
    const TextFont value{"Courier New", 20, false, false};
    ASSERT_GE(p.texts.size(), 2u);
    EXPECT_EQ(p.texts[0], (PrintText{"1/1", 195, 0, number, false}));
    EXPECT_EQ(p.texts[1], (PrintText{"Table de vérité - essai.gvl", 0, 0, heading, false}));

    // Headers at y = 17 + 12 / 4 - 0.5; two-character names a quarter of the column in.
    const std::vector<PrintText> headers = textsAt(p, 19.5);
    const std::vector<PrintText> expectedHeaders = {
        {"E2", 65 + 3.75, 19.5, header, true},  {"E1", 80 + 3.75, 19.5, header, true},
        {"E0", 95 + 3.75, 19.5, header, true},  {"S1", 110 + 3.75, 19.5, header, true},
        {"S0", 125 + 3.75, 19.5, header, true},
    };
    EXPECT_EQ(headers, expectedHeaders);

    // Row 5 at y = 17 + 13.2 + 5 x 12 + 3 - 0.5: bits 1 0 1, then S1 and S0,
    // each a blank and its digit from the cell's centre less 6.5.
    const double y5 = 17 + 1.1 * 12 + 5 * 12 + 12 / 4.0 - 0.5;
    const std::vector<PrintText> row5 = textsAt(p, y5);
    ASSERT_EQ(row5.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_DOUBLE_EQ(row5[k].x, 65 + k * 15 + 7.5 - 6.5) << k;
        EXPECT_EQ(row5[k].text, " " + std::to_string(t.cell(k, 5))) << k;
        EXPECT_EQ(row5[k].font, value);
        EXPECT_FALSE(row5[k].headerColour);
    }
    EXPECT_EQ(row5[0].text, " 1");
    EXPECT_EQ(row5[1].text, " 0");
    EXPECT_EQ(row5[2].text, " 1");
    EXPECT_EQ(p.texts.size(), 2u + 5u + 8u * 5u);

    // The frame, the header line and the inputs' line are thick, the other
    // cell lines thin, the bottom edge last at 17 + 109.
    const double hb = 17 + 1.1 * 12;
    std::vector<PrintLine> expected = {
        {65, 17, 140, 17, 8}, {65, 17, 65, 126, 8}, {110, 17, 110, 126, 8}, {140, 17, 140, 126, 8},
        {65, hb, 140, hb, 8}, {80, 17, 80, 126, 2}, {95, 17, 95, 126, 2},   {125, 17, 125, 126, 2},
    };
    for (int i = 1; i < 8; ++i)
        expected.push_back({65, hb + i * 12, 140, hb + i * 12, 2});
    expected.push_back({65, 126, 140, 126, 8});
    EXPECT_EQ(p.lines, expected);
}

TEST(TruthTablePrint, HeaderInsetByNameLength)
{
    TruthTable t = makeTable(2, 1);
    t.inputHeaders = {"A", "Entrée"};
    t.valueHeaders = {"Ré"};  // two characters, three bytes
    const PrintPage p = printTablePages(t, "x").front();
    const std::vector<PrintText> headers = textsAt(p, 17 + 3 - 0.5);
    ASSERT_EQ(headers.size(), 3u);
    // Three columns of 15 mm from round((205 - 45) / 2) = 80.
    EXPECT_DOUBLE_EQ(headers[0].x, 80 + 15 / 3.0);
    EXPECT_DOUBLE_EQ(headers[1].x, 95 + 15 / 10.0);
    EXPECT_DOUBLE_EQ(headers[2].x, 110 + 15 / 4.0);
}

TEST(TruthTablePrint, DisplayTableNamesItsDisplayAndLetters)
{
    const TruthTable t = makeTable(2, 7, true, 2);
    const PrintPage p = printTablePages(t, "afficheur.gvl").front();
    EXPECT_EQ(p.texts[1].text, "Table de vérité - afficheur.gvl (Afficheur 2)");
    // 9 columns of 15 mm from (205 - 135) / 2 = 35; one letter a third of the column in.
    const std::vector<PrintText> headers = textsAt(p, 19.5);
    ASSERT_EQ(headers.size(), 9u);
    const char *letters[] = {"a", "b", "c", "d", "e", "f", "g"};
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(headers[2 + k].text, letters[k]);
        EXPECT_DOUBLE_EQ(headers[2 + k].x, 35 + (2 + k) * 15 + 5.0);
    }
}

TEST(TruthTablePrint, LongTableContinuesOverTenSheets)
{
    const TruthTable t = makeTable(9, 15);
    const std::vector<PrintPage> pages = printTablePages(t, "grand.gvl");
    ASSERT_EQ(pages.size(), 10u);
    int first = 0;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const PrintPage &p = pages[k];
        EXPECT_EQ(p.texts[0].text, std::to_string(k + 1) + "/10");
        EXPECT_EQ(p.firstRow, first);
        EXPECT_EQ(p.rows, k + 1 < pages.size() ? 52 : 44);
        first += p.rows;

        // The first row of the sheet carries the bits of its table row.
        const double y0 = 12 + 1.1 * 5 + 5 / 4.0 - 0.5;
        const std::vector<PrintText> row = textsAt(p, y0);
        ASSERT_EQ(row.size(), 24u);
        for (int c = 0; c < 24; ++c)
            EXPECT_EQ(row[c].text, " " + std::to_string(t.cell(c, p.firstRow))) << "sheet " << k + 1 << " column " << c;

        // The bottom edge closes the sheet's own rows.
        const double bottom = 12 + printPageHeight(5, p.rows);
        EXPECT_EQ(p.lines.back(), (PrintLine{6, bottom, 198, bottom, 8}));
        EXPECT_EQ(p.lines.size(), 5u + 22u + (p.rows - 1u) + 1u);
    }
    EXPECT_EQ(first, 512);
    EXPECT_DOUBLE_EQ(pages.back().lines.back().y1, 12 + 226);
}

TEST(TruthTablePrint, EquationsPageOffsets)
{
    const std::vector<EquationLine> lines = {{"S0", "A@B"}, {"S1", "-[A]"}};
    const EquationsPrintPage page = equationsPrintPage(lines, "c.gvl", false, 0, test::fakeExtent);
    EXPECT_EQ(page.heading, "Equations logiques - c.gvl");

    using K = EquationItemKind;
    // Line 1 at top 600 + 400: "S0 =" is 400 wide from 200; "A" then advances
    // 100 - 60; the picture 15 higher advances 255 - 15.
    const std::vector<EquationItem> expected = {
        {K::Caption, 1, 200, 1000, 0, "S0 =", 0},
        {K::Text, 1, 600, 1000, 0, "A", 0},
        {K::Operator, 1, 640, 985, 0, {}, kExclusiveOrPicture},
        {K::Text, 1, 880, 1000, 0, "B", 0},
        {K::Caption, 2, 200, 1600, 0, "S1 =", 0},
        {K::Text, 2, 600, 1600, 0, "A", 0},
        {K::Bar, 2, 600, 1590, 700, {}, 0},
    };
    EXPECT_EQ(page.layout.items, expected);
    // The heading (26 characters) is wider than the lines (980): 2600 + 1000.
    EXPECT_EQ(page.width, 3600);
    EXPECT_EQ(page.height, 1600 + 500);
}

TEST(TruthTablePrint, EquationsPageWidthFollowsTheLongestLine)
{
    const std::vector<EquationLine> lines = {{"S0", std::string(40, 'A')}};
    const EquationsPrintPage page = equationsPrintPage(lines, "c.gvl", false, 0, test::fakeExtent);
    EXPECT_EQ(page.layout.equationsWidth, 200 + 400 + 4000);
    EXPECT_EQ(page.width, 4600 + 1000);
    EXPECT_EQ(page.height, 1000 + 500);
}

TEST(TruthTablePrint, EquationsPageStepAndSegments)
{
    struct Case {
        int lines, step;
    };
    for (const Case c : {Case{1, 600}, Case{14, 600}, Case{15, 550}}) {
        std::vector<EquationLine> lines;
        for (int i = 0; i < c.lines; ++i)
            lines.push_back({"S" + std::to_string(i), "A"});
        const EquationsPrintPage page = equationsPrintPage(lines, "c", false, 0, test::fakeExtent);
        EXPECT_EQ(page.layout.equationLineTop, c.lines * c.step + 400) << c.lines << " lines";
        EXPECT_EQ(page.height, c.lines * c.step + 900) << c.lines << " lines";
    }

    std::vector<EquationLine> segments;
    for (const char *s : kSegmentLetters)
        segments.push_back({s, "E0", true});
    const EquationsPrintPage page = equationsPrintPage(segments, "c", true, 1, test::fakeExtent);
    EXPECT_EQ(page.heading, "Equations logiques - c (Afficheur 1)");
    ASSERT_FALSE(page.layout.items.empty());
    EXPECT_EQ(page.layout.items.front().text, "a =");
    EXPECT_EQ(page.layout.items.front().y, 1000);
}
