#include "editing/placement_rules.h"

#include <algorithm>
#include <vector>

#include "editing/package_footprint.h"
#include "editing/tool_codes.h"

// Reads past the edge of the board give 0, so a neighbour test such as
// "ledGrid above 0 at (c − 1, r) when c > 0" needs no guard of its own. The
// guards written out below are the ones that skip a hole inside the layers:
// row 0 in the body scans, column c − 2 of a vertical wire only when c > 2,
// row j + 1 of the display scan only when j < 32, the display pins of rows
// 0 and 1.

namespace gvl {

namespace {

bool displayPin(const Circuit &k, int i, int j)
{
    return k.displaySegA(i, j) > 0 || k.displaySegB(i, j) > 0 || k.displaySegC(i, j) > 0 ||
           k.displaySegD(i, j) > 0 || k.displaySegE(i, j) > 0 || k.displaySegF(i, j) > 0 ||
           k.displaySegG(i, j) > 0;
}

bool wireEnd(const Circuit &k, int i, int j)
{
    return k.wireEndDown(i, j) > 0 || k.wireEndUp(i, j) > 0 || k.wireEndRight(i, j) > 0 || k.wireEndLeft(i, j) > 0;
}

bool wireStart(const Circuit &k, int i, int j)
{
    return k.wireStartUp(i, j) > 0 || k.wireStartDown(i, j) > 0 || k.wireStartLeft(i, j) > 0 ||
           k.wireStartRight(i, j) > 0;
}

// True when `test` holds at any hole of columns c0..c1, rows r0..r1.
template <class Test>
bool anyHole(int c0, int c1, int r0, int r1, Test test)
{
    for (int i = c0; i <= c1; ++i)
        for (int j = r0; j <= r1; ++j)
            if (test(i, j))
                return true;
    return false;
}

// The same, skipping row 0.
template <class Test>
bool anyHoleBelowRow0(int c0, int c1, int r0, int r1, Test test)
{
    return anyHole(c0, c1, std::max(r0, 1), r1, test);
}

}  // namespace

bool crossed(const Circuit &k, int c, int r)
{
    return k.wirePassGrid(c, r) == 1 && k.holeState(c, r) == kHoleEmpty;
}

int gateRefusal(const Circuit &k, int c, int r, int t)
{
    const bool one = isOneInputGate(t);
    auto G = [&](int i, int j) { return k.gateGrid(i, j); };
    auto oneInput = [&](int i, int j) { return isOneInputGate(G(i, j)); };
    auto L = [&](int i, int j) { return k.ledGrid(i, j) > 0; };
    auto pass = [&](int i, int j) { return k.wirePassGrid(i, j) == 1; };
    auto hs = [&](int i, int j) { return k.holeState(i, j); };

    // 1. Other gates nearby.
    const int h = std::max(0, one ? r - 2 : r - 1);
    const int bottom = one ? r + 2 : r + 3;
    if (anyHole(c, c + 2, h, bottom, [&](int i, int j) {
            return G(i, j) > 0 || G(i - 1, j) > 0 || G(i - 2, j) > 0 ||
                   oneInput(i, j - 1) || oneInput(i - 1, j - 1) || oneInput(i - 2, j - 1) ||
                   oneInput(i, j + 1) || oneInput(i - 1, j + 1) || oneInput(i - 2, j + 1);
        }))
        return kGateNearGates;

    // 2. LEDs and wires in the body.
    const int bodyTop = one ? r - 1 : r;
    if (anyHole(c, c + 2, bodyTop, bodyTop + 2, [&](int i, int j) {
            return L(i, j) || L(i - 1, j) || L(i, j - 1) || L(i - 1, j - 1) || L(i, j + 1) || L(i - 1, j + 1) ||
                   (pass(i, j) && pass(i + 1, j)) ||
                   (i > c && ((pass(i, j) && pass(i, j + 1)) || k.wireEndDown(i, j) > 0 || k.wireStartUp(i, j) > 0));
        }))
        return kGateLedOrWireInBody;

    // 3. Displays.
    const int displayTop = std::max(0, one ? r - 2 : r - 1);
    if (anyHole(std::max(0, c - 1), c + 2, displayTop, one ? r + 1 : r + 2,
                [&](int i, int j) { return displayPin(k, i, j); }))
        return kGateNearDisplay;

    // 4. A wire leaves the anchor to the right.
    if (pass(c, r) && hs(c, r) == kHoleConnection && pass(c + 1, r))
        return kGateWireLeavesAnchor;

    // 5. The output, and the lower input of a two-input gate.
    if (one) {
        if (k.wireEndDown(c + 3, r) > 0 || k.wireEndUp(c + 3, r) > 0 || k.wireEndLeft(c + 3, r) > 0)
            return kGateOutputOrLowerInputTaken;
    } else {
        if (crossed(k, c + 3, r + 1) || crossed(k, c, r + 2) ||
            k.wireEndDown(c + 3, r + 1) > 0 || k.wireEndUp(c + 3, r + 1) > 0 || k.wireEndLeft(c + 3, r + 1) > 0)
            return kGateOutputOrLowerInputTaken;
    }

    // 6. Bodies of other kinds.
    auto packageBody = [&](int i, int j) { return hs(i, j) == kHolePackageBody; };
    auto symbol = [&](int i, int j) { return hs(i, j) == kHoleVccSymbol || hs(i, j) == kHoleGroundSymbol; };
    if (one) {
        if (anyHoleBelowRow0(c, c + 3, r - 2, r + 2, packageBody) || anyHoleBelowRow0(c, c + 3, r - 1, r + 2, symbol))
            return kGateOverBody;
    } else {
        if (anyHoleBelowRow0(c, c + 3, r - 1, r + 3, packageBody) || anyHoleBelowRow0(c + 1, c + 3, r - 1, r + 3, symbol) ||
            anyHoleBelowRow0(c, c, r + 1, r + 3, symbol))
            return kGateOverBody;
    }
    return kPlaceValid;
}

int ledRefusal(const Circuit &k, int c, int r)
{
    auto at = [&](const auto &layer, int dc, int dr) { return layer(c + dc, r + dr); };
    auto crossedAt = [&](int dc, int dr) { return crossed(k, c + dc, r + dr); };
    auto pinAt = [&](int dc, int dr) { return displayPin(k, c + dc, r + dr); };
    auto segEFG = [&](int dc, int dr) {
        return at(k.displaySegE, dc, dr) > 0 || at(k.displaySegF, dc, dr) > 0 || at(k.displaySegG, dc, dr) > 0;
    };

    // 1. Another LED.
    for (auto [dc, dr] : {std::pair{0, 1}, {1, 1}, {0, 0}, {1, 0}, {0, -1}, {1, -1}, {-1, 1}, {-1, -1}})
        if (at(k.ledGrid, dc, dr) > 0)
            return kLedNearLed;
    // 2. A gate.
    for (auto [dc, dr] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, -1}, {1, -1}})
        if (at(k.gateGrid, dc, dr) > 0)
            return kLedNearGate;
    // 3. No wire may touch the middle hole, nor cross a pin.
    if (at(k.wirePassGrid, 1, 0) == 1 || crossedAt(0, 0) || crossedAt(2, 0))
        return kLedWireOnPins;
    // 4. A gate input at the right pin that a wire already reaches.
    if (at(k.gateGrid, 2, 0) > 0 && (at(k.wireEndDown, 2, 0) > 0 || at(k.wireEndUp, 2, 0) > 0))
        return kLedOnDrivenGateInput;
    // 5. Display pins.
    if (pinAt(0, 0) || pinAt(0, -1) || pinAt(0, 1) ||
        segEFG(1, 0) || segEFG(2, 0) || segEFG(1, -1) || segEFG(2, -1) || segEFG(1, 1) || segEFG(2, 1))
        return kLedNearDisplayPin;
    // 6. A display's ground pin or segment-a pin.
    if (at(k.displayGroundPin, 0, 0) > 0 || at(k.displayGroundPin, 1, 0) > 0 || at(k.displayGroundPin, -1, 0) > 0 ||
        at(k.displaySegA, 1, 0) > 0 || at(k.displaySegA, -1, 0) > 0)
        return kLedNearDisplayGroundOrSegmentA;
    // 7. A ground.
    if (at(k.groundGrid, 0, 0) > 0 || at(k.groundGrid, 1, 0) > 0)
        return kLedNearGround;
    // 8. Bodies of other kinds.
    auto hs = [&](int i, int j) { return k.holeState(i, j); };
    if (anyHoleBelowRow0(c, c + 2, r - 1, r + 1, [&](int i, int j) { return hs(i, j) == kHolePackageBody; }) ||
        anyHoleBelowRow0(c + 1, c + 2, r - 1, r + 1, [&](int i, int j) { return hs(i, j) == kHoleVccSymbol; }) ||
        at(k.holeState, 0, 1) == kHoleVccSymbol || at(k.holeState, 1, 0) == kHoleGroundSymbol || at(k.holeState, 2, 0) == kHoleGroundSymbol)
        return kLedOverBody;
    return kPlaceValid;
}

