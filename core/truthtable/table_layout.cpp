/*
 * Computes in twips where a truth table and its labels sit. tableLayout derives the cell sizes
 * from one of three input-count bands, and the table's size and position from those.
 * tablePaneGeometry, the grid-line builders and tableTexts all read that TableLayout, so it must
 * be computed first. The row texts pad their digits with band-dependent blanks. Labels are placed
 * with the caller's text measurer.
 */
#include "truthtable/table_layout.h"

#include <algorithm>
#include <array>

#include "truthtable/rounding.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

// Half of v, rounded by roundHalfEven.
int half(long v) { return roundHalfEven(v, 2); }

// The three bands of input counts that share cell sizes and margins.
enum Band { Small, Four, Large };

// 1..3 inputs give Small, 4 gives Four, and 5 or more give Large. This value indexes kBandSizes
// and selects the margins below.
Band bandOf(int n) { return n <= 3 ? Small : (n == 4 ? Four : Large); }

struct BandSizes {
    int rowHeight, columnWidth, headerFontSize, rowFontSize;
    int wideColumns;  // more columns than this need the horizontal bar
};

// Rows are in enum order: Small, Four, Large.
constexpr std::array<BandSizes, 3> kBandSizes{{
    {500, 600, 15, 12, 12},
    {400, 500, 12, 10, 15},
    {350, 450, 11, 10, 16},
}};

const BandSizes &sizesOf(int n) { return kBandSizes[bandOf(n)]; }

// A table is wide when it has more columns than its band's wideColumns, for example more than 12
// columns with 3 inputs.
bool isWide(const TableLayout &l) { return l.columnCount > sizesOf(l.inputCount).wideColumns; }

}  // namespace

TableLayout tableLayout(int inputCount, int valueColumns)
{
    TableLayout l;
    // Clamping to 1..9 keeps 1 << n between 2 and 512 rows.
    l.inputCount = std::clamp(inputCount, 1, 9);
    l.valueColumns = std::max(valueColumns, 0);
    l.columnCount = l.inputCount + l.valueColumns;
    l.rowCount = 1 << l.inputCount;

    const BandSizes &s = sizesOf(l.inputCount);
    l.rowHeight = s.rowHeight;
    l.columnWidth = s.columnWidth;
    l.headerFontSize = s.headerFontSize;
    l.rowFontSize = s.rowFontSize;
    // 1.1 × rowHeight: 500 gives 550, and 350 gives 385.
    l.headerHeight = roundHalfEven(11L * l.rowHeight, 10);
    l.tableWidth = l.columnCount * l.columnWidth;
    // For example, 3 inputs and 2 value columns give a width of 5 × 600 = 3000 and a height of 8 ×
    // 500 + 550 = 4550.
    l.tableHeight = l.rowCount * l.rowHeight + l.headerHeight;

    const long w = l.tableWidth, h = l.tableHeight;
    const bool wide = isWide(l);
    switch (bandOf(l.inputCount)) {
    case Small:
        // Continuing that example, a table that is not wide is centred: left = half(7790 − 3000) =
        // 2395 and top = half(7870 − 4550) = 1660.
        l.tableLeft = wide ? 300 : half(7790 - w);
        l.tableTop = wide ? half(7620 - h) : half(7870 - h);
        break;
    case Four:
        l.tableLeft = wide ? 350 : half(7790 - w);
        l.tableTop = wide ? 400 : 500;
        break;
    case Large:
        l.tableLeft = wide ? 300 : half(7550 - w);
        l.tableTop = 300;
        break;
    }
    l.tableRight = l.tableLeft + l.tableWidth;
    l.tableBottom = l.tableTop + l.tableHeight;
    return l;
}

TextFont tableHeaderFont(const TableLayout &layout)
{
    return {"Courier", static_cast<double>(layout.headerFontSize), true, false};
}

TextFont tableRowFont(const TableLayout &layout)
{
    return {"MS Sans Serif", static_cast<double>(layout.rowFontSize), true, false};
}

