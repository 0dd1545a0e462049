// Minimal sums of the full board's fifteen columns of nine inputs, minimal
// sums of random columns, the columns the exact search cannot finish (under
// the table's budget, and exactly where it can), and the grading of a class of thirty 9-input
// circuits against a reference (each circuit read from its file bytes,
// rebuilt, checked and tabulated, then compared).

#include <benchmark/benchmark.h>

#include <bit>
#include <random>
#include <string>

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

// Columns whose exact cover explodes. n inputs: "not all equal", bit 1 of
// the count of inputs at 1, and random columns with seven rows in eight at 1.
std::vector<std::uint8_t> hardColumn(int kind, int n, unsigned seed = 3)
{
    std::vector<std::uint8_t> c(static_cast<std::size_t>(1 << n));
    std::mt19937 random(seed);
    for (int r = 0; r < (1 << n); ++r) {
        const unsigned ones = static_cast<unsigned>(std::popcount(static_cast<unsigned>(r)));
        c[static_cast<std::size_t>(r)] = kind == 0   ? (r != 0 && r != (1 << n) - 1)
                                         : kind == 1 ? ((ones >> 1) & 1)
                                                     : (random() % 8 != 0);
    }
    return c;
}

const char *const kHardNames[] = {"not all equal", "bit 1 of the count", "mostly ones"};

// A table of nine inputs whose `outputs` outputs all show one hard column,
// as fifteen LEDs on one "not all equal" output do.
TruthTable hardTable(int kind, int outputs)
{
    TruthTable t;
    t.tableInputCount = 9;
    t.tableOutputColumns = outputs;
    for (int k = 9; k >= 1; --k)
        t.inputHeaders.push_back("E" + std::to_string(k - 1));
    for (int j = outputs; j >= 1; --j)
        t.valueHeaders.push_back("S" + std::to_string(j - 1));
    t.outputValues.assign(static_cast<std::size_t>(outputs), hardColumn(kind, 9));
    return t;
}

// What the window, the command-line tool and the lab sheet do with such a
// table: all its minimal sums under the table's budget (kMinimalSumsTime).
// Args: the kind of column, the number of outputs showing it.
void BM_MinimalEquationsHardTableWithinBudget(benchmark::State &state)
{
    const TruthTable table = hardTable(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.SetLabel(kHardNames[state.range(0)]);
    for (auto _ : state) {
        const std::vector<EquationLine> lines = minimalEquationLinesWithin(table, tableBudget());
        benchmark::DoNotOptimize(lines.data());
    }
}
BENCHMARK(BM_MinimalEquationsHardTableWithinBudget)
    ->Args({0, 1})
    ->Args({0, 15})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The exact search on the cases it can finish: "not all equal" of up to
// nine inputs, bit 1 of the count of up to six. Args: the kind of column, n.
void BM_MinimalSumHardColumnExact(benchmark::State &state)
{
    const int n = static_cast<int>(state.range(1));
    const std::vector<std::uint8_t> column = hardColumn(static_cast<int>(state.range(0)), n);
    state.SetLabel(kHardNames[state.range(0)]);
    for (auto _ : state) {
        const std::vector<Product> sum = minimalSum(n, column);
        benchmark::DoNotOptimize(sum.data());
    }
}
BENCHMARK(BM_MinimalSumHardColumnExact)
    ->Args({0, 6})
    ->Args({0, 7})
    ->Args({0, 8})
    ->Args({0, 9})
    ->Args({1, 5})
    ->Args({1, 6})
    ->Unit(benchmark::kMillisecond);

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