int wireStartRefusal(const Circuit &k, int c, int r)
{
    auto none = [&](std::initializer_list<const Layer33 *> layers) {
        return std::all_of(layers.begin(), layers.end(), [&](const Layer33 *l) { return (*l)(c, r) == 0; });
    };

    // 1. A wire must start at an occupied hole.
    if (k.holeState(c, r) == kHoleEmpty)
        return kWireStartOnEmptyHole;
    // 2. An input pin that nothing else drives.
    if ((k.ledGrid(c, r) > 0 || k.gateGrid(c, r) > 0 || k.packagePinGrid(c, r) == kPackageInputPin || k.displaySegE(c, r) > 0 ||
         k.displaySegF(c, r) > 0 || k.displaySegG(c, r) > 0) &&
        none({&k.leadUp, &k.leadDown, &k.leadLeft, &k.inputPinGrid}))
        return kWireStartOnUndrivenInput;
    // 3. A display's segment pin that nothing else drives.
    if (k.displaySegA(c, r) > 0 && none({&k.leadUp, &k.leadRight, &k.leadLeft}))
        return kWireStartOnUndrivenSegment;
    if ((k.displaySegB(c, r) > 0 || k.displaySegC(c, r) > 0 || k.displaySegD(c, r) > 0) &&
        none({&k.leadUp, &k.leadDown, &k.leadRight}))
        return kWireStartOnUndrivenSegment;
    // 4. A ground, or a point tied to a ground.
    if (k.groundGrid(c, r) > 0 || k.groundMarkGrid(c, r) > 0)
        return kWireStartOnGround;
    return kPlaceValid;
}

