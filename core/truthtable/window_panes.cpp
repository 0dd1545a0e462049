/*
 * Computes where the truth-table window's two panes lie at a given client size, how large their
 * pictures are, and which scroll bars they need. Extra space over the smallest window goes to the
 * panes, with the width split when both are shown. placeBars settles which bars are needed, and
 * setTravel turns the hidden part of each picture into bar steps. The row helpers then map the
 * table's vertical bar value to the rows seen under the fixed headers.
 */
#include "truthtable/window_panes.h"

#include <algorithm>

namespace gvl {

namespace {

constexpr int kPictureMargin = 240;  // beyond the table's and the lines' ends

// Rounds up: 500 twips hidden with a 240-twip unit need 3 steps, and nothing hidden needs none.
int stepsFor(int hidden, int unit) { return hidden <= 0 ? 0 : (hidden + unit - 1) / unit; }

// Which bars a picture needs in a pane of `width` x `height`, each bar taking
// its thickness from the other direction.
void placeBars(PaneView &v, bool verticalAllowed, bool horizontalAllowed, int vThickness, int hThickness)
{
    bool vertical = false, horizontal = false;
    // Two passes are needed because a bar on one side narrows the view on the other: a horizontal
    // bar found in the first pass can make the vertical one needed in the second, and the second
    // pass rechecks each bar against the other's result.
    for (int pass = 0; pass < 2; ++pass) {
        vertical = verticalAllowed && v.contentHeight > v.height - (horizontal ? hThickness : 0);
        horizontal = horizontalAllowed && v.contentWidth > v.width - (vertical ? vThickness : 0);
    }
    v.vertical.shown = vertical;
    v.horizontal.shown = horizontal;
    v.cornerShown = vertical && horizontal;
}

void setTravel(PaneBar &bar, int content, int view, int unit)
{
    bar.unit = std::max(1, unit);
    // A shown bar always gets a maximum of at least 1; a hidden one gets 0.
    bar.maximum = bar.shown ? std::max(1, stepsFor(content - view, bar.unit)) : 0;
    bar.pageStep = std::max(1, view / bar.unit);
}

}  // namespace

ExtraSpace extraSpace(int clientWidth, int clientHeight)
{
    return {std::max(0, clientWidth - kTableWindowClientWidth), std::max(0, clientHeight - kTableWindowClientHeight)};
}

PaneView tablePaneView(const TableLayout &l, bool equationsPaneShown, ExtraSpace extra)
{
    const TablePaneGeometry g = tablePaneGeometry(l, equationsPaneShown);
    // With both panes shown, the table pane takes half the extra width, rounded down;
    // equationsPaneView gives the rest, including any odd twip, to the equations pane.
    const int dx = equationsPaneShown ? extra.width / 2 : extra.width;
    PaneView v;
    v.left = kTablePaneLeft;
    v.top = kTablePaneTop;
    v.width = g.paneWidth + dx;
    v.height = kTablePaneHeight + extra.height;
    // A table centred in the wide pane stays centred.
    v.pictureLeft = g.pictureLeft + (equationsPaneShown || g.pictureLeft == 0 ? 0 : dx / 2);
    v.pictureTop = g.pictureTop;
    v.contentWidth = v.pictureLeft + l.tableRight + kPictureMargin;
    v.contentHeight = v.pictureTop + l.tableBottom + kPictureMargin;
    placeBars(v, g.vBarShown, g.hBarShown, kPaneBarThickness, kPaneBarThickness);

    // The view stops at the vertical bar's left edge when that bar shows, and the bar moves right
    // by the same dx as the pane widens.
    v.viewWidth = v.vertical.shown ? g.vBarLeft + dx : v.width;
    v.viewHeight = v.height - (v.horizontal.shown ? kPaneBarThickness : 0);
    v.vertical.left = g.vBarLeft + dx;
    v.vertical.length = v.viewHeight;
    v.horizontal.top = v.height - kPaneBarThickness;
    v.horizontal.length = v.viewWidth;
    setTravel(v.vertical, v.contentHeight, v.viewHeight, l.rowHeight);
    setTravel(v.horizontal, v.contentWidth, v.viewWidth, l.columnWidth);
    // fixedTop is the bottom of the headers in pane coordinates; only the view below it holds
    // scrolling rows, which is why the page step and the row helpers measure from it.
    v.fixedTop = v.pictureTop + l.tableTop + l.headerHeight;
    // A page is the rows seen under the headers.
    if (l.rowHeight > 0)
        v.vertical.pageStep = std::max(1, (v.viewHeight - v.fixedTop) / l.rowHeight);
    return v;
}

RowSpan tableRowsShown(const PaneView &v, const TableLayout &l, int value)
{
    // An empty layout gives the default span, first 0 and last -1, which contains no row.
    if (l.rowHeight <= 0 || l.rowCount <= 0)
        return {};
    const int first = v.vertical.shown ? value : 0;
    const int room = (v.viewHeight - v.fixedTop) / l.rowHeight;
    // Without a vertical bar the rows start at 0, whatever value is passed. At least one row
    // always counts as shown: with 200 twips of room and 240-twip rows, first and last are both
    // the value.
    return {first, std::min(l.rowCount - 1, first + std::max(1, room) - 1)};
}

int tableValueShowingRow(const PaneView &v, const TableLayout &l, int value, int row)
{
    if (!v.vertical.shown || l.rowHeight <= 0)
        return 0;
    const int room = std::max(1, (v.viewHeight - v.fixedTop) / l.rowHeight);
    // Moves as little as it must: with room for 10 rows and value 5 (rows 5..14 shown), row 3
    // gives value 3, row 20 gives 11, and row 8 keeps 5. The result is then clamped to the bar's
    // range.
    if (row < value)
        value = row;
    else if (row > value + room - 1)
        value = row - room + 1;
    return std::clamp(value, 0, v.vertical.maximum);
}

PaneView equationsPaneView(const EquationLayout &e, int lineStep, bool tablePaneShown, ExtraSpace extra)
{
    const EquationsPaneGeometry g = equationsPaneGeometry(e.equationLineTop, e.equationsWidth, tablePaneShown);
    // The equations pane moves right by the table pane's share of the extra width and widens by
    // the rest.
    const int shift = tablePaneShown ? extra.width / 2 : 0;
    const int dx = extra.width - shift;
    PaneView v;
    v.left = g.paneLeft + shift;
    v.top = kEquationsPaneTop;
    v.width = g.paneWidth + dx;
    v.height = kEquationsPaneHeight + extra.height;
    v.pictureLeft = g.pictureLeft;
    v.pictureTop = 0;
    v.titleLeft = g.titleLeft + (tablePaneShown ? dx / 2 : extra.width / 2);
    v.contentWidth = v.pictureLeft + e.equationsWidth + kPictureMargin;
    v.contentHeight = e.equationLineTop + lineStep;
    // The bars stop short of the pane's bottom and right side as they always did.
    const int vBarLeft = (tablePaneShown ? 3495 : 11400) + dx;
    const int bottom = 7830 + extra.height;
    // The pane is first made at least wide enough to hold the vertical bar. It is then cut to the
    // bar's right edge and to that bottom only while placeBars decides, and its size is put back
    // afterwards, so the bars are judged by the area they bound.
    v.width = std::max(v.width, vBarLeft + kEquationsVBarThickness);
    const int fullWidth = v.width;
    v.width = vBarLeft + kEquationsVBarThickness;
    v.height = bottom;
    placeBars(v, true, true, kEquationsVBarThickness, kPaneBarThickness);
    v.width = fullWidth;
    v.height = kEquationsPaneHeight + extra.height;

    // With no vertical bar, that bar's thickness is given back to the view.
    v.viewWidth = v.vertical.shown ? vBarLeft : vBarLeft + kEquationsVBarThickness;
    v.viewHeight = bottom - (v.horizontal.shown ? kPaneBarThickness : 0);
    v.vertical.left = vBarLeft;
    v.vertical.length = v.viewHeight;
    v.horizontal.top = bottom - kPaneBarThickness;
    v.horizontal.length = v.viewWidth;
    setTravel(v.vertical, v.contentHeight, v.viewHeight, lineStep);
    setTravel(v.horizontal, v.contentWidth, v.viewWidth, kEquationsHStep);
    return v;
}

}  // namespace gvl
