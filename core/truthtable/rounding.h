#pragma once
// Rounding of the pane geometry: the nearest integer, halves to the even one.

namespace gvl {

// Nearest integer to num / den (den > 0), halves to the even one.
inline int roundHalfEven(long num, long den)
{
    long q = num / den;
    long r = num % den;
    if (r < 0) {
        q -= 1;
        r += den;
    }
    if (2 * r > den || (2 * r == den && (q & 1) != 0))
        q += 1;
    return static_cast<int>(q);
}

}  // namespace gvl
