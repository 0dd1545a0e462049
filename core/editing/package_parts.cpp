/*
 * Places and removes a packaged part by walking its footprint with forEachPin and
 * forEachPackageBodyHole. placePackage claims a new serial index, records the anchor, sends the
 * image to the view and adds one lead per pin. It then marks the pin and body holes and writes the
 * index at each input pin. removePackage works in the reverse order: leads, then pins, then body.
 * It takes the index at the anchor as its sign that a part is there.
 */
#include "editing/package_parts.h"

#include "editing/edit_state.h"
#include "editing/package_footprint.h"

namespace gvl {

namespace {

// Passed to addLead as the lead value of every pin.
inline constexpr int kBlackLead = 0;

enum class PinRole { Input, Output };

// Calls f(c, r, role) for every pin: inputs top to bottom, then outputs top to bottom.
template <typename F>
void forEachPin(const PackageFootprint &f, int c0, int r0, F &&visit)
{
    // With ChipEt4 at (3, 4), the inputs are (3,4)..(3,11) and the outputs are (9,6) and (9,9).
    for (int k = 0; k < f.inputCount; ++k)
        visit(c0, r0 + k, PinRole::Input);
    for (int dr : f.outputRows)
        visit(c0 + f.outputColumn, r0 + dr, PinRole::Output);
}

// Input pins lead toward the body to the right, output pins to the left.
Direction leadOf(PinRole role) { return role == PinRole::Input ? Direction::Right : Direction::Left; }

}  // namespace

void releasePinHole(Circuit &circuit, int c, int r, Direction ownLead, bool inputCounts)
{
    // A lead in any of the three other directions keeps the hole as it is.
    for (Direction d : {Direction::Right, Direction::Left, Direction::Up, Direction::Down})
        if (d != ownLead && circuit.leadLayer(d)(c, r) != 0)
            return;
    if (inputCounts && circuit.inputPinGrid(c, r) != 0)
        return;
    circuit.holeState.set(c, r, kHoleEmpty);
}

int placePackage(Circuit &circuit, Kind kind, int c0, int r0)
{
    const PackageFootprint *f = packageFootprint(kind);
    if (!f || !circuit.roomFor(kind, f->leadCount()))
        return 0;

    KindState &state = circuit.kind(kind);
    state.count += 1;
    // Only serial grows, so removing a part does not free its index for the next placement.
    state.serial += 1;
    const int index = state.serial;
    state.anchor[index] = {c0, r0};

    const Point centre = holeCentre(c0, r0);
    ImagePlacement image;
    image.left = centre.x + f->imageLeft;
    image.top = centre.y + f->imageTop;
    circuit.view().imageCreated(imageKindOf(kind), index, f->picture, image);
    if (f->hasMarker) {
        ImagePlacement marker;
        marker.left = centre.x + kDecoderMarkerLeft;
        marker.top = centre.y + kDecoderMarkerTop;
        circuit.view().imageCreated(ImageKind::Rond, index, kDecoderMarkerPicture, marker);
    }

    forEachPin(*f, c0, r0, [&](int c, int r, PinRole role) { circuit.addLead(c, r, leadOf(role), kBlackLead); });

    // The pointer-to-member picks this kind's own index grid out of the circuit.
    Layer33 &indexGrid = circuit.*(f->indexGrid);
    forEachPin(*f, c0, r0, [&](int c, int r, PinRole role) {
        circuit.holeState.set(c, r, kHoleConnection);
        circuit.packagePinGrid.set(c, r, role == PinRole::Input ? kPackageInputPin : kPackageOutputPin);
        if (role == PinRole::Input)
            indexGrid.set(c, r, index);
    });
    forEachPackageBodyHole(*f, c0, r0, [&](int c, int r) { circuit.holeState.set(c, r, kHolePackageBody); });
    return index;
}

void removePackage(Circuit &circuit, Kind kind, int c0, int r0)
{
    const PackageFootprint *f = packageFootprint(kind);
    if (!f)
        return;
    Layer33 &indexGrid = circuit.*(f->indexGrid);
    // An index of 0 at the anchor means no part of this kind starts here, and nothing changes.
    if (indexGrid(c0, r0) == 0)
        return;

    KindState &state = circuit.kind(kind);
    // serial and the anchor entry are left untouched.
    state.count -= 1;

    forEachPin(*f, c0, r0, [&](int c, int r, PinRole role) { circuit.removeLeadAt(c, r, leadOf(role)); });
    forEachPin(*f, c0, r0, [&](int c, int r, PinRole role) {
        if (role == PinRole::Input)
            indexGrid.set(c, r, 0);
        // Input pins pass inputCounts, so an input registered at the hole keeps it a connection
        // point.
        releasePinHole(circuit, c, r, leadOf(role), role == PinRole::Input);
        circuit.packagePinGrid.set(c, r, 0);
    });
    // Body holes are cleared without any check, unlike the pins.
    forEachPackageBodyHole(*f, c0, r0, [&](int c, int r) { circuit.holeState.set(c, r, kHoleEmpty); });
    circuit.modified = true;
}

}  // namespace gvl
