#pragma once
// How the scrolling pictures of the truth-table window move with their
// scroll bars (values 0..100): the table picture Table under DefH and DefV,
// the equations picture fenéqua under DeféquaV and DeféquaH. Twips.

namespace gvl {

// A moved picture: its left (or top) and its width (or height).
struct ScrolledSpan {
    int start = 0;
    int length = 0;
    bool operator==(const ScrolledSpan &) const = default;
};

// Table at DefH value v: left and width; at DefV value v: top and height.
ScrolledSpan tableHScroll(int tableHScrollRange, int value);
ScrolledSpan tableVScroll(int tableVScrollRange, int value);

// fenéqua at DeféquaV value v: top and height; at DeféquaH value v: left and width.
ScrolledSpan equationsVScroll(int equationsVScrollRange, int value);
ScrolledSpan equationsHScroll(int equationsWidth, int value);

}  // namespace gvl
