/*
 * Turns a table's input and value counts into millimetre sizes, splits its rows over A4 sheets and
 * lays out each sheet's texts and lines. printPageHeight is the single height formula behind the
 * sheet count, the rows per sheet and each sheet's frame, so the split and the drawn frame agree.
 * printTablePages walks the row counts from printPageRows and carries the first table row from one
 * sheet to the next.
 */
#include "truthtable/print_layout.h"

#include <algorithm>
#include <array>

#include "truthtable/rounding.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

struct StartSizes {
    int columnWidth, rowHeight, top;
};

// By the number of inputs 1..9.
constexpr std::array<StartSizes, 10> kStartSizes{{
    {15, 12, 17},  // unused
    {15, 12, 17},
    {15, 12, 17},
    {15, 12, 17},
    {13, 10, 17},
    {11, 8, 12},
    {11, 8, 12},
    {9, 6, 12},
    {9, 6, 12},
    {8, 5, 12},
}};

struct FontSizes {
    int points;
    double digitOffset;
};

// By the final column width 8..15.
constexpr int kNarrowestColumn = 8;
// Indexed by the final column width minus 8, clamped: narrower widths take the first entry and
// wider ones the last.
constexpr std::array<FontSizes, 8> kFontSizes{{
    {11, 3.5},
    {12, 4.0},
    {14, 4.5},
    {16, 5.0},
    {17, 5.0},
    {18, 6.0},
    {19, 6.0},
    {20, 6.5},
}};

constexpr int kWidthLimit = 200;     // the table is narrower than this
constexpr int kCentringWidth = 205;  // the table is centred in this width
constexpr double kPageNumberX = 195;

const char *const kPrintFamily = "Courier New";

// Number of characters (UTF-8 code points) of a name.
int characterCount(const std::string &text)
{
    int n = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++n;
    return n;
}

// A header starts a third of its column in for one character, a quarter for
// two and a tenth for longer names.
int headerDivisor(const std::string &name)
{
    const int n = characterCount(name);
    return n <= 1 ? 3 : (n == 2 ? 4 : 10);
}

}  // namespace

PrintTableSizes printTableSizes(int inputCount, int valueColumns)
{
    // Example, 4 inputs and 3 values: 7 × 13 = 91 < 200, so no shrinking; left = round((205 − 91)
    // / 2) = 57; font entry 13 − 8 = 5 gives 18 points; the 16 rows take printPageHeight(10, 16) =
    // 171 mm, one sheet.
    const int n = std::clamp(inputCount, 1, 9);
    const int columns = n + std::max(valueColumns, 0);
    PrintTableSizes s;
    s.printColumnWidth = kStartSizes[n].columnWidth;
    s.printRowHeight = kStartSizes[n].rowHeight;
    s.printTop = kStartSizes[n].top;
    // With 9 inputs and 16 values, 25 × 8 = 200 is not under the limit, so the width drops to 7
    // (175 mm) and the row height to 4. The 512 rows then take 2052 mm, and 2052 / 270 + 1 = 8
    // sheets.
    while (columns * s.printColumnWidth >= kWidthLimit && s.printColumnWidth > 1) {
        --s.printColumnWidth;
        --s.printRowHeight;
    }
    s.printTableWidth = columns * s.printColumnWidth;
    s.printLeft = roundHalfEven(kCentringWidth - s.printTableWidth, 2);

    const FontSizes &f =
        kFontSizes[std::clamp(s.printColumnWidth - kNarrowestColumn, 0, static_cast<int>(kFontSizes.size()) - 1)];
    s.printFontSize = f.points;
    s.printDigitOffset = f.digitOffset;

    s.printTableHeight = printPageHeight(s.printRowHeight, 1 << n);
    s.pageCount = s.printTableHeight / kPrintPageLimit + 1;
    return s;
}

int printPageHeight(int rowHeight, int rows)
{
    // Counted in tenths: the header's 1.1h plus rows × h is (h + 10h(rows + 1)) / 10. With h = 8
    // and 64 rows this is 5208 / 10, rounded to 521.
    return roundHalfEven(static_cast<long>(rowHeight) + 10L * rowHeight * (rows + 1), 10);
}

int printRowsPerPage(int rowHeight)
{
    int k = 0;
    // With h = 8, 33 rows give 265 mm and 34 give 273, so the result is 33. It is 0 when not even
    // one row fits, hence the max with 1 in printPageRows.
    while (printPageHeight(rowHeight, k + 1) < kPrintPageLimit)
        ++k;
    return k;
}

