#pragma once
// Footprints of the packaged parts: the four gate chips, the three adders and
// the BCD decoder. Each package has one column of input pins on its left (the
// anchor is the top one), one column of output pins on its right and a body
// between them. One table row per kind; the generic place and remove routines
// read nothing else.

#include <vector>

#include "board/board_view.h"
#include "board/circuit.h"

namespace gvl {

struct PackageFootprint {
    Kind kind;
    int toolCode;                   // tool and undo code of the kind
    int picture;                    // picture of the part's image
    Layer33 Circuit::*indexGrid;    // control index at every input pin
    int inputCount;                 // input pins at rows r0 .. r0 + inputCount - 1, column c0
    std::vector<int> outputRows;    // row offsets of the output pins, top to bottom
    int outputColumn;               // column offset of the output pins
    int bodyTop, bodyBottom;        // row offsets of the body, columns c0 + 1 .. c0 + outputColumn - 1
    int imageLeft, imageTop;        // image corner from the anchor's centre
    bool hasMarker;                 // the decoder's round marker Rond

    // One lead per pin.
    int leadCount() const { return inputCount + static_cast<int>(outputRows.size()); }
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