int wireEndRefusal(const Circuit &k, Hole s, Hole e)
{
    const int c = e.col;
    const int r = e.row;

    // 1. Wires are straight and join two different holes.
    if (e == s || (e.col != s.col && e.row != s.row))
        return kWireEndNotStraight;
    // 2. One wire end per hole, except on a ground or a point tied to a ground.
    if ((k.ledRightPinGrid(c, r) > 0 || wireEnd(k, c, r)) && !(k.groundGrid(c, r) > 0 || k.groundMarkGrid(c, r) > 0))
        return kWireEndSecondEnd;
    // 3. A wire never ends on a source.
    if (k.inputPinGrid(c, r) > 0 || k.packagePinGrid(c, r) == kPackageOutputPin || k.vccGrid(c, r) > 0 || k.gateOutputGrid(c, r) > 0)
        return kWireEndOnSource;
    // 4. The end would fall in the middle of another wire.
    if (crossed(k, c, r))
        return kWireEndInsideWire;

    if (e.col == s.col) {
        // 5. Vertical wire between neighbours: the gap already holds a wire.
        if (e.row == s.row + 1 && k.wireSpanBelow(s.col, s.row) > 0 && k.wireSpanAbove(c, r) > 0)
            return kWireEndVerticalGapTaken;
        if (e.row == s.row - 1 && k.wireSpanAbove(s.col, s.row) > 0 && k.wireSpanBelow(c, r) > 0)
            return kWireEndVerticalGapTaken;
        // 6. Vertical wire, longer: nothing on the way.
        for (int j = std::min(s.row, r) + 1; j < std::max(s.row, r); ++j) {
            auto hs = k.holeState(c, j);
            auto pkg = k.packagePinGrid(c, j);
            if (k.ledGrid(c - 1, j) > 0 || k.gateGrid(c - 1, j) > 0 ||
                k.ledGrid(c, j) > 0 || k.ledRightPinGrid(c, j) > 0 || k.gateGrid(c, j) > 0 ||
                (c > 2 && k.gateGrid(c - 2, j) > 0) ||
                k.gateOutputGrid(c, j) > 0 ||
                (k.wirePassGrid(c, j) == 1 && hs == kHoleConnection) ||
                displayPin(k, c, j) || k.displayGroundPin(c, j) > 0 ||
                k.displaySegB(c + 1, j) > 0 || k.displaySegC(c + 1, j) > 0 || k.displaySegD(c + 1, j) > 0 ||
                k.displaySegA(c + 1, j) > 0 ||
                k.displaySegE(c - 1, j) > 0 || k.displaySegF(c - 1, j) > 0 || k.displaySegG(c - 1, j) > 0 ||
                k.displaySegA(c - 1, j) > 0 ||
                k.inputPinGrid(c, j) > 0 || hs > kHoleBody || pkg == kPackageInputPin || pkg == kPackageOutputPin)
                return kWireEndVerticalWayBlocked;
        }
    } else {
        // 7. Drawn to the right from an LED's left pin: over the LED.
        if (e.col > s.col && k.ledGrid(s.col, s.row) > 0)
            return kWireEndOverLed;
        // 8. Horizontal wire between neighbours: the gap already holds a wire.
        if (e.col == s.col + 1 && k.wireSpanRight(s.col, s.row) > 0 && k.wireSpanLeft(c, r) > 0)
            return kWireEndHorizontalGapTaken;
        if (e.col == s.col - 1 && k.wireSpanLeft(s.col, s.row) > 0 && k.wireSpanRight(c, r) > 0)
            return kWireEndHorizontalGapTaken;
        // 9. Horizontal wire, longer: nothing on the way.
        for (int i = std::min(s.col, c) + 1; i < std::max(s.col, c); ++i) {
            auto hs = k.holeState(i, r);
            if (k.ledGrid(i, r) > 0 || k.gateGrid(i, r) > 0 ||
                isOneInputGate(k.gateGrid(i, r + 1)) || isOneInputGate(k.gateGrid(i, r - 1)) ||
                k.gateOutputGrid(i, r) > 0 ||
                (k.wirePassGrid(i, r) == 1 && hs == kHoleConnection) ||
                displayPin(k, i, r) || k.displayGroundPin(i, r) > 0 ||
                k.displaySegF(i, r - 1) > 0 || k.displaySegG(i, r - 1) > 0 || k.displaySegB(i, r - 1) > 0 ||
                k.displaySegC(i, r - 1) > 0 ||
                k.displaySegE(i, r + 1) > 0 || k.displaySegG(i, r + 1) > 0 || k.displaySegC(i, r + 1) > 0 ||
                k.displaySegD(i, r + 1) > 0 ||
                hs > kHoleBody || k.vccGrid(i, r) > 0 || k.groundGrid(i, r) > 0)
                return kWireEndHorizontalWayBlocked;
        }
    }

    // 10. The stretch next to either end already holds a wire: the new wire
    // would lie over it (the layers hold one wire per stretch).
    if (e.col > s.col && (k.wireSpanRight(s.col, s.row) > 0 || k.wireSpanLeft(c, r) > 0))
        return kWireEndStretchTaken;
    if (e.col < s.col && (k.wireSpanLeft(s.col, s.row) > 0 || k.wireSpanRight(c, r) > 0))
        return kWireEndStretchTaken;
    if (e.row > s.row && (k.wireSpanBelow(s.col, s.row) > 0 || k.wireSpanAbove(c, r) > 0))
        return kWireEndStretchTaken;
    if (e.row < s.row && (k.wireSpanAbove(s.col, s.row) > 0 || k.wireSpanBelow(c, r) > 0))
        return kWireEndStretchTaken;
    // 11. A lead of the wire would lie on a part's lead drawn at that hole in
    // the same direction (a gate's output drawn back over its body, a wire
    // into an LED's anode from the right): the wire's lead would replace it.
    const Direction along = e.col > s.col   ? Direction::Right
                                : e.col < s.col ? Direction::Left
                                : e.row > s.row ? Direction::Down
                                                : Direction::Up;
    const Direction back = opposite(along);
    if (k.leadLayer(along)(s.col, s.row) > 0 || k.leadLayer(back)(c, r) > 0)
        return kWireEndLeadTaken;
    return kPlaceValid;
}

