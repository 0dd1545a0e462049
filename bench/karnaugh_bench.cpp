// Minimal products of sums of random 6-input columns, and the Karnaugh maps
// of fifteen 6-input outputs as the map window, the print and the command
// line make them.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <random>

#include "bench_boards.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "truthtable/karnaugh_drawing.h"
#include "truthtable/karnaugh_map.h"
#include "truthtable/product_of_sums.h"
#include "truthtable/truth_table.h"

namespace {

using namespace gvl;

// The CPU time of this thread, in milliseconds: on a shared machine a
// column's wall time is mostly other programs' turns.
double threadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// 200 columns of 6 inputs, each row 1 at random (the hardest kind to
// cover); every iteration finds all their products of sums, and the counter
// worst_ms is the most CPU time a single column took.
void BM_ProductOfSumsWorstOf200Random6(benchmark::State &state)
{
    std::mt19937 random(23);
    std::vector<std::vector<std::uint8_t>> columns(200, std::vector<std::uint8_t>(64));
    for (auto &c : columns)
        for (auto &v : c)
            v = random() & 1;
    double worst = 0;
    for (auto _ : state) {
        for (const auto &c : columns) {
            const double start = threadMilliseconds();
            const ProductOfSums pos = minimalProductOfSums(6, c);
            benchmark::DoNotOptimize(pos.sums.data());
            worst = std::max(worst, threadMilliseconds() - start);
        }
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_ProductOfSumsWorstOf200Random6)->Unit(benchmark::kMillisecond);

// The full board's fifteen outputs with inputs 7 to 9 held at 0: fifteen
// columns a circuit of six inputs makes. Each iteration makes both maps of
// every output (the groups of the sum of products and of the product of
// sums) and their SVG figures.
void BM_KarnaughMaps6Inputs15Outputs(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    if (!bench::passesChecks(state, *circuit, *engine))
        return;
    const TruthTable nine = computeTruthTable(*circuit, *engine, openingTableChoice(*circuit));
    std::vector<std::vector<std::uint8_t>> columns;
    for (const auto &values : nine.outputValues)
        columns.emplace_back(values.begin(), values.begin() + 64);
    std::vector<std::string> names = tableInputNames(nine);
    names.resize(6);
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const auto &c : columns)
            for (bool pos : {false, true}) {
                const KarnaughMap map = karnaughMap(6, c, names, pos);
                bytes += karnaughSvg(map, "S").size();
            }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_KarnaughMaps6Inputs15Outputs)->Unit(benchmark::kMillisecond);

}  // namespace
