#pragma once
// The panes of the truth-table window at any size. At its smallest (the
// size it was drawn for) the panes lie as tablePaneGeometry and
// equationsPaneGeometry place them; a larger window gives the extra height
// to both panes and shares the extra width between them (all of it to the
// one pane shown). A scroll bar shows when its picture is larger than what
// the pane leaves in view, and moves by whole steps: a row of the table, a
// row of the equations, a column of the table, a few characters of an
// equation. Twips.

#include "truthtable/equation_layout.h"
#include "truthtable/table_layout.h"

namespace gvl {

// The smallest client area of the window: the two panes side by side.
inline constexpr int kTableWindowClientWidth = 11940;
inline constexpr int kTableWindowClientHeight = 8110;
inline constexpr int kPaneBarThickness = 240;
inline constexpr int kEquationsVBarThickness = 255;
inline constexpr int kEquationsHStep = 150;  // twips per step of DeféquaH

struct PaneBar {
    bool shown = false;
    int left = 0;
    int top = 0;
    int length = 0;    // width of a horizontal bar, height of a vertical one
    int maximum = 0;   // values 0 .. maximum
    int pageStep = 1;  // what a click beside the handle moves
    int unit = 1;      // twips per value: the picture moves by value x unit
    bool operator==(const PaneBar &) const = default;
};

struct PaneView {
    int left = 0, top = 0, width = 0, height = 0;  // the pane in the window's client area
    int pictureLeft = 0, pictureTop = 0;            // the picture at values 0
    int viewWidth = 0, viewHeight = 0;              // what the bars leave of the pane, from its top left
    int contentWidth = 0, contentHeight = 0;        // the picture, its margins included
    int titleLeft = 0;                              // equations: Titrequa in the picture
    // The table's headers (with the margin above them) stay in place, from
    // the pane's top down to here, while its rows scroll under them.
    int fixedTop = 0;
    PaneBar vertical;
    PaneBar horizontal;
    bool cornerShown = false;  // cache / Cache2
    bool operator==(const PaneView &) const = default;
};

// The extra width and height of a client area over the smallest one.
struct ExtraSpace {
    int width = 0;
    int height = 0;
};
ExtraSpace extraSpace(int clientWidth, int clientHeight);

PaneView tablePaneView(const TableLayout &layout, bool equationsPaneShown, ExtraSpace extra);
// The vertical bar's value, moved from `value` as little as it must, that
// shows row `row` (0 from the top) whole under the headers.
int tableValueShowingRow(const PaneView &view, const TableLayout &layout, int value, int row);
// The rows (0 from the top) shown whole under the headers at a value.
struct RowSpan {
    int first = 0;
    int last = -1;
    bool contains(int row) const { return row >= first && row <= last; }
};
RowSpan tableRowsShown(const PaneView &view, const TableLayout &layout, int value);
PaneView equationsPaneView(const EquationLayout &layout, int lineStep, bool tablePaneShown, ExtraSpace extra);

}  // namespace gvl
