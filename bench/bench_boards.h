#pragma once
// The boards the benchmarks run on, built with the placing routines after the
// placement rules have accepted every part and every wire, as by hand.

#include <benchmark/benchmark.h>

#include <memory>

#include "board/circuit.h"
#include "engine/engine.h"

namespace gvl::bench {

// A full board: nine inputs, five columns of eight two-input gates of every
// type, each gate fed by two neighbours of the column before it, and fifteen
// outputs (an LED on each gate of the last column and seven more on branches
// of them) whose cathodes share one ground line. The outputs are numbered.
std::unique_ptr<Circuit> fullBoard();

// Runs the checks before a test or a table on the engine (which marks the
// sources); when the board fails them, skips the benchmark and gives false.
bool passesChecks(benchmark::State &state, Circuit &circuit, Engine &engine);

}  // namespace gvl::bench