std::vector<int> printPageRows(const PrintTableSizes &sizes, int rowCount)
{
    if (sizes.printTableHeight < kPrintPageLimit)
        return {rowCount};
    const int k = std::max(1, printRowsPerPage(sizes.printRowHeight));
    std::vector<int> pages;
    int left = rowCount;
    // Tests the height of all remaining rows, not of k. With h = 8 and 64 rows: 521 mm does not
    // fit, so 33 rows go; the 31 left take 257 mm, giving {33, 31}.
    while (printPageHeight(sizes.printRowHeight, left) >= kPrintPageLimit) {
        pages.push_back(k);
        left -= k;
    }
    pages.push_back(left);
    return pages;
}

std::string printSheetQuestion(int pageCount)
{
    return "L'impression de la table de vérité nécessite " + std::to_string(pageCount) +
           " feuille(s) format A4 !\n\nDésirez-vous poursuivre ?";
}

std::string printQuestionTitle(const std::string &circuitFileName)
{
    return "Imprimer - [Table de vérité - " + circuitFileName + "]";
}

std::string printTableHeading(const std::string &circuitFileName, bool displayTableMode, int tableDisplayNumber)
{
    std::string heading = "Table de vérité - " + circuitFileName;
    if (displayTableMode)
        heading += " (Afficheur " + std::to_string(tableDisplayNumber) + ")";
    return heading;
}

std::vector<PrintPage> printTablePages(const TruthTable &table, const std::string &circuitFileName)
{
    const int n = table.tableInputCount;
    const int columns = table.tableColumnCount();
    const PrintTableSizes s = printTableSizes(n, table.tableOutputColumns);
    const double T = s.printTop, L = s.printLeft, W = s.printTableWidth;
    const double c = s.printColumnWidth, h = s.printRowHeight;
    const double headerBottom = T + 1.1 * h;
    const TextFont numberFont{kPrintFamily, 12, false, false};
    const TextFont headingFont{kPrintFamily, 14, true, true};
    const TextFont headerFont{kPrintFamily, static_cast<double>(s.printFontSize), true, false};
    const TextFont valueFont{kPrintFamily, static_cast<double>(s.printFontSize), false, false};
    const std::string heading = printTableHeading(circuitFileName, table.displayTableMode, table.tableDisplayNumber);

    std::vector<PrintPage> pages;
    int first = 0;
    for (int rows : printPageRows(s, table.tableRowCount())) {
        PrintPage p;
        p.firstRow = first;
        p.rows = rows;
        // Each sheet's frame is as tall as its own rows, by the same formula as the split, so the
        // bottom line at T + H meets the last row's edge up to rounding.
        const double H = printPageHeight(s.printRowHeight, rows);

        const int pageNumber = static_cast<int>(pages.size()) + 1;
        p.texts.push_back({std::to_string(pageNumber) + "/" + std::to_string(s.pageCount), kPageNumberX, 0,
                           numberFont, false});
        p.texts.push_back({heading, 0, 0, headingFont, false});

        const double headerY = T + h / 4 - 0.5;
        for (int k = 0; k < columns; ++k) {
            const std::string &name =
                k < n ? table.inputHeaders[k] : table.valueHeaders[k - n];
            // A two-character header in a 13 mm column starts 13 / 4 = 3.25 mm in.
            p.texts.push_back({name, L + k * c + c / headerDivisor(name), headerY, headerFont, true});
        }
        for (int i = 0; i < rows; ++i) {
            const double y = headerBottom + i * h + h / 4 - 0.5;
            // first + i is the table row, so values carry on across sheets.
            for (int k = 0; k < columns; ++k)
                p.texts.push_back({" " + std::to_string(table.cell(k, first + i)),
                                   L + k * c + c / 2 - s.printDigitOffset, y, valueFont, false});
        }

        p.lines = {
            {L, T, L + W, T, kPrintThickDots},
            {L, T, L, T + H, kPrintThickDots},
            {L + n * c, T, L + n * c, T + H, kPrintThickDots},
            {L + W, T, L + W, T + H, kPrintThickDots},
            {L, headerBottom, L + W, headerBottom, kPrintThickDots},
        };
        // j runs from 1 to columns − 1, drawing only inner lines, because the outer edges are the
        // thick frame.
        for (int j = 1; j < columns; ++j)
            if (j != n)  // the line between inputs and values is already the thick one
                p.lines.push_back({L + j * c, T, L + j * c, T + H, kPrintThinDots});
        for (int i = 1; i < rows; ++i)
            p.lines.push_back({L, headerBottom + i * h, L + W, headerBottom + i * h, kPrintThinDots});
        p.lines.push_back({L, T + H, L + W, T + H, kPrintThickDots});

        pages.push_back(std::move(p));
        first += rows;
    }
    return pages;
}

}  // namespace gvl
