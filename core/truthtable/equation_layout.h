#pragma once
// Layout of the logic equations: each expression text becomes a line of
// plain text pieces, operator pictures for "@" (circled plus) and "¤"
// (circled dot) and bars over negated groups "-[ ... ]". The result is a
// list of drawing items in the coordinates of the equations picture
// (fenéqua), in twips, in the order the pieces are created (later ones in
// front).

#include <string>
#include <vector>

#include "truthtable/text_measure.h"

namespace gvl {

// One line to lay out: the output's name (or the segment letter) and the
// expression found at its hole.
struct EquationLine {
    std::string name;
    std::string expression;
    bool segment = false;  // a display's segment: caption "a =" in the pane and on the printed page
    bool light = false;    // drawn in the lighter colour (a minimal sum under its equation)
};

// Offsets of a layout. The defaults are those of the equations pane.
struct EquationStyle {
    int startX = 135;              // equationX at the start of a line
    int lineStep = 600;            // top of line i = lineStep x i + lineOffset
    int lineOffset = 800;
    std::string outputCaptionSuffix = " = ";
    std::string segmentCaptionSuffix = " =";  // "a =" .. "g ="
    int textBeforeOperatorOverlap = 50;  // a piece before an operator advances by its width minus this
    int operatorRaise = 0;               // the operator picture sits this much above the line's top
    int operatorOverlap = 25;            // the picture advances by its width minus this
    int operatorWidth = 255;             // Opérateur pictures are 255 x 255
    // A line whose right end would pass wrapWidth goes on over the following
    // rows, each starting wrapIndent right of startX; the lines after it move
    // down by as many rows. 0: lines are never wrapped.
    int wrapWidth = 0;
    int wrapIndent = 400;
};

// After the name of a minimal sum (a light line) in its caption: "S0 simplifiée = ".
inline constexpr const char *kSimplifiedMark = " simplifiée";

// The labels use "MS Sans Serif" 9.75 points bold.
TextFont equationFont();

// What follows the name in a line's caption: the style's (" = " in the pane
// and " =" on the printed page for an output, " =" in both for a display's
// segment); a minimal sum's line has " = " everywhere.
std::string equationCaptionSuffix(const EquationLine &line, const EquationStyle &style);

enum class EquationItemKind {
    Caption,   // Textsor: "S0 = "
    Text,      // textequa: a plain text piece
    Operator,  // Opérateur: picture 1 (exclusive OR) or 2 (exclusive NOR)
    Bar,       // Barre: a negation bar from (x, y) to (x2, y)
};

inline constexpr int kExclusiveOrPicture = 1;
inline constexpr int kExclusiveNorPicture = 2;

struct EquationItem {
    EquationItemKind kind = EquationItemKind::Text;
    int line = 0;  // 1..m
    int x = 0;
    int y = 0;
    int x2 = 0;         // end of a bar
    std::string text;   // caption or text piece
    int picture = 0;    // operator picture
    bool light = false; // part of a line drawn in the lighter colour
    bool operator==(const EquationItem &) const = default;
};

struct EquationLayout {
    std::vector<EquationItem> items;
    int equationLineTop = 0;  // top of the last row
    int equationsWidth = 0;   // largest right end of a row
    // Rows drawn: one per line, more when lines are wrapped. Row r (from 1)
    // has its top at lineStep x r + lineOffset.
    int rowCount = 0;
};

// Adds a notice under the lines, in the lighter colour, its words over as
// many rows as `width` (twips from the rows' left) needs.
void appendEquationNotice(EquationLayout &layout, const std::string &notice, int width, const MeasureWidth &measure,
                          const EquationStyle &style = {});

// The row (from 1) an item of a layout made with `style` is drawn on.
int equationItemRow(const EquationItem &item, const EquationStyle &style);

// Lays out lines 1..m; `measure` gives the width of a text in equationFont().
EquationLayout layoutEquations(const std::vector<EquationLine> &lines, const MeasureWidth &measure,
                               const EquationStyle &style = {});

// The equations pane FondFenéqua beside the table (tablePaneShown) or
// alone across the window, with its scroll bars DeféquaV, DeféquaH and the
// corner square Cache2, for H = equationLineTop and W = equationsWidth.
struct EquationsPaneGeometry {
    int paneLeft = 8025;
    int paneWidth = 3795;
    int pictureLeft = 0;    // fenéqua
    int pictureWidth = 3795;
    int titleLeft = 225;    // Titrequa, top 240
    bool vBarShown = false;
    int vBarLeft = 0;
    int vBarHeight = 0;
    int equationsVScrollRange = 0;
    bool hBarShown = false;
    int hBarWidth = 0;
    bool cacheShown = false;  // Cache2
    bool operator==(const EquationsPaneGeometry &) const = default;
};

inline constexpr int kEquationsPaneTop = 120;
inline constexpr int kEquationsPaneHeight = 7870;
inline constexpr int kEquationsTitleTop = 240;

EquationsPaneGeometry equationsPaneGeometry(int equationLineTop, int equationsWidth, bool tablePaneShown);

}  // namespace gvl
