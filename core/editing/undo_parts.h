#pragma once
// What erase and undo need to know about a part of any kind: its tool code,
// the leads it draws, whether it is on the board and where its anchor is,
// and which part a clicked image shows.

#include <optional>

#include "board/board_view.h"
#include "board/circuit.h"

namespace gvl {

// Tool code of a kind, also its code in the undo record: 1 gate, 2 LED,
// 3 wire, 5 display, 6 decoder, 7 2-bit adder, 8 4-bit adder, 9 Vcc,
// 10 ground, 11..14 the four chips, 50 1-bit adder.
int toolCodeOf(Kind kind);

// Leads one part of a kind draws (a gate by its type): what undo of its
// placement gives back.
int leadsOfKind(Kind kind, int gateType);

// The anchor of part `index` of a kind while that part is on the board (for
// a wire, its first hole); nothing when no such part is there.
std::optional<Hole> anchorOnBoard(const Circuit &circuit, Kind kind, int index);

struct PartRef {
    Kind kind;
    int index;
    bool operator==(const PartRef &) const = default;
};

// The part an image of the board shows: a segment image gives its display,
// a decoder's round marker its decoder. Nothing for images that are not parts.
std::optional<PartRef> partOfImage(ImageKind image, int index);

// Removes the pictures of a part: its image, and a decoder's marker, or a
// display's frame, segments, marker and label.
void removePartPictures(Circuit &circuit, Kind kind, int index);

}  // namespace gvl
