#pragma once
// Placing and removing the packaged parts (gate chips, adders, decoder). One
// generic routine of each, driven by the kind's footprint table; the named
// routines below are the same calls for one kind.

#include "board/circuit.h"

namespace gvl {

// Places a packaged part anchored at its top input pin (c0, r0): new control
// index (also the kind's current index), image (and the decoder's marker),
// black leads (inputs top to bottom, then outputs top to bottom), pin and
// body layers, index grid, anchor.
// Returns the new control index, or 0 when the kind is not a package or the
// circuit has no index or lead left for it (nothing is changed then).
// The place itself is not checked: the placement rules have done so.
int placePackage(Circuit &circuit, Kind kind, int c0, int r0);

// Clears the board state of the packaged part anchored at (c0, r0) and marks
// the circuit modified. Wires and parts joined to its pins stay; a pin hole
// stays a connection point while another lead or an input arrives there. The
// part's image is left to the caller. Nothing happens when no part of this
// kind is anchored there.
void removePackage(Circuit &circuit, Kind kind, int c0, int r0);

// A pin hole of a part being removed becomes free (kHoleEmpty) unless a lead
// other than the part's own arrives there or, when `inputCounts`, the hole is
// that of an input.
void releasePinHole(Circuit &circuit, int c, int r, Direction ownLead, bool inputCounts);

inline int placeChipEt3(Circuit &c, int c0, int r0) { return placePackage(c, Kind::ChipEt3, c0, r0); }
inline int placeChipOu3(Circuit &c, int c0, int r0) { return placePackage(c, Kind::ChipOu3, c0, r0); }
inline int placeChipEt4(Circuit &c, int c0, int r0) { return placePackage(c, Kind::ChipEt4, c0, r0); }
inline int placeChipOu4(Circuit &c, int c0, int r0) { return placePackage(c, Kind::ChipOu4, c0, r0); }
inline int placeAdder1(Circuit &c, int c0, int r0) { return placePackage(c, Kind::Adder1, c0, r0); }
inline int placeAdder2(Circuit &c, int c0, int r0) { return placePackage(c, Kind::Adder2, c0, r0); }
inline int placeAdder4(Circuit &c, int c0, int r0) { return placePackage(c, Kind::Adder4, c0, r0); }
inline int placeDecoder(Circuit &c, int c0, int r0) { return placePackage(c, Kind::Decoder, c0, r0); }

inline void removeChipEt3(Circuit &c, int c0, int r0) { removePackage(c, Kind::ChipEt3, c0, r0); }
inline void removeChipOu3(Circuit &c, int c0, int r0) { removePackage(c, Kind::ChipOu3, c0, r0); }
inline void removeChipEt4(Circuit &c, int c0, int r0) { removePackage(c, Kind::ChipEt4, c0, r0); }
inline void removeChipOu4(Circuit &c, int c0, int r0) { removePackage(c, Kind::ChipOu4, c0, r0); }
inline void removeAdder1(Circuit &c, int c0, int r0) { removePackage(c, Kind::Adder1, c0, r0); }
inline void removeAdder2(Circuit &c, int c0, int r0) { removePackage(c, Kind::Adder2, c0, r0); }
inline void removeAdder4(Circuit &c, int c0, int r0) { removePackage(c, Kind::Adder4, c0, r0); }
inline void removeDecoder(Circuit &c, int c0, int r0) { removePackage(c, Kind::Decoder, c0, r0); }

}  // namespace gvl