int displayRefusal(const Circuit &k, int c, int r)
{
    auto G = [&](int i, int j) { return k.gateGrid(i, j); };
    auto twoInput = [&](int i, int j) { return isTwoInputGate(G(i, j)); };
    auto oneInput = [&](int i, int j) { return isOneInputGate(G(i, j)); };
    auto hs = [&](int i, int j) { return k.holeState(i, j); };

    // 1. A wire crosses one of the display's pins.
    for (auto [dc, dr] : {std::pair{0, 0}, {0, 2}, {0, 4}, {4, 0}, {4, 2}, {4, 4}, {2, -1}})
        if (crossed(k, c + dc, r + dr))
            return kDisplayWireCrossesPin;
    // 2. A wire under the body.
    if (anyHole(c + 1, c + 3, r, r + 5, [&](int i, int j) { return k.wirePassGrid(i, j) == 1; }))
        return kDisplayWireUnderBody;
    // 3. LEDs, gates and display pins in the area.
    if (anyHole(c, c + 4, r - 1, r + 5, [&](int i, int j) {
            return k.ledGrid(i, j) > 0 || k.ledGrid(i - 1, j) > 0 ||
                   twoInput(i, j) || twoInput(i - 1, j) || twoInput(i - 2, j) ||
                   (j < 32 && (oneInput(i, j + 1) || oneInput(i - 1, j + 1) || oneInput(i - 2, j + 1))) ||
                   oneInput(i, j - 1) || oneInput(i - 1, j - 1) || oneInput(i - 2, j - 1) ||
                   displayPin(k, i, j);
        }))
        return kDisplayPartInArea;
    // 4. Another display's pins, rows 0 and 1 not looked at.
    if (anyHole(c, c + 4, std::max(r - 2, 2), r + 5, [&](int i, int j) { return displayPin(k, i, j); }))
        return kDisplayNearDisplayPin;
    // 5. Bodies of other kinds.
    if (anyHole(c, std::min(c + 5, kColumns - 1), r - 1, r + 5, [&](int i, int j) { return hs(i, j) == kHolePackageBody; }) ||
        anyHole(c, c + 4, r - 1, r + 5, [&](int i, int j) { return hs(i, j) == kHoleVccSymbol || hs(i, j) == kHoleGroundSymbol; }))
        return kDisplayOverBody;
    return kPlaceValid;
}

