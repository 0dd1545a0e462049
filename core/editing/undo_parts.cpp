/*
 * Dispatches the per-kind work that erase and undo need. Simple kinds have their own index layers
 * and their own placing and removal routines; every other kind goes through its package footprint,
 * whose indexGrid is a pointer to a Circuit member function. A part counts as on the board only
 * while the layer at its stored anchor still holds its index; wires are confirmed instead through
 * the start layer of their direction and their wire record.
 */
#include "editing/undo_parts.h"

#include "editing/display_parts.h"
#include "editing/package_footprint.h"
#include "editing/package_parts.h"
#include "editing/simple_footprints.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"

namespace gvl {

namespace {

// Matches the two leads createWire adds, green at the first hole and red at the last.
constexpr int kWireLeads = 2;

// The control index that the anchor layer of a kind holds at a hole.
int indexAtAnchor(const Circuit &circuit, Kind kind, Hole h)
{
    switch (kind) {
    case Kind::Gate: return circuit.gateIndexGrid(h.col, h.row);
    case Kind::Led: return circuit.ledGrid(h.col, h.row);
    case Kind::Vcc: return circuit.vccGrid(h.col, h.row);
    case Kind::Ground: return circuit.groundGrid(h.col, h.row);
    case Kind::Display: return circuit.displayGrid(h.col, h.row);
    case Kind::Wire: return 0;
    default: break;
    }
    const PackageFootprint *f = packageFootprint(kind);
    // A kind with no footprint gives 0, which no part index equals.
    return f ? (circuit.*(f->indexGrid))(h.col, h.row) : 0;
}

}  // namespace

int leadsOfKind(Kind kind, int gateType)
{
    // Simple kinds count the pins of their footprint; a gate's count depends on its type.
    switch (kind) {
    case Kind::Gate: return leadCountOfGate(gateType);
    case Kind::Led: return static_cast<int>(ledFootprint().pins.size());
    case Kind::Vcc: return static_cast<int>(vccFootprint().pins.size());
    case Kind::Ground: return static_cast<int>(groundFootprint().pins.size());
    case Kind::Wire: return kWireLeads;
    case Kind::Display: return kDisplayLeads;
    default: break;
    }
    const PackageFootprint *f = packageFootprint(kind);
    return f ? f->leadCount() : 0;
}

std::optional<Hole> anchorOnBoard(const Circuit &circuit, Kind kind, int index)
{
    // Index 0 or below is never a part.
    if (index <= 0)
        return std::nullopt;
    if (kind == Kind::Wire) {
        const WireRecord *w = circuit.findWire(index);
        if (!w)
            return std::nullopt;
        // The wire needs a direction, and the start layer of that direction must still hold its
        // index at its first hole.
        if (!w->direction || circuit.wireStartLayer(*w->direction)(w->first.col, w->first.row) != index)
            return std::nullopt;
        return w->first;
    }
    // Checked before the anchor array is indexed.
    if (index > kMaxPartIndex)
        return std::nullopt;
    const Hole anchor = circuit.kind(kind).anchor[index];
    // The stored anchor outlives the part, so the layer is read back: e.g. LED 3 anchored at (5,7)
    // is on the board only while ledGrid(5,7) is 3.
    if (indexAtAnchor(circuit, kind, anchor) != index)
        return std::nullopt;
    return anchor;
}

std::optional<PartRef> partOfImage(ImageKind image, int index)
{
    // Segment images go eight to a display: segment 19 gives display 2.
    if (image == ImageKind::Segment)
        return PartRef{Kind::Display, index / 8};
    if (image == ImageKind::Rond)
        return PartRef{Kind::Decoder, index};
    // Otherwise the first kind whose image kind matches, with the same index.
    for (int k = 0; k < kKindCount; ++k)
        if (imageKindOf(static_cast<Kind>(k)) == image)
            return PartRef{static_cast<Kind>(k), index};
    return std::nullopt;
}

int partIndexAt(const Circuit &circuit, Kind kind, Hole anchor, Hole wireLast)
{
    // Holes off the board hold no part.
    if (anchor.col < 0 || anchor.col >= kColumns || anchor.row < 0 || anchor.row >= kRows)
        return 0;
    if (kind != Kind::Wire)
        return indexAtAnchor(circuit, kind, anchor);
    const std::optional<Direction> d = wireDirectionOf(anchor, wireLast);
    if (!d)
        return 0;
    // The direction picks the start layer, and the wire record's last hole must match too, so a
    // query with another last hole on the same line gives 0.
    const int index = circuit.wireStartLayer(*d)(anchor.col, anchor.row);
    const WireRecord *w = index > 0 ? circuit.findWire(index) : nullptr;
    return w && w->last == wireLast ? index : 0;
}

int placePartAt(Circuit &circuit, const PartPlace &p, bool namesShown)
{
    const int c = p.anchor.col;
    const int r = p.anchor.row;
    switch (p.kind) {
    case Kind::Gate: return placeGate(circuit, c, r, p.gateType);
    case Kind::Led: return placeLed(circuit, c, r);
    case Kind::Vcc: return placeVcc(circuit, c, r);
    case Kind::Ground: return placeGround(circuit, c, r);
    case Kind::Wire: return createWire(circuit, c, r, p.wireLast.col, p.wireLast.row);
    case Kind::Display: return placeDisplay(circuit, c, r, namesShown);
    // Every kind not named above is taken as a package.
    default: return placePackage(circuit, p.kind, c, r);
    }
}

void removePartAt(Circuit &circuit, const PartPlace &p)
{
    const int c = p.anchor.col;
    const int r = p.anchor.row;
    switch (p.kind) {
    case Kind::Gate: removeGate(circuit, c, r, p.gateType); break;
    case Kind::Led: removeLed(circuit, c, r); break;
    case Kind::Vcc: removeVcc(circuit, c, r); break;
    case Kind::Ground: removeGround(circuit, c, r); break;
    case Kind::Wire: removeWire(circuit, c, r, p.wireLast.col, p.wireLast.row); break;
    case Kind::Display: removeDisplay(circuit, c, r); break;
    default: removePackage(circuit, p.kind, c, r); break;
    }
}

void removePartPictures(Circuit &circuit, Kind kind, int index)
{
    if (kind == Kind::Display) {
        removeDisplayImages(circuit, index);
        return;
    }
    circuit.view().imageRemoved(imageKindOf(kind), index);
    // A decoder has a second picture, the round marker, under the same index.
    if (kind == Kind::Decoder)
        circuit.view().imageRemoved(ImageKind::Rond, index);
}

}  // namespace gvl
