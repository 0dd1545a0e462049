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

// The control index of the part of a kind anchored at a hole (a wire: the
// wire drawn from `anchor` to `wireLast`); 0 when none is there.
int partIndexAt(const Circuit &circuit, Kind kind, Hole anchor, Hole wireLast = {});

// Where a part sits, enough to place it again: its kind, its anchor (a
// wire's first hole), a gate's type and a wire's last hole.
struct PartPlace {
    Kind kind = Kind::Gate;
    Hole anchor;
    int gateType = 0;
    Hole wireLast;
    bool operator==(const PartPlace &) const = default;
};

// Runs the placing routine of a kind at its place (a display takes the next
// number); returns the new control index, 0 when the circuit has no room.
int placePartAt(Circuit &circuit, const PartPlace &place, bool namesShown = true);
// Runs the removal routine of the part at a place (its pictures stay: see
// removePartPictures).
void removePartAt(Circuit &circuit, const PartPlace &place);

// Removes the pictures of a part: its image, and a decoder's marker, or a
// display's frame, segments, marker and label.
void removePartPictures(Circuit &circuit, Kind kind, int index);

}  // namespace gvl
