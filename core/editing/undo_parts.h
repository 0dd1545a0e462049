#pragma once
// What erase and undo need to know about a part of any kind: the leads it
// draws, whether it is on the board and where its anchor is, and which part
// a clicked image shows. (Its tool code is in editing/tool_codes.h.)

#include <optional>

#include "board/board_view.h"
#include "board/circuit.h"
#include "editing/tool_codes.h"

namespace gvl {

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
