/*
 * Builds the printed window of logic equations: a heading over the equation lines, laid out with
 * the print offsets of equationsPrintStyle. equationsPrintPage lays everything out once,
 * unwrapped, and sizes a single window to hold it. equationsPrintPages lays the lines out once
 * with wrapping set to the sheet's width. It then hands each item to the sheet holding its row,
 * shifted up by the rows of the sheets before it. Each page's size adds the fixed right and bottom
 * margins to its widest extent and its last row's top.
 */
#include "truthtable/equations_print.h"

#include <algorithm>

namespace gvl {

namespace {

// Fifteen lines or more take the 550-twip step and fourteen or fewer the 600-twip one, so long
// lists stay more compact.
constexpr int kManyLines = 14;  // more lines than this use the short step
constexpr int kShortStep = 550;
constexpr int kLongStep = 600;
constexpr int kRightMargin = 1000;
constexpr int kBottomMargin = 500;
constexpr int kWrapMargin = 200;  // kept clear at the right of a sheet's rows

}  // namespace

TextFont equationsPrintHeadingFont() { return {"Courier New", 14.25, true, true}; }

EquationStyle equationsPrintStyle(int lineCount)
{
    EquationStyle s;
    s.startX = 200;
    s.lineStep = lineCount > kManyLines ? kShortStep : kLongStep;
    s.lineOffset = 400;
    s.outputCaptionSuffix = " =";
    s.textBeforeOperatorOverlap = 60;
    s.operatorRaise = 15;
    s.operatorOverlap = 15;
    return s;
}

std::string equationsPrintHeading(const std::string &circuitFileName, bool displayTableMode, int tableDisplayNumber)
{
    std::string heading = "Equations logiques - " + circuitFileName;
    // Only in display-table mode does the display's number follow the file name, e.g. "Equations
    // logiques - x (Afficheur 2)".
    if (displayTableMode)
        heading += " (Afficheur " + std::to_string(tableDisplayNumber) + ")";
    return heading;
}

EquationsPrintPage equationsPrintPage(const std::vector<EquationLine> &lines, const std::string &circuitFileName,
                                      bool displayTableMode, int tableDisplayNumber, const MeasureText &measure)
{
    EquationsPrintPage page;
    page.heading = equationsPrintHeading(circuitFileName, displayTableMode, tableDisplayNumber);
    const TextFont pieces = equationFont();
    page.layout = layoutEquations(
        lines, [&](const std::string &text) { return measure(text, pieces).width; },
        equationsPrintStyle(static_cast<int>(lines.size())));
    // The window must take whichever is wider, the heading in its own font or the right end of the
    // longest equation row.
    const int widest = std::max(measure(page.heading, equationsPrintHeadingFont()).width, page.layout.equationsWidth);
    page.width = widest + kRightMargin;
    page.height = page.layout.equationLineTop + kBottomMargin;
    return page;
}

std::vector<EquationsPrintPage> equationsPrintPages(const std::vector<EquationLine> &lines,
                                                   const std::string &circuitFileName, bool displayTableMode,
                                                   int tableDisplayNumber, const MeasureText &measure,
                                                   int printableWidth, int printableHeight)
{
    const std::string heading = equationsPrintHeading(circuitFileName, displayTableMode, tableDisplayNumber);
    const TextFont pieces = equationFont();
    EquationStyle style = equationsPrintStyle(static_cast<int>(lines.size()));
    // Rows wrap kWrapMargin short of the printable width, but never closer than 1000 twips past
    // startX, so even a very narrow sheet leaves some room for text on each row.
    style.wrapWidth = std::max(style.startX + 1000, printableWidth - kWrapMargin);
    const EquationLayout whole = layoutEquations(
        lines, [&](const std::string &text) { return measure(text, pieces).width; }, style);

    // Rows 1 .. perPage on the first sheet, and as many on each next one.
    const int perPage = std::max(1, (printableHeight - kBottomMargin - style.lineOffset) / style.lineStep);
    // Rounds up: 50 rows at 23 per sheet need 3 sheets. No rows at all still gives one sheet,
    // which holds just the heading.
    const int pageCount = std::max(1, (whole.rowCount + perPage - 1) / perPage);
    std::vector<EquationsPrintPage> pages(static_cast<std::size_t>(pageCount));
    for (EquationsPrintPage &page : pages)
        page.heading = heading;
    for (const EquationItem &it : whole.items) {
        // The clamp keeps an item whose row lies outside 1..rowCount on the first or last sheet
        // instead of indexing past the vector.
        const int page = std::clamp((equationItemRow(it, style) - 1) / perPage, 0, pageCount - 1);
        EquationItem moved = it;
        // Row 24 with 23 rows per sheet goes to sheet 1 and moves up 23 x 600 twips, so it is
        // drawn where row 1 would be.
        moved.y -= page * perPage * style.lineStep;
        pages[static_cast<std::size_t>(page)].layout.items.push_back(moved);
    }
    const int headingWidth = measure(heading, equationsPrintHeadingFont()).width;
    for (int p = 0; p < pageCount; ++p) {
        EquationsPrintPage &page = pages[static_cast<std::size_t>(p)];
        // The last sheet holds what is left over, e.g. 50 - 2 x 23 = 4 rows; earlier sheets hold
        // perPage rows each.
        const int rows = std::min(perPage, whole.rowCount - p * perPage);
        page.layout.rowCount = std::max(0, rows);
        // At least one row's height, so a sheet with no rows still keeps room under the heading.
        page.layout.equationLineTop = style.lineStep * std::max(1, rows) + style.lineOffset;
        // Every sheet takes the width of the whole layout, so all sheets share one width even when
        // their own rows are shorter.
        page.layout.equationsWidth = whole.equationsWidth;
        page.width = std::max(headingWidth, page.layout.equationsWidth) + kRightMargin;
        page.height = page.layout.equationLineTop + kBottomMargin;
    }
    return pages;
}

}  // namespace gvl
