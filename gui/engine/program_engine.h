#pragma once
// The program's one evaluation engine: its grids always describe the circuit
// being evaluated, whether by a test, a probe or a truth table.

#include "engine/engine.h"

namespace gvl::gui {

gvl::Engine &programEngine();

}  // namespace gvl::gui
