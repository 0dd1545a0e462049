#pragma once
// Footprints of the packaged parts: the four gate chips, the three adders and
// the BCD decoder. Each package has one column of input pins on its left (the
// anchor is the top one), one column of output pins on its right and a body
// between them. One table row per kind; the placing and removal routines, the
// placement rules, the checks, the engine and the rebuild of a file read
// nothing else.

#include <algorithm>
#include <vector>

#include "board/board_view.h"
#include "board/circuit.h"

namespace gvl {

// The sides by which a wire may leave an output pin. Always to the right;
// up and down from every output of the gate chips and the 1-bit adder, whose
// outputs stand apart; only up from the top output and down from the bottom
// one of the decoder and the 2- and 4-bit adders, whose outputs stand in a
// column.
enum class OutputSides { RightUpDown, OuterEndsOnly };

struct PackageFootprint {
    Kind kind;
    int picture;                    // picture of the part's image
    Layer33 Circuit::*indexGrid;    // control index at every input pin
    int inputCount;                 // input pins at rows r0 .. r0 + inputCount - 1, column c0
    std::vector<int> outputRows;    // row offsets of the output pins, top to bottom
    int outputColumn;               // column offset of the output pins
    OutputSides outputSides;
    int bodyTop, bodyBottom;        // row offsets of the body, columns c0 + 1 .. c0 + outputColumn - 1
    int imageLeft, imageTop;        // image corner from the anchor's centre
    bool hasMarker;                 // the decoder's round marker Rond

    // One lead per pin.
    int leadCount() const { return inputCount + static_cast<int>(outputRows.size()); }

    // The lowest row offset a pin or the body reaches: a part fits on the
    // board when its anchor's row is below kRows - bottomRow().
    int bottomRow() const { return std::max({inputCount - 1, outputRows.back(), bodyBottom}); }

    // Whether a wire may leave output pin `k` (0 the top one) upward, downward.
    bool outputOpensUp(int k) const { return outputSides == OutputSides::RightUpDown || k == 0; }
    bool outputOpensDown(int k) const
    {
        return outputSides == OutputSides::RightUpDown || k + 1 == static_cast<int>(outputRows.size());
    }
};

// The footprint of a packaged kind, or null for any other kind.
const PackageFootprint *packageFootprint(Kind kind);
inline bool isPackageKind(Kind kind) { return packageFootprint(kind) != nullptr; }

// Calls visit(c, r) for every body hole of a package anchored at (c0, r0):
// the columns between its two pin columns, rows bodyTop..bodyBottom.
template <class F>
void forEachPackageBodyHole(const PackageFootprint &f, int c0, int r0, F &&visit)
{
    for (int c = c0 + 1; c < c0 + f.outputColumn; ++c)
        for (int r = r0 + f.bodyTop; r <= r0 + f.bodyBottom; ++r)
            visit(c, r);
}

// The round marker of a decoder: picture and position from the anchor's centre.
inline constexpr int kDecoderMarkerPicture = 20;
inline constexpr int kDecoderMarkerLeft = 60;
inline constexpr int kDecoderMarkerTop = -20;

}  // namespace gvl
