#include "truthtable/equations_print.h"

#include <algorithm>

namespace gvl {

namespace {

constexpr int kManyLines = 14;  // more lines than this use the short step
constexpr int kShortStep = 550;
constexpr int kLongStep = 600;
constexpr int kRightMargin = 1000;
constexpr int kBottomMargin = 500;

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
    const int widest = std::max(measure(page.heading, equationsPrintHeadingFont()).width, page.layout.equationsWidth);
    page.width = widest + kRightMargin;
    page.height = page.layout.equationLineTop + kBottomMargin;
    return page;
}

}  // namespace gvl