TablePaneGeometry tablePaneGeometry(const TableLayout &l, bool equationsPaneShown)
{
    // The pane as it is built beside the equations. Narrowing the pane again
    // later gives exactly this back.
    TablePaneGeometry g;
    const bool wide = isWide(l);
    const int w = l.tableWidth, h = l.tableHeight;
    switch (bandOf(l.inputCount)) {
    case Small:
        if (wide) {
            g.hBarShown = true;
            g.hBarWidth = 7800;
            // Bar ranges grow with the table's width; a table that is not wide keeps a range of 0
            // and no bar.
            g.tableHScrollRange = 600 + w - 7800;
        }
        break;
    case Four:
        if (wide) {
            g.hBarShown = true;
            g.hBarWidth = 7800;
            g.tableHScrollRange = w - 7100;
        }
        break;
    case Large:
        g.vBarShown = true;
        g.vBarLeft = 7560;
        if (wide) {
            g.hBarShown = true;
            g.hBarWidth = 7560;
            g.tableHScrollRange = w - 6960;
            g.vBarHeight = 7630;
            g.tableVScrollRange = 600 + h - 7630;
            // The corner square is shown only when both bars are, in the Large band.
            g.cacheShown = true;
        } else {
            g.vBarHeight = 7870;
            g.tableVScrollRange = 600 + h - 7870;
        }
        break;
    }
    // Beside the equations pane, the picture stays at (0, 0) and the pane stays narrow.
    if (equationsPaneShown)
        return g;

    // Widened to the whole window: the table is centred or moved right, the
    // horizontal bar is no longer needed.
    g.paneWidth = kTablePaneWideWidth;
    if (bandOf(l.inputCount) != Large) {
        if (wide) {
            // Moves the picture so the table is centred in the wide pane, which then needs no
            // horizontal bar.
            g.pictureLeft = half(11700L - l.tableRight - l.tableLeft);
            g.pictureTop = half(7870L - l.tableBottom - l.tableTop);
            g.hBarShown = false;
        } else {
            g.pictureLeft = 1950;
        }
    } else {
        if (wide) {
            g.pictureLeft = half(11490L - l.tableRight - l.tableLeft);
            g.hBarShown = false;
            g.cacheShown = false;
        } else {
            g.pictureLeft = 1950;
        }
        g.vBarLeft = 11490;
        g.vBarHeight = 7870;
        // The Large band keeps its vertical bar when widened, with a range that now counts the
        // table's top margin twice.
        g.tableVScrollRange = 2 * l.tableTop + l.tableHeight - 7870;
    }
    return g;
}

std::vector<GridLine> horizontalGridLines(const TableLayout &l)
{
    std::vector<GridLine> lines;
    // The top line, the line under the header, then one line under each row. The last of these is
    // at tableBottom.
    const int count = l.rowCount + 2;
    lines.reserve(count);
    for (int k = 1; k <= count; ++k) {
        const int y = k == 1 ? l.tableTop : l.tableTop + l.headerHeight + (k - 2) * l.rowHeight;
        // The outer edges and the header line are drawn thick.
        const bool thick = k <= 2 || k == count;
        lines.push_back({l.tableLeft, y, l.tableRight, y, thick ? 2 : 1});
    }
    return lines;
}

std::vector<GridLine> verticalGridLines(const TableLayout &l)
{
    std::vector<GridLine> lines;
    const int count = l.columnCount + 1;
    lines.reserve(count);
    for (int k = 1; k <= count; ++k) {
        const int x = l.tableLeft + (k - 1) * l.columnWidth;
        // Thick at the left edge, between the inputs and the values, and at the right edge.
        const bool thick = k == 1 || k == l.inputCount + 1 || k == count;
        lines.push_back({x, l.tableTop, x, l.tableBottom, thick ? 2 : 1});
    }
    return lines;
}

int inputSpacesAfter(int inputCount, int position)
{
    switch (bandOf(inputCount)) {
    case Small:
        return 6;
    case Four:
        return position == 3 ? 7 : 6;
    case Large:
        // With 5 or more inputs, odd positions get 5 blanks and even positions get 6.
        return position % 2 == 1 ? 5 : 6;
    }
    return 6;
}

