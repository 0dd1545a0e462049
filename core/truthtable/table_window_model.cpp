/*
 * Builds what the truth-table window shows from the circuit: the menu of tables it offers, taken
 * from tableMenuItems, and, for one choice, the table, its two warnings and its equation lines.
 * runChecks runs before the table and again before the equations, so each computation starts from
 * sources marked for the circuit as it stands. Minimal sums, when asked for, are merged into the
 * structural lines last.
 */
#include "truthtable/table_window_model.h"

#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/table_equations.h"
#include "truthtable/table_menu.h"

namespace gvl {

std::vector<TableChoiceItem> tableChoiceItems(const Circuit &circuit)
{
    std::vector<TableChoiceItem> items;
    const TableMenuItems menu = tableMenuItems(circuit.outputCount, circuit.kind(Kind::Display).count);
    // Displays come first, 1 to kMaxDisplays, each only if its flag in tvAffichVisible (indexed
    // from 0) is set; the outputs entry, if shown, is always last.
    for (int n = 1; n <= kMaxDisplays; ++n)
        if (menu.tvAffichVisible[static_cast<std::size_t>(n - 1)])
            items.push_back({{true, n}, "Table de vérité Afficheur " + std::to_string(n)});
    if (menu.tvSortVisible)
        items.push_back({{false, 0}, "Table de vérité (Autres sorties)"});
    return items;
}

TableWindowContent tableWindowContent(Circuit &circuit, Engine &engine, const TableChoice &choice, bool minimalSums)
{
    TableWindowContent content;
    runChecks(circuit, engine);
    content.table = computeTruthTable(circuit, engine, choice);
    content.workListFull = content.table.workListFull;
    runChecks(circuit, engine);
    content.equations = equationLines(circuit, engine, choice);
    content.equationCut = someEquationCut(content.equations);
    // The minimal lines come from the finished table, so this must follow computeTruthTable;
    // equationCut was judged on the structural lines alone, before the merge.
    if (minimalSums)
        content.equations = withMinimalLines(content.equations, minimalEquationLines(content.table));
    return content;
}

}  // namespace gvl
