#pragma once
// Finding the outputs again after a change that touches a ground, an LED or
// a wire. The editing routines call this one place.

#include "board/circuit.h"

namespace gvl {

void findOutputsAgain(Circuit &k);

}  // namespace gvl