int valueSpacesAfter(int inputCount, int position)
{
    switch (bandOf(inputCount)) {
    case Small:
        return position == 6 ? 5 : 6;
    case Four:
        // With 4 inputs, positions 3, 6, 9 and 12 get 7 blanks.
        return position % 3 == 0 && position <= 12 ? 7 : 6;
    case Large: {
        constexpr std::array<int, 8> five{1, 3, 5, 7, 9, 10, 12, 14};
        return std::find(five.begin(), five.end(), position) != five.end() ? 5 : 6;
    }
    }
    return 6;
}

std::string inputRowText(int inputCount, int row)
{
    std::string text;
    for (int p = 1; p <= inputCount; ++p) {
        // Position p shows bit n − p of the row, so input n comes first: with 3 inputs, row 5
        // gives "1", "0", "1" with 6 blanks between each.
        text += static_cast<char>('0' + ((row >> (inputCount - p)) & 1));
        if (p < inputCount)
            text.append(inputSpacesAfter(inputCount, p), ' ');
    }
    return text;
}

std::string valueRowText(int inputCount, const std::vector<int> &valuesLeftToRight)
{
    std::string text;
    int p = 0;
    for (int v : valuesLeftToRight) {
        ++p;
        text += std::to_string(v);
        // Unlike inputRowText, blanks also follow the last value.
        text.append(valueSpacesAfter(inputCount, p), ' ');
    }
    return text;
}

std::vector<TableText> tableTexts(const TableLayout &l, const TruthTable &table,
                                  const MeasureText &measure)
{
    std::vector<TableText> texts;
    texts.reserve(l.columnCount + 2 * l.rowCount);
    const TextFont headerFont = tableHeaderFont(l);
    const TextFont rowFont = tableRowFont(l);
    const int n = l.inputCount;

    auto header = [&](TableTextKind kind, int index, const std::string &name, int column, int shift) {
        const TextExtent e = measure(name, headerFont);
        const int columnLeft = l.tableLeft + column * l.columnWidth;
        // The header is centred in its column; a shift of 50 moves value headers 25 twips to the
        // right.
        texts.push_back({kind, index, name, columnLeft + half(l.columnWidth - e.width + shift),
                         l.tableTop + half(l.headerHeight - e.height), headerFont});
    };
    for (int k = 0; k < n; ++k)
        header(TableTextKind::InputHeader, k + 1,
               k < static_cast<int>(table.inputHeaders.size()) ? table.inputHeaders[k] : std::string(), k, 0);
    for (int k = 0; k < l.valueColumns; ++k)
        header(TableTextKind::ValueHeader, k + 1,
               k < static_cast<int>(table.valueHeaders.size()) ? table.valueHeaders[k] : std::string(), n + k,
               50);

    // Row texts start 50 twips left of each block's first column centre. The text itself is not
    // centred; the spacing tables set where later digits fall.
    const int inputLeft = l.tableLeft + l.columnWidth / 2 - 50;
    const int valueLeft = l.tableLeft + n * l.columnWidth + l.columnWidth / 2 - 50;
    std::vector<int> values(l.valueColumns);
    for (int i = 0; i < l.rowCount; ++i) {
        const int rowTop = l.tableTop + l.headerHeight + i * l.rowHeight;
        std::string bits = inputRowText(n, i);
        const TextExtent ei = measure(bits, rowFont);
        texts.push_back({TableTextKind::InputBits, i + 1, std::move(bits), inputLeft,
                         rowTop + half(l.rowHeight - ei.height), rowFont});

        for (int k = 0; k < l.valueColumns; ++k)
            values[k] = table.cell(n + k, i);
        std::string vals = valueRowText(n, values);
        const TextExtent ev = measure(vals, rowFont);
        texts.push_back({TableTextKind::ValueBits, i + 1, std::move(vals), valueLeft,
                         rowTop + half(l.rowHeight - ev.height), rowFont});
    }
    return texts;
}

}  // namespace gvl
