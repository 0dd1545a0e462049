/*
 * Turns a scroll-bar value into the moved start and length of a picture. The start moves back by
 * value × range / 100. The length grows from a fixed base by the same amount, or by half of it for
 * the table's horizontal bar.
 */
#include "truthtable/scrolling.h"

#include "truthtable/rounding.h"

namespace gvl {

namespace {

// v / 100 x range, and the same with another divisor.
int part(int value, int range, int per) { return roundHalfEven(static_cast<long>(value) * range, per); }

}  // namespace

ScrolledSpan tableHScroll(int tableHScrollRange, int value)
{
    // For example, with a range of 400 at value 50, the start is -200 and the width is 9500 + 100
    // = 9600.
    return {-part(value, tableHScrollRange, 100), 9500 + part(value, tableHScrollRange, 200)};
}

ScrolledSpan tableVScroll(int tableVScrollRange, int value)
{
    return {-part(value, tableVScrollRange, 100), 8000 + part(value, tableVScrollRange, 100)};
}

ScrolledSpan equationsVScroll(int equationsVScrollRange, int value)
{
    return {-part(value, equationsVScrollRange, 100), 8000 + part(value, equationsVScrollRange, 100)};
}

ScrolledSpan equationsHScroll(int equationsWidth, int value)
{
    return {-part(value, equationsWidth, 100), 3795 + part(value, equationsWidth, 100)};
}

}  // namespace gvl
