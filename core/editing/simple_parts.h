#pragma once
// Placing and removing the simple kinds: logic gates, LEDs, Vcc and grounds.
//
// A placing routine gives the part the next control index of its kind, reports
// its image to the circuit's view, writes its footprint, draws its black leads
// and records its anchor. It does not check the place (the hover rules did)
// and does not mark the circuit modified (the caller does). It returns the new
// control index, or 0 when the circuit has no room left for the kind (show
// limitReachedMessage) or the gate type is not 1..8. The tool-box button is
// released by the caller.
//
// A removal routine takes the anchor as placed, frees the footprint, deletes
// the part's leads and marks the circuit modified; the caller removes the
// image (removePartImage). It returns false, changing nothing, when no part of
// the kind is anchored there.
//
// Placing or removing a ground finds the outputs again (placing: unless the
// caller, the rebuild of a circuit read from a file, finds them at the end).

#include "board/circuit.h"

namespace gvl {

int placeGate(Circuit &k, int c, int r, int type);
int placeLed(Circuit &k, int c, int r);
int placeVcc(Circuit &k, int c, int r);
int placeGround(Circuit &k, int c, int r, bool findOutputs = true);

bool removeGate(Circuit &k, int c, int r, int type);
bool removeLed(Circuit &k, int c, int r);
bool removeVcc(Circuit &k, int c, int r);
bool removeGround(Circuit &k, int c, int r);

// Removes the image of a part from the board (erase and undo call it next to
// a removal routine).
void removePartImage(Circuit &k, Kind kind, int index);

// Leads each simple part draws: the number undo gives back.
int leadCountOfGate(int type);

}  // namespace gvl
