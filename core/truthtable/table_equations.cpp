/*
 * Builds the equation lines shown beside a truth table from one fresh expression propagation, and
 * reports whether any output line's text was cut. Display-segment lines are marked light and are
 * never reported as cut.
 */
#include "truthtable/table_equations.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/expression_text.h"

namespace gvl {

const char *const kEquationTooLongMessage =
    "Une équation est trop longue pour être affichée en entier : elle est coupée après 4096 caractères "
    "et se termine par « … ».";

// Keeps the message's 4096 in step with kMaxExpressionCharacters: changing either one stops the
// build until the two agree again.
static_assert(kMaxExpressionCharacters == 4096, "the message names the longest text kept");

bool someEquationCut(const std::vector<EquationLine> &lines)
{
    // A minimal sum is never cut, however long: only the texts the propagation built are.
    return std::any_of(lines.begin(), lines.end(),
                       [](const EquationLine &l) { return !l.light && expressionCut(l.expression); });
}

std::vector<EquationLine> equationLines(Circuit &circuit, Engine &engine, const TableChoice &choice)
{
    // The expressions are reset before the propagation that builds them, and these two calls come
    // before any engine.expr read below.
    engine.resetExpressions(circuit);
    engine.propagateLevels(circuit);

    std::vector<EquationLine> lines;
    if (choice.displayTableMode) {
        // Seven pins, one per segment a .. g. Each line is marked light (true), which is what
        // makes someEquationCut skip it.
        for (int s = 0; s < 7; ++s) {
            const Hole h = segmentPin(circuit, choice.tableDisplayNumber, s);
            lines.push_back({kSegmentLetters[s], engine.expr(h.col, h.row), true});
        }
        return lines;
    }
    // Outputs are numbered from 1 in outputPoint and outputNames. The clamp keeps a count outside
    // 0..kMaxOutputs from reading past those arrays.
    const int m = std::clamp(circuit.outputCount, 0, kMaxOutputs);
    for (int i = 1; i <= m; ++i) {
        const Hole h = circuit.outputPoint[i];
        lines.push_back({circuit.outputNames[i], engine.expr(h.col, h.row), false});
    }
    return lines;
}

}  // namespace gvl
