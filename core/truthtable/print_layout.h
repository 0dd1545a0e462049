#pragma once
// The printed truth table: sizes in millimetres by the number of inputs and
// value columns, the split of the rows over A4 sheets, and every text and
// line of each sheet. Nothing here prints; the printer side draws the pages
// with the fonts named in them.

#include <string>
#include <vector>

#include "truthtable/text_measure.h"

namespace gvl {

struct TruthTable;

// Every table is printed on A4 portrait sheets; a sheet holds at most
// kPrintPageLimit millimetres of table.
inline constexpr int kPrintPageLimit = 270;

struct PrintTableSizes {
    int printColumnWidth = 0;
    int printRowHeight = 0;   // the header row is 1.1 times as high
    int printTop = 0;
    int printLeft = 0;
    int printTableWidth = 0;  // (n + m) x printColumnWidth
    int printFontSize = 0;    // headers and values, points
    double printDigitOffset = 0;  // from a cell's centre back to the start of a value
    int printTableHeight = 0; // the whole table on one long sheet
    int pageCount = 0;        // sheets announced to the user
    bool operator==(const PrintTableSizes &) const = default;
};

// Sizes of a table with n inputs (1..9) and m value columns: the columns and
// rows shrink together until the table is narrower than 200 mm.
PrintTableSizes printTableSizes(int inputCount, int valueColumns);

// Height of a sheet's table holding `rows` rows under the header:
// round(h / 10 + h x (rows + 1)), halves to even.
int printPageHeight(int rowHeight, int rows);

// The largest number of rows whose table stays below kPrintPageLimit.
int printRowsPerPage(int rowHeight);

// The rows on each sheet, in order: one sheet when the whole table is below
// the limit; else full sheets until what is left fits one sheet, then a last
// sheet with the rest.
std::vector<int> printPageRows(const PrintTableSizes &sizes, int rowCount);

// The sheet-count question before a table is printed, its title, and the
// heading of each printed sheet (a display's table names the display).
std::string printSheetQuestion(int pageCount);
std::string printQuestionTitle(const std::string &circuitFileName);
std::string printTableHeading(const std::string &circuitFileName, bool displayTableMode, int tableDisplayNumber);

// One text of a sheet: its left and top in millimetres from the top left of
// the printable area.
struct PrintText {
    std::string text;
    double x = 0;
    double y = 0;
    TextFont font;
    bool headerColour = false;  // dark blue (red 0, green 0, blue 128), else black
    bool operator==(const PrintText &) const = default;
};

// One line of a sheet, `dots` printer dots wide.
struct PrintLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int dots = 0;
    bool operator==(const PrintLine &) const = default;
};

struct PrintPage {
    int firstRow = 0;  // table row of the sheet's first row
    int rows = 0;
    std::vector<PrintText> texts;  // page number, heading, headers, then the values row by row
    std::vector<PrintLine> lines;  // in drawing order
};

// Lines are 8 dots wide for the frame, the line under the header and the line
// between inputs and values, 2 dots for the others.
inline constexpr int kPrintThickDots = 8;
inline constexpr int kPrintThinDots = 2;

// Every sheet of a computed table, numbered 1/pageCount onwards.
std::vector<PrintPage> printTablePages(const TruthTable &table, const std::string &circuitFileName);

}  // namespace gvl
