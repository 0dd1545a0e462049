#pragma once
// The decoder's table: for each code 0..15 which of the segments a..g light.
// The 6 has no top bar and the 9 no bottom bar; codes 10 to 14 are the
// symbols of the classic BCD decoders and 15 is blank.

#include <array>
#include <cstdint>

namespace gvl {

inline constexpr int kBlankCode = 15;

// segmentTable[code][segment - 1], segments 1..7 being a..g.
inline constexpr std::array<std::array<std::uint8_t, 7>, 16> segmentTable{{
    //a  b  c  d  e  f  g
    {{1, 1, 1, 1, 1, 1, 0}},  // 0
    {{0, 1, 1, 0, 0, 0, 0}},  // 1
    {{1, 1, 0, 1, 1, 0, 1}},  // 2
    {{1, 1, 1, 1, 0, 0, 1}},  // 3
    {{0, 1, 1, 0, 0, 1, 1}},  // 4
    {{1, 0, 1, 1, 0, 1, 1}},  // 5
    {{0, 0, 1, 1, 1, 1, 1}},  // 6
    {{1, 1, 1, 0, 0, 0, 0}},  // 7
    {{1, 1, 1, 1, 1, 1, 1}},  // 8
    {{1, 1, 1, 0, 0, 1, 1}},  // 9
    {{0, 0, 0, 1, 1, 0, 1}},  // 10
    {{0, 0, 1, 1, 0, 0, 1}},  // 11
    {{0, 1, 0, 0, 0, 1, 1}},  // 12
    {{1, 0, 0, 1, 0, 1, 1}},  // 13
    {{0, 0, 0, 1, 1, 1, 1}},  // 14
    {{0, 0, 0, 0, 0, 0, 0}},  // 15
}};

// 1 when segment 1..7 is lit for a code 0..15, else 0.
constexpr int segmentOn(int code, int segment)
{
    if (code < 0 || code > 15 || segment < 1 || segment > 7)
        return 0;
    return segmentTable[code][segment - 1];
}

}  // namespace gvl