int packageRefusal(const Circuit &k, int tool, int c, int r)
{
    Kind kind;
    const PackageFootprint *f = kindOfTool(tool, kind) ? packageFootprint(kind) : nullptr;
    if (!f)
        return kNoRules;
    const int outputCount = static_cast<int>(f->outputRows.size());
    const auto output = [&](int n) { return Hole{c + f->outputColumn, r + f->outputRows[n]}; };

    // 1. A wire crosses one of its pins.
    for (int j = 0; j < f->inputCount; ++j)
        if (crossed(k, c, r + j))
            return kPackageWireCrossesPin;
    for (int n = 0; n < outputCount; ++n)
        if (crossed(k, output(n).col, output(n).row))
            return kPackageWireCrossesPin;
    // 2. A wire already ends at an output pin: from the right, or from above
    // or below where a wire may leave the pin that way.
    for (int n = 0; n < outputCount; ++n) {
        const auto [i, j] = output(n);
        if (k.wireEndLeft(i, j) > 0 || (f->outputOpensUp(n) && k.wireEndDown(i, j) > 0) ||
            (f->outputOpensDown(n) && k.wireEndUp(i, j) > 0))
            return kPackageWireEndsAtOutput;
    }
    // 3. A wire under the body.
    if (anyHole(c + 1, c + f->outputColumn - 1, r + f->bodyTop, r + f->bodyBottom,
                [&](int i, int j) { return k.wirePassGrid(i, j) == 1; }))
        return kPackageWireUnderBody;
    // 4. Anything but a connection point in its area: the body, its pin
    // columns and one row above and below.
    if (anyHoleBelowRow0(c, c + f->outputColumn, r + f->bodyTop - 1, r + f->bodyBottom + 1,
                         [&](int i, int j) { return k.holeState(i, j) > kHoleConnection; }))
        return kPackageAreaTaken;
    return kPlaceValid;
}

