#pragma once
// Geometry of the truth-table pane, in twips: cell sizes and margins by the
// number of inputs, the grid lines, the places of the headers and row texts,
// the scroll bars and where the table sits when the pane widens (scrolling
// is in truthtable/scrolling.h).
// Nothing here draws; the window builds its lines and labels from it.

#include <string>
#include <vector>

#include "truthtable/text_measure.h"

namespace gvl {

struct TruthTable;

// The table pane FondTable: at (120, 120), 7870 high, 7800 wide beside the
// equations pane and 11700 wide without it.
inline constexpr int kTablePaneLeft = 120;
inline constexpr int kTablePaneTop = 120;
inline constexpr int kTablePaneHeight = 7870;
inline constexpr int kTablePaneNarrowWidth = 7800;
inline constexpr int kTablePaneWideWidth = 11700;

// Header colour: dark blue (red 0, green 0, blue 128).
inline constexpr int kHeaderRed = 0, kHeaderGreen = 0, kHeaderBlue = 128;

struct TableLayout {
    int inputCount = 0;     // n
    int valueColumns = 0;   // m
    int columnCount = 0;    // n + m
    int rowCount = 0;       // 2^n
    int rowHeight = 0;
    int columnWidth = 0;
    int headerFontSize = 0;
    int rowFontSize = 0;
    int headerHeight = 0;   // the header row: 1.1 x rowHeight
    int tableLeft = 0;
    int tableTop = 0;
    int tableWidth = 0;
    int tableHeight = 0;
    int tableRight = 0;
    int tableBottom = 0;
};

// Cell sizes, fonts and margins of a table with n inputs (1..9) and m value
// columns.
TableLayout tableLayout(int inputCount, int valueColumns);

TextFont tableHeaderFont(const TableLayout &layout);  // "Courier", bold
TextFont tableRowFont(const TableLayout &layout);     // "MS Sans Serif", bold

// Where the picture Table sits in the pane, and the scroll bars DefH, DefV
// and the corner square cache. Bar lengths are the width of DefH and the
// height of DefV; a bar that is shown starts at value 0.
struct TablePaneGeometry {
    int paneWidth = kTablePaneNarrowWidth;  // FondTable and Table
    int pictureLeft = 0;                    // Table
    int pictureTop = 0;
    bool hBarShown = false;
    int hBarWidth = 0;
    int tableHScrollRange = 0;
    bool vBarShown = false;
    int vBarLeft = 0;
    int vBarHeight = 0;
    int tableVScrollRange = 0;
    bool cacheShown = false;
    bool operator==(const TablePaneGeometry &) const = default;
};

// The pane as built beside the equations pane (equationsPaneShown true) or
// widened to the whole window (false).
TablePaneGeometry tablePaneGeometry(const TableLayout &layout, bool equationsPaneShown);

// One line of the grid in Table coordinates; thick lines are 2 pixels wide.
struct GridLine {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int pixels = 1;
    bool operator==(const GridLine &) const = default;
};

// TraitH 1 .. 2^n + 2, top to bottom.
std::vector<GridLine> horizontalGridLines(const TableLayout &layout);
// TraitV 1 .. n + m + 1, left to right.
std::vector<GridLine> verticalGridLines(const TableLayout &layout);

// Number of blanks after the digit in position p (from 1 at the left) of an
// input text and of a value text of a table with n inputs.
int inputSpacesAfter(int inputCount, int position);
int valueSpacesAfter(int inputCount, int position);

// The row texts: the input bits of row i from input n down to input 1, and
// the values of the value columns from left to right.
std::string inputRowText(int inputCount, int row);
std::string valueRowText(int inputCount, const std::vector<int> &valuesLeftToRight);

enum class TableTextKind {
    InputHeader,  // Ent
    ValueHeader,  // Sor
    InputBits,    // Nombre
    ValueBits,    // Sorbin
};

// A label of the table. `index` is the column (1 from the left, within its
// kind) for a header and the row (1 from the top) for a row text.
struct TableText {
    TableTextKind kind = TableTextKind::InputHeader;
    int index = 0;
    std::string text;
    int left = 0;
    int top = 0;
    TextFont font;
};

// Every label of a computed table, headers first (inputs then values, from
// the left), then per row its input text and its value text.
std::vector<TableText> tableTexts(const TableLayout &layout, const TruthTable &table,
                                  const MeasureText &measure);

}  // namespace gvl
