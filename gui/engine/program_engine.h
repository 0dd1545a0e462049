#pragma once
// The one evaluation engine of the running program. Its grids always describe
// the circuit evaluated last: a test, a truth table or an equation display
// all run on it, one after the other.

#include "engine/engine.h"

namespace gvl::gui {

gvl::Engine &programEngine();

}  // namespace gvl::gui
