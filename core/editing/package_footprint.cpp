#include "editing/package_footprint.h"

#include <array>

namespace gvl {

namespace {

const std::array<PackageFootprint, 8> &footprints()
{
    static const std::array<PackageFootprint, 8> table{{
        // kind           tool pic  index grid              in  outputs                  col body    image       marker
        {Kind::ChipEt3,   11,  27,  &Circuit::chipEt3Grid,  9,  {1, 4, 7},               7,  0, 8,   110, -130,  false},
        {Kind::ChipOu3,   12,  28,  &Circuit::chipOu3Grid,  9,  {1, 4, 7},               7,  0, 8,   110, -130,  false},
        {Kind::ChipEt4,   13,  29,  &Circuit::chipEt4Grid,  8,  {2, 5},                  6,  0, 7,   100, -130,  false},
        {Kind::ChipOu4,   14,  30,  &Circuit::chipOu4Grid,  8,  {2, 5},                  6,  0, 7,   100, -130,  false},
        {Kind::Adder1,    50,  31,  &Circuit::adder1Grid,   3,  {0, 2},                  3,  0, 2,   80,  -100,  false},
        {Kind::Adder2,    7,   21,  &Circuit::adder2Grid,   5,  {1, 2, 3},               5,  0, 4,   110, -130,  false},
        {Kind::Adder4,    8,   22,  &Circuit::adder4Grid,   9,  {1, 2, 3, 4, 7},         7,  0, 8,   110, -130,  false},
        {Kind::Decoder,   6,   19,  &Circuit::decoderGrid,  5,  {-1, 0, 1, 2, 3, 4, 5},  6,  -1, 5,  120, -310,  true},
    }};
    return table;
}

}  // namespace

const PackageFootprint *packageFootprint(Kind kind)
{
    for (const PackageFootprint &f : footprints())
        if (f.kind == kind)
            return &f;
    return nullptr;
}

}  // namespace gvl
