// Opening a circuit file of a full board: reading its records, then placing
// every part again with the placing routines and finding the outputs.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench_boards.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"

namespace {

using namespace gvl;

// Writes the board once before the timed loop, then each iteration reads the file and rebuilds a
// fresh circuit from its layers, so the time covers reading, placing every part again and finding
// the outputs.
void BM_ReadAndRebuildFullBoard(benchmark::State &state)
{
    const std::string path = (std::filesystem::temp_directory_path() / "gravelune_bench_full_board.gvl").string();
    if (!writeCircuitFile(*bench::fullBoard(), path).ok()) {
        state.SkipWithError("the board could not be written");
        return;
    }
    for (auto _ : state) {
        const CircuitFileRead read = readCircuitFile(path);
        auto circuit = std::make_unique<Circuit>(1);
        const FileStatus s = rebuildCircuitFromLayers(*circuit, read.data);
        // Both statuses are tested only after the rebuild; a failure of either skips with an error
        // and leaves the loop by break, so the counters below are still set and the file is still
        // removed.
        if (!read.ok() || !s.ok()) {
            state.SkipWithError("the board could not be read back");
            break;
        }
        benchmark::DoNotOptimize(circuit->outputCount);
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
    state.counters["sizeof_circuit"] = static_cast<double>(sizeof(Circuit));
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadAndRebuildFullBoard)->Unit(benchmark::kMillisecond);

// Overwrites the same path on every iteration; the status is not tested, and only its error text's
// size is kept live.
void BM_WriteFullBoard(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    const std::string path = (std::filesystem::temp_directory_path() / "gravelune_bench_write.gvl").string();
    for (auto _ : state) {
        const FileStatus s = writeCircuitFile(*circuit, path);
        benchmark::DoNotOptimize(s.error.size());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_WriteFullBoard)->Unit(benchmark::kMillisecond);

}  // namespace
