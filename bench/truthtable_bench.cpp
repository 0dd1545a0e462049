// The truth table of a 9-input, 15-output board with its equations, as the
// truth-table window computes them when it opens.

#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

namespace {

using namespace gvl;

void BM_TruthTableWithEquations9x15(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    if (runChecks(*circuit, *engine).failed()) {
        state.SkipWithError("the board fails its checks");
        return;
    }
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

}  // namespace
