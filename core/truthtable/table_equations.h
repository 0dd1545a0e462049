#pragma once
// The equations shown beside a truth table: the expression text that one
// propagation builds at each output's hole, or at each segment pin of the
// display whose table is shown.

#include <vector>

#include "truthtable/equation_layout.h"
#include "truthtable/truth_table.h"

namespace gvl {

class Engine;

// Runs resetExpressions and propagateLevels (the levels are left as the last
// run left them), then gives lines 1..m: output i's name and the text at its
// hole, or segments a .. g with the texts at their pins. The circuit checks
// must have run for the circuit as it stands.
std::vector<EquationLine> equationLines(Circuit &circuit, Engine &engine, const TableChoice &choice);

// Said when some line holds an equation cut at the longest text kept (a
// structural line: a minimal sum, however long, is never cut).
extern const char *const kEquationTooLongMessage;
bool someEquationCut(const std::vector<EquationLine> &lines);

}  // namespace gvl
