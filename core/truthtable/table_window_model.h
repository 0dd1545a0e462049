#pragma once
// What a truth-table window shows, from the circuit alone: the tables it
// offers (its table menu), the table chosen and the equations beside it,
// structural or each followed by its minimal sum. Both front ends build the
// window from this; they only lay it out and draw it.

#include <string>
#include <vector>

#include "truthtable/equation_layout.h"
#include "truthtable/truth_table.h"

namespace gvl {

class Engine;

// One table the window offers, with its menu text.
struct TableChoiceItem {
    TableChoice choice;
    std::string text;  // "Table de vérité Afficheur N", "Table de vérité (Autres sorties)"
};

// The tables offered for a circuit, in menu order (displays 1..n, then the
// outputs); empty when the menu offers none (the window shows only the table
// it opens on, openingTableChoice).
std::vector<TableChoiceItem> tableChoiceItems(const Circuit &circuit);

struct TableWindowContent {
    TruthTable table;
    std::vector<EquationLine> equations;  // structural lines; with minimal ones (light) when asked
    bool workListFull = false;            // warn with kWorkListFullMessage
    bool equationCut = false;             // warn with kEquationTooLongMessage
};

// The table of `choice` and its equations, computed as the window does: the
// checks mark the sources before each computation. The checks must pass
// (the window opens only then).
TableWindowContent tableWindowContent(Circuit &circuit, Engine &engine, const TableChoice &choice,
                                      bool minimalSums);

}  // namespace gvl
