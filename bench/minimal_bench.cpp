// Minimal sums of the full board's fifteen columns of nine inputs, minimal
// sums of random columns, and the grading of a class of thirty 9-input
// circuits against a reference (each circuit read from its file bytes,
// rebuilt, checked and tabulated, then compared).

#include <benchmark/benchmark.h>

#include <random>

#include "bench_boards.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/table_grading.h"
#include "truthtable/truth_table.h"

namespace {

using namespace gvl;

TruthTable tableOf(Circuit &circuit)
{
    auto engine = std::make_unique<Engine>();
    runChecks(circuit, *engine);
    return computeTruthTable(circuit, *engine, openingTableChoice(circuit));
}

void BM_MinimalEquationsFullBoard(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    const TruthTable table = tableOf(*circuit);
    for (auto _ : state) {
        const std::vector<EquationLine> lines = minimalEquationLines(table);
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_MinimalEquationsFullBoard)->Unit(benchmark::kMillisecond);

// Columns of n inputs with each row 1 at random: the hardest kind to cover.
void BM_MinimalSumRandomColumn(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(0));
    std::mt19937 random(12);
    std::vector<std::vector<std::uint8_t>> columns(16, std::vector<std::uint8_t>(static_cast<std::size_t>(1 << n)));
    for (auto &c : columns)
        for (auto &v : c)
            v = random() & 1;
    std::size_t k = 0;
    for (auto _ : state) {
        const std::vector<Product> sum = minimalSum(n, columns[k++ % columns.size()]);
        benchmark::DoNotOptimize(sum.data());
    }
}
BENCHMARK(BM_MinimalSumRandomColumn)->Arg(6)->Arg(7)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_GradeClassOf30(benchmark::State &state)
{
    auto reference = bench::fullBoard();
    const EncodedCircuit file = encodeCircuitFile(*reference);
    const TruthTable expected = tableOf(*reference);
    for (auto _ : state) {
        int conforming = 0;
        for (int pupil = 0; pupil < 30; ++pupil) {
            const CircuitFileRead read = decodeCircuitFile(file.bytes);
            Circuit circuit(pupil + 2);
            rebuildCircuitFromLayers(circuit, read.data);
            conforming += compareTables(expected, tableOf(circuit)).matches();
        }
        benchmark::DoNotOptimize(conforming);
    }
}
BENCHMARK(BM_GradeClassOf30)->Unit(benchmark::kMillisecond);

}  // namespace
