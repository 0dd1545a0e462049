// The truth table of a 9-input, 15-output board with its equations, as the
// truth-table window computes them when it opens.

#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "truthtable/equation_layout.h"
#include "truthtable/table_equations.h"
#include "truthtable/table_layout.h"
#include "truthtable/truth_table.h"

namespace {

using namespace gvl;

// The table from one recorded run replayed 64 rows at a time, then the 15
// equations from one run that builds the texts.
void BM_TruthTableWithEquations9x15(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    if (!bench::passesChecks(state, *circuit, *engine))
        return;
    const TableChoice choice = openingTableChoice(*circuit);
    std::size_t textBytes = 0;
    for (auto _ : state) {
        const TruthTable t = computeTruthTable(*circuit, *engine, choice);
        const std::vector<EquationLine> lines = equationLines(*circuit, *engine, choice);
        benchmark::DoNotOptimize(t.outputValues.data());
        textBytes = 0;
        for (const EquationLine &l : lines)
            textBytes += l.expression.size();
    }
    state.counters["rows"] = 512;
    state.counters["equation_bytes"] = static_cast<double>(textBytes);
}
BENCHMARK(BM_TruthTableWithEquations9x15)->Unit(benchmark::kMillisecond);

// The same table from the plain run of each of the 512 rows (the reference
// the fast computation is tested against).
void BM_TruthTableRowByRow9x15(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    if (!bench::passesChecks(state, *circuit, *engine))
        return;
    const TableChoice choice = openingTableChoice(*circuit);
    for (auto _ : state) {
        const TruthTable t = computeTruthTableRowByRow(*circuit, *engine, choice);
        benchmark::DoNotOptimize(t.outputValues.data());
    }
}
BENCHMARK(BM_TruthTableRowByRow9x15)->Unit(benchmark::kMillisecond);

// The window's whole work when it opens on the board, without the drawing:
// the checks, the table, its layout and every label text, the equations and
// their layout. Texts are measured at a fixed 110 twips a character here,
// where the window asks the screen's fonts.
void BM_TruthTableWindow9x15(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    const MeasureText measureText = [](const std::string &text, const TextFont &) {
        return TextExtent{110 * static_cast<int>(text.size()), 240};
    };
    const MeasureWidth measureWidth = [](const std::string &text) { return 110 * static_cast<int>(text.size()); };
    std::size_t items = 0;
    for (auto _ : state) {
        if (!bench::passesChecks(state, *circuit, *engine))
            return;
        const TableChoice choice = openingTableChoice(*circuit);
        const TruthTable t = computeTruthTable(*circuit, *engine, choice);
        const TableLayout l = tableLayout(t.tableInputCount, t.tableOutputColumns);
        const std::vector<TableText> texts = tableTexts(l, t, measureText);
        const std::vector<GridLine> across = horizontalGridLines(l), down = verticalGridLines(l);
        const EquationLayout e = layoutEquations(equationLines(*circuit, *engine, choice), measureWidth);
        items = texts.size() + across.size() + down.size() + e.items.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_TruthTableWindow9x15)->Unit(benchmark::kMillisecond);

}  // namespace
