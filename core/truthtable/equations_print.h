#pragma once
// The printed page of logic equations: the off-screen window ImpEqua with
// its heading and the equation lines laid out as in the equations pane, with
// the printer's offsets. All places in twips from the window's top left; the
// window is printed at its own size in the page's top left corner.

#include <string>
#include <vector>

#include "truthtable/equation_layout.h"

namespace gvl {

// The heading titre: "Courier New" 14.25 points, bold, underlined, at (100, 200).
TextFont equationsPrintHeadingFont();
inline constexpr int kEquationsPrintHeadingLeft = 100;
inline constexpr int kEquationsPrintHeadingTop = 200;

// The offsets of the printed lines: lines start at x = 200 and
// top = i x step + 400, the step 550 twips with more than 14 lines and 600
// otherwise; captions end in " ="; a text piece before an operator advances
// by its width - 60; the picture sits 15 twips above the line and advances by
// its width - 15.
EquationStyle equationsPrintStyle(int lineCount);

std::string equationsPrintHeading(const std::string &circuitFileName, bool displayTableMode, int tableDisplayNumber);

struct EquationsPrintPage {
    std::string heading;
    EquationLayout layout;
    int width = 0;   // the widest extent (the heading's width or a line's right end) + 1000
    int height = 0;  // the last line's top + 500
};

// Lays out the page; `measure` gives text sizes in twips (the heading in its
// font, the pieces in equationFont()).
EquationsPrintPage equationsPrintPage(const std::vector<EquationLine> &lines, const std::string &circuitFileName,
                                      bool displayTableMode, int tableDisplayNumber, const MeasureText &measure);

// The same lines on sheets whose printable area is printableWidth x
// printableHeight twips, at their own size whatever their length: a line
// longer than the sheet is wide goes on over the following rows (indented),
// and rows that do not fit a sheet go on the next one, under the heading
// again. Each page's items are in its own coordinates.
std::vector<EquationsPrintPage> equationsPrintPages(const std::vector<EquationLine> &lines,
                                                   const std::string &circuitFileName, bool displayTableMode,
                                                   int tableDisplayNumber, const MeasureText &measure,
                                                   int printableWidth, int printableHeight);

}  // namespace gvl
