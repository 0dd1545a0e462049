#include "truthtable/table_equations.h"

#include <algorithm>

#include "engine/engine.h"

namespace gvl {

std::vector<EquationLine> equationLines(Circuit &circuit, Engine &engine, const TableChoice &choice)
{
    engine.resetExpressions(circuit);
    engine.propagateLevels(circuit);

    std::vector<EquationLine> lines;
    if (choice.displayTableMode) {
        for (int s = 0; s < 7; ++s) {
            const Hole h = segmentPin(circuit, choice.tableDisplayNumber, s);
            lines.push_back({kSegmentLetters[s], engine.expr(h.col, h.row), true});
        }
        return lines;
    }
    const int m = std::clamp(circuit.outputCount, 0, kMaxOutputs);
    for (int i = 1; i <= m; ++i) {
        const Hole h = circuit.outputPoint[i];
        lines.push_back({circuit.outputNames[i], engine.expr(h.col, h.row), false});
    }
    return lines;
}

}  // namespace gvl
