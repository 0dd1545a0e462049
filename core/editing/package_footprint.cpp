/*
 * Holds the one table of package footprints and an index over it by kind. footprints() builds the
 * eight rows once as a function-local static. packageFootprint builds, also once, an array of
 * kKindCount pointers into those rows, null for each kind without a row; both arrays being statics
 * keeps the pointers valid. Offsets are from the anchor, and only the decoder reaches above it, at
 * row -1.
 */
#include "editing/package_footprint.h"

#include <array>

namespace gvl {

namespace {

const std::array<PackageFootprint, 8> &footprints()
{
    // For example, ChipEt4 has inputs at rows 0..7 of the anchor column and outputs at rows 2 and
    // 5 six columns to the right. That gives a leadCount of 10 and a bottomRow of max(7, 5, 7) =
    // 7.
    static const std::array<PackageFootprint, 8> table{{
        {.kind = Kind::ChipEt3, .picture = 27, .indexGrid = &Circuit::chipEt3Grid, .inputCount = 9,
         .outputRows = {1, 4, 7}, .outputColumn = 7, .outputSides = OutputSides::RightUpDown,
         .bodyTop = 0, .bodyBottom = 8, .imageLeft = 110, .imageTop = -130, .hasMarker = false},
        {.kind = Kind::ChipOu3, .picture = 28, .indexGrid = &Circuit::chipOu3Grid, .inputCount = 9,
         .outputRows = {1, 4, 7}, .outputColumn = 7, .outputSides = OutputSides::RightUpDown,
         .bodyTop = 0, .bodyBottom = 8, .imageLeft = 110, .imageTop = -130, .hasMarker = false},
        {.kind = Kind::ChipEt4, .picture = 29, .indexGrid = &Circuit::chipEt4Grid, .inputCount = 8,
         .outputRows = {2, 5}, .outputColumn = 6, .outputSides = OutputSides::RightUpDown,
         .bodyTop = 0, .bodyBottom = 7, .imageLeft = 100, .imageTop = -130, .hasMarker = false},
        {.kind = Kind::ChipOu4, .picture = 30, .indexGrid = &Circuit::chipOu4Grid, .inputCount = 8,
         .outputRows = {2, 5}, .outputColumn = 6, .outputSides = OutputSides::RightUpDown,
         .bodyTop = 0, .bodyBottom = 7, .imageLeft = 100, .imageTop = -130, .hasMarker = false},
        {.kind = Kind::Adder1, .picture = 31, .indexGrid = &Circuit::adder1Grid, .inputCount = 3,
         .outputRows = {0, 2}, .outputColumn = 3, .outputSides = OutputSides::RightUpDown,
         .bodyTop = 0, .bodyBottom = 2, .imageLeft = 80, .imageTop = -100, .hasMarker = false},
        {.kind = Kind::Adder2, .picture = 21, .indexGrid = &Circuit::adder2Grid, .inputCount = 5,
         .outputRows = {1, 2, 3}, .outputColumn = 5, .outputSides = OutputSides::OuterEndsOnly,
         .bodyTop = 0, .bodyBottom = 4, .imageLeft = 110, .imageTop = -130, .hasMarker = false},
        {.kind = Kind::Adder4, .picture = 22, .indexGrid = &Circuit::adder4Grid, .inputCount = 9,
         .outputRows = {1, 2, 3, 4, 7}, .outputColumn = 7, .outputSides = OutputSides::OuterEndsOnly,
         .bodyTop = 0, .bodyBottom = 8, .imageLeft = 110, .imageTop = -130, .hasMarker = false},
        {.kind = Kind::Decoder, .picture = 19, .indexGrid = &Circuit::decoderGrid, .inputCount = 5,
         .outputRows = {-1, 0, 1, 2, 3, 4, 5}, .outputColumn = 6, .outputSides = OutputSides::OuterEndsOnly,
         .bodyTop = -1, .bodyBottom = 5, .imageLeft = 120, .imageTop = -310, .hasMarker = true},
    }};
    return table;
}

}  // namespace

const PackageFootprint *packageFootprint(Kind kind)
{
    // Looked up at many holes of a scan: one slot per kind, null for a kind
    // that is not a package.
    static const std::array<const PackageFootprint *, kKindCount> byKind = [] {
        // The array is value-initialised, so every slot starts null.
        std::array<const PackageFootprint *, kKindCount> slots{};
        // Each of the eight kinds appears in exactly one row, so no slot is written twice.
        for (const PackageFootprint &f : footprints())
            slots[static_cast<int>(f.kind)] = &f;
        return slots;
    }();
    const int k = static_cast<int>(kind);
    // A kind value outside 0..kKindCount-1 gives null instead of an out-of-range read.
    return k >= 0 && k < kKindCount ? byKind[k] : nullptr;
}

}  // namespace gvl
