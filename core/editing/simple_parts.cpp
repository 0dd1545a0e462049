/*
 * Places and removes the simple kinds by walking their footprint data. placePart claims a control
 * index, reports the image, writes pin and body holes and pin layers, then draws the leads.
 * removePart clears the same holes and layers and deletes the leads. The public routines only
 * choose the footprint; gates also record their type in gateTypeOf, and grounds rerun
 * findOutputsAgain after a change.
 */
#include "editing/simple_parts.h"

#include "board/palette.h"
#include "editing/edit_state.h"
#include "editing/output_refresh.h"
#include "editing/simple_footprints.h"

namespace gvl {

namespace {

int placePart(Circuit &k, const Footprint &fp, int c, int r, int type)
{
    // The room check comes before any write, so a full kind returns 0 with the circuit unchanged.
    if (!k.roomFor(fp.kind, static_cast<int>(fp.pins.size())))
        return 0;

    KindState &state = k.kind(fp.kind);
    // count drops on removal but serial only grows, so indexes are not reused. After parts 1 and 2
    // and the removal of 1, the next part gets 3.
    ++state.count;
    const int index = ++state.serial;
    state.anchor[index] = {c, r};

    // The image offset is measured from the anchor hole's centre. An LED whose centre is (x, y)
    // gets its image top-left at (x+110, y-150).
    const Point centre = holeCentre(c, r);
    k.view().imageCreated(imageKindOf(fp.kind), index, fp.picture,
                          {centre.x + fp.imageDx, centre.y + fp.imageDy, 0, 0, fp.stacking});

    // Each pin hole becomes a connection, and each write stores the type or the index per
    // PinValue. LED, Vcc and ground pass type 0 but write only Index.
    for (const FootprintPin &pin : fp.pins) {
        k.holeState.set(c + pin.dc, r + pin.dr, kHoleConnection);
        for (const PinWrite &w : pin.writes)
            setLayerCell(k, w.layer, c + pin.dc, r + pin.dr, w.value == PinValue::Type ? type : index);
    }
    for (const BodyBlock &b : fp.body)
        for (int i = c + b.dc0; i <= c + b.dc1; ++i)
            for (int j = r + b.dr0; j <= r + b.dr1; ++j)
                k.holeState.set(i, j, b.code);
    // Leads are drawn only after every hole and layer is set, in pin order.
    for (const FootprintPin &pin : fp.pins)
        k.addLead(c + pin.dc, r + pin.dr, pin.lead, kBlack);
    return index;
}

// Another connection still arrives at a pin hole: a lead in any direction
// but the part's own, or an input.
bool otherConnectionAt(const Circuit &k, int c, int r, Direction own)
{
    // The pin's own lead is skipped because it is about to be deleted with the part.
    for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right})
        if (d != own && k.leadLayer(d)(c, r) != 0)
            return true;
    return k.inputPinGrid(c, r) != 0;
}

bool removePart(Circuit &k, const Footprint &fp, int c, int r)
{
    // The anchor layer holds the index while the part is there. Zero here means no part of this
    // kind is anchored, so nothing changes.
    if (layerCell(k, fp.anchorLayer, c, r) <= 0)
        return false;

    --k.kind(fp.kind).count;
    // Only pin holes with no other lead or input stay free. A hole that another wire also reaches
    // stays a connection.
    for (const FootprintPin &pin : fp.pins)
        if (!otherConnectionAt(k, c + pin.dc, r + pin.dr, pin.lead))
            k.holeState.set(c + pin.dc, r + pin.dr, kHoleEmpty);
    for (const BodyBlock &b : fp.body)
        for (int i = c + b.dc0; i <= c + b.dc1; ++i)
            for (int j = r + b.dr0; j <= r + b.dr1; ++j)
                k.holeState.set(i, j, kHoleEmpty);
    for (const FootprintPin &pin : fp.pins)
        for (const PinWrite &w : pin.writes)
            setLayerCell(k, w.layer, c + pin.dc, r + pin.dr, 0);
    for (const FootprintPin &pin : fp.pins)
        k.removeLeadAt(c + pin.dc, r + pin.dr, pin.lead);
    k.modified = true;
    return true;
}

}  // namespace

int placeGate(Circuit &k, int c, int r, int type)
{
    const Footprint *fp = gateFootprint(type);
    if (!fp)
        return 0;
    const int index = placePart(k, *fp, c, r, type);
    // The type is stored only on success, keyed by the new control index.
    if (index)
        k.gateTypeOf[index] = static_cast<std::int16_t>(type);
    return index;
}

int placeLed(Circuit &k, int c, int r) { return placePart(k, ledFootprint(), c, r, 0); }

int placeVcc(Circuit &k, int c, int r) { return placePart(k, vccFootprint(), c, r, 0); }

int placeGround(Circuit &k, int c, int r, bool findOutputs)
{
    const int index = placePart(k, groundFootprint(), c, r, 0);
    // Passing findOutputs as false skips the search, leaving it to the caller.
    if (index && findOutputs)
        findOutputsAgain(k);
    return index;
}

bool removeGate(Circuit &k, int c, int r, int type)
{
    const Footprint *fp = gateFootprint(type);
    return fp && removePart(k, *fp, c, r);
}

bool removeLed(Circuit &k, int c, int r) { return removePart(k, ledFootprint(), c, r); }

bool removeVcc(Circuit &k, int c, int r) { return removePart(k, vccFootprint(), c, r); }

bool removeGround(Circuit &k, int c, int r)
{
    // Outputs are searched again only when a ground was actually removed.
    if (!removePart(k, groundFootprint(), c, r))
        return false;
    findOutputsAgain(k);
    return true;
}

void removePartImage(Circuit &k, Kind kind, int index) { k.view().imageRemoved(imageKindOf(kind), index); }

int leadCountOfGate(int type)
{
    const Footprint *fp = gateFootprint(type);
    // Each pin draws one lead, so this gives 3 for two-input gates, 2 for the others, and 0 for
    // types outside 1 to 8.
    return fp ? static_cast<int>(fp->pins.size()) : 0;
}

}  // namespace gvl
