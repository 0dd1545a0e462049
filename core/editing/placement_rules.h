#pragma once
// Where each tool may put its part: the rules that refuse a hole, tool by
// tool, read from the grid layers. Nothing here writes to the board.
//
// Every function returns the number of the first rule that refuses the place
// (rules are numbered in the order they are tested, and named below), or
// kPlaceValid. (c, r) is the anchor hole under the pointer.

#include "board/circuit.h"

namespace gvl {

// ---- refusal numbers, by the rules of each tool
inline constexpr int kPlaceValid = 0;  // no rule refuses the place
inline constexpr int kNoRules = -1;    // a tool without placement rules refuses every place

enum GateRefusal : int {
    kGateNearGates = 1,                 // another gate nearby
    kGateLedOrWireInBody = 2,           // an LED or a wire in the body
    kGateNearDisplay = 3,               // a display's pins nearby
    kGateWireLeavesAnchor = 4,          // a wire leaves the anchor to the right
    kGateOutputOrLowerInputTaken = 5,   // a wire at the output or the lower input
    kGateOverBody = 6,                  // the body of another kind
};
enum LedRefusal : int {
    kLedNearLed = 1,                       // another LED
    kLedNearGate = 2,                      // a gate
    kLedWireOnPins = 3,                    // a wire on the middle hole or across a pin
    kLedOnDrivenGateInput = 4,             // a gate input at the right pin that a wire reaches
    kLedNearDisplayPin = 5,                // display pins
    kLedNearDisplayGroundOrSegmentA = 6,   // a display's ground pin or segment-a pin
    kLedNearGround = 7,                    // a ground
    kLedOverBody = 8,                      // the body of another kind
};
enum WireStartRefusal : int {
    kWireStartOnEmptyHole = 1,         // nothing at the hole: a wire starts at an occupied one
    kWireStartOnUndrivenInput = 2,     // an input pin that nothing drives
    kWireStartOnUndrivenSegment = 3,   // a display's segment pin that nothing drives
    kWireStartOnGround = 4,            // a ground, or a point tied to a ground
};
enum WireEndRefusal : int {
    kWireEndNotStraight = 1,            // not one row or one column, or the same hole
    kWireEndSecondEnd = 2,              // a wire already ends there
    kWireEndOnSource = 3,               // a source
    kWireEndInsideWire = 4,             // the middle of another wire
    kWireEndVerticalGapTaken = 5,       // vertical, between neighbours: the gap holds a wire
    kWireEndVerticalWayBlocked = 6,     // vertical, longer: something on the way
    kWireEndOverLed = 7,                // drawn to the right from an LED's left pin
    kWireEndHorizontalGapTaken = 8,     // horizontal, between neighbours: the gap holds a wire
    kWireEndHorizontalWayBlocked = 9,   // horizontal, longer: something on the way
    kWireEndStretchTaken = 10,          // the stretch next to an end holds a wire
    kWireEndLeadTaken = 11,             // a part's lead lies where the wire's lead would
};
enum DisplayRefusal : int {
    kDisplayWireCrossesPin = 1,   // a wire crosses a pin
    kDisplayWireUnderBody = 2,    // a wire under the body
    kDisplayPartInArea = 3,       // LEDs, gates or display pins in the area
    kDisplayNearDisplayPin = 4,   // another display's pins
    kDisplayOverBody = 5,         // the body of another kind
};
enum PackageRefusal : int {
    kPackageWireCrossesPin = 1,     // a wire crosses a pin
    kPackageWireEndsAtOutput = 2,   // a wire already ends at an output pin
    kPackageWireUnderBody = 3,      // a wire under the body
    kPackageAreaTaken = 4,          // anything but a connection point in the area
};
enum VccRefusal : int {
    kVccPinTaken = 1,           // a source, a driven point or a pin that refuses a level
    kVccOnLowerGateInput = 2,   // the lower input of a two-input gate
    kVccSymbolHoleTaken = 3,    // the hole under the symbol is taken
    kVccBesideVcc = 4,          // another Vcc beside it
    kVccNearBody = 5,           // a body next to the symbol
};
enum GroundRefusal : int {
    kGroundPinTaken = 1,          // a part's pin, an input or a wire's start
    kGroundSymbolHoleTaken = 2,   // the hole under the symbol is taken
    kGroundBesideGround = 3,      // another ground beside it
    kGroundNearBody = 4,          // a body next to the symbol
};

int gateRefusal(const Circuit &k, int c, int r, int type);
int ledRefusal(const Circuit &k, int c, int r);
// First hole of a wire (tool 3).
int wireStartRefusal(const Circuit &k, int c, int r);
// Second hole e of a wire whose first hole is s (tool 4).
int wireEndRefusal(const Circuit &k, Hole s, Hole e);
int displayRefusal(const Circuit &k, int c, int r);
// The six packages: tools 6, 7, 8, 11 to 14 and 50.
int packageRefusal(const Circuit &k, int tool, int c, int r);
int vccRefusal(const Circuit &k, int c, int r);
int groundRefusal(const Circuit &k, int c, int r);

// The rules of any placing tool. `at` is the hole under the pointer; for
// tool 4 `wireStart` is the first hole of the wire. Tools without rules
// (0, 20, unknown codes) refuse every place (kNoRules).
int placeRefusal(const Circuit &k, int tool, int gateType, Hole at, Hole wireStart = {});

// A wire passes through the hole without a connection there.
bool crossed(const Circuit &k, int c, int r);

}  // namespace gvl