int vccRefusal(const Circuit &k, int c, int r)
{
    auto at = [&](const auto &layer, int dc, int dr) { return layer(c + dc, r + dr); };

    // 1. The pin hole holds a source, a driven point or a pin that refuses a level.
    if (at(k.inputPinGrid, 0, 0) == 1 || at(k.ledRightPinGrid, 0, 0) > 0 || at(k.gateOutputGrid, 0, 0) > 0 ||
        wireEnd(k, c, r) || at(k.displayGroundPin, 0, 0) > 0 || at(k.vccGrid, 0, 0) > 0 ||
        at(k.packagePinGrid, 0, 0) > 0 || isOneInputGate(at(k.gateGrid, 0, 0)) ||
        at(k.displaySegC, 0, 0) > 0 || at(k.displaySegD, 0, 0) > 0 || at(k.displaySegE, 0, 0) > 0 ||
        at(k.displaySegG, 0, 0) > 0)
        return kVccPinTaken;
    // 2. The lower input of a two-input gate.
    if (r > 1 && at(k.gateGrid, 0, 0) > 0 && at(k.gateGrid, 0, -2) == at(k.gateGrid, 0, 0))
        return kVccOnLowerGateInput;
    // 3. The hole that the symbol covers is taken.
    if (at(k.inputPinGrid, 0, -1) == 1 || at(k.ledRightPinGrid, 0, -1) > 0 || at(k.ledGrid, 0, -1) > 0 ||
        at(k.gateOutputGrid, 0, -1) > 0 || at(k.gateGrid, 0, -1) > 0 || at(k.packagePinGrid, 0, -1) > 0 ||
        at(k.groundGrid, 0, -1) > 0 || at(k.displayGroundPin, 0, -1) > 0 || wireEnd(k, c, r - 1) ||
        at(k.displaySegE, 0, -1) > 0 || at(k.displaySegF, 0, -1) > 0 || at(k.displaySegG, 0, -1) > 0 ||
        at(k.vccGrid, 0, -1) > 0 || at(k.holeState, 0, -1) > kHoleConnection || at(k.wirePassGrid, 0, -1) == 1)
        return kVccSymbolHoleTaken;
    // 4. Another Vcc beside it.
    if (at(k.vccGrid, 1, 0) > 0 || at(k.vccGrid, -1, 0) > 0)
        return kVccBesideVcc;
    // 5. A body next to the symbol.
    if (at(k.holeState, -1, -1) > kHoleConnection || (r > 1 && at(k.holeState, 0, -2) > kHoleConnection) ||
        (r > 1 && at(k.holeState, -1, -2) > kHoleConnection))
        return kVccNearBody;
    return kPlaceValid;
}

int groundRefusal(const Circuit &k, int c, int r)
{
    auto at = [&](const auto &layer, int dc, int dr) { return layer(c + dc, r + dr); };

    // 1. The pin hole holds a part's pin, an input or the start of a wire.
    if (at(k.ledGrid, 0, 0) > 0 || at(k.gateGrid, 0, 0) > 0 || at(k.gateOutputGrid, 0, 0) > 0 ||
        at(k.vccGrid, 0, 0) > 0 || at(k.packagePinGrid, 0, 0) > 0 || at(k.groundGrid, 0, 0) > 0 ||
        at(k.inputPinGrid, 0, 0) == 1 || wireStart(k, c, r) || displayPin(k, c, r))
        return kGroundPinTaken;
    // 2. The hole that the symbol covers is taken.
    if (at(k.inputPinGrid, 0, 1) == 1 || at(k.ledGrid, 0, 1) > 0 || at(k.ledRightPinGrid, 0, 1) > 0 ||
        at(k.gateGrid, 0, 1) > 0 || at(k.gateOutputGrid, 0, 1) > 0 || at(k.packagePinGrid, 0, 1) > 0 ||
        at(k.groundGrid, 0, 1) > 0 || wireStart(k, c, r + 1) || wireEnd(k, c, r + 1) || displayPin(k, c, r + 1) ||
        at(k.holeState, 0, 1) > kHoleConnection || at(k.wirePassGrid, 0, 1) == 1)
        return kGroundSymbolHoleTaken;
    // 3. Another ground beside it.
    if (at(k.groundGrid, 1, 0) > 0 || at(k.groundGrid, -1, 0) > 0)
        return kGroundBesideGround;
    // 4. A body next to the symbol.
    if (at(k.holeState, -1, 1) > kHoleConnection)
        return kGroundNearBody;
    return kPlaceValid;
}

int placeRefusal(const Circuit &k, int tool, int gateType, Hole at, Hole wireStart)
{
    switch (tool) {
    case kToolGate: return gateRefusal(k, at.col, at.row, gateType);
    case kToolLed: return ledRefusal(k, at.col, at.row);
    case kToolWireStart: return wireStartRefusal(k, at.col, at.row);
    case kToolWireEnd: return wireEndRefusal(k, wireStart, at);
    case kToolDisplay: return displayRefusal(k, at.col, at.row);
    case kToolVcc: return vccRefusal(k, at.col, at.row);
    case kToolGround: return groundRefusal(k, at.col, at.row);
    case kToolDecoder:
    case kToolAdder2:
    case kToolAdder4:
    case kToolChipEt3:
    case kToolChipOu3:
    case kToolChipEt4:
    case kToolChipOu4:
    case kToolAdder1: return packageRefusal(k, tool, at.col, at.row);
    default: return kNoRules;
    }
}

}  // namespace gvl
