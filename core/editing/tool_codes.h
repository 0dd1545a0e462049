#pragma once
// The codes of the editing tools and of the gate types. A tool code is also
// the code of a part's kind in the undo record, so the values never change.

#include "board/circuit.h"

namespace gvl {

// ---- tool codes (also the kind codes of the undo record)
inline constexpr int kToolNone = 0;       // no tool in hand
inline constexpr int kToolGate = 1;       // a gate of the current gate type
inline constexpr int kToolLed = 2;        // an LED
inline constexpr int kToolWireStart = 3;  // the first hole of a wire (and a wire's undo code)
inline constexpr int kToolWireEnd = 4;    // the last hole of a wire, while the button is held
inline constexpr int kToolDisplay = 5;    // a 7-segment display
inline constexpr int kToolDecoder = 6;    // a BCD decoder
inline constexpr int kToolAdder2 = 7;     // a 2-bit full adder
inline constexpr int kToolAdder4 = 8;     // a 4-bit full adder
inline constexpr int kToolVcc = 9;        // a logic-high source
inline constexpr int kToolGround = 10;    // a ground
inline constexpr int kToolChipEt3 = 11;   // a chip of three 3-input AND gates
inline constexpr int kToolChipOu3 = 12;   // a chip of three 3-input OR gates
inline constexpr int kToolChipEt4 = 13;   // a chip of two 4-input AND gates
inline constexpr int kToolChipOu4 = 14;   // a chip of two 4-input OR gates
inline constexpr int kToolProbe = 20;     // the probe of test mode
inline constexpr int kToolAdder1 = 50;    // a 1-bit adder

// The kind a placing tool puts on the board (tool 4 gives the wire); false
// for 0, 20 and unknown codes.
bool kindOfTool(int tool, Kind &kind);

// Tool code of a kind, also its code in the undo record (a wire: 3).
int toolCodeOf(Kind kind);

// ---- gate types 1..8, as the gate layers and the gate type list hold them
inline constexpr int kGateEt = 1;               // AND
inline constexpr int kGateEtNon = 2;            // NAND
inline constexpr int kGateOu = 3;               // OR
inline constexpr int kGateOuNon = 4;            // NOR
inline constexpr int kGateOuExclusif = 5;       // XOR
inline constexpr int kGateOuNonExclusif = 6;    // XNOR
inline constexpr int kGateOui = 7;              // buffer (one input)
inline constexpr int kGateNon = 8;              // inverter (one input)
inline constexpr int kGateTypeCount = 8;
// Types 1..6 have two inputs, 7 and 8 one.
inline constexpr bool isTwoInputGate(int type) { return type >= kGateEt && type <= kGateOuNonExclusif; }
inline constexpr bool isOneInputGate(int type) { return type == kGateOui || type == kGateNon; }
// "ET", "ET-NON", ... "NON"; "" outside 1..8.
const char *gateTypeName(int type);

}  // namespace gvl
