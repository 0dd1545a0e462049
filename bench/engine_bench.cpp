// Propagation and output discovery on a full board.

#include <benchmark/benchmark.h>

#include "bench_boards.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/level_program.h"
#include "engine/output_discovery.h"

namespace {

using namespace gvl;

// What a test does after a switch click: one input switch changes, then the
// run recorded when the test started is repeated from the levels the last run
// left. Each iteration flips the next of the nine inputs.
void BM_PropagationFullBoard(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    if (!bench::passesChecks(state, *circuit, *engine))
        return;
    LevelProgram program;
    engine->resetLevels(*circuit);
    engine->recordLevels(*circuit, program);
    int input = 0;
    bool full = false;
    for (auto _ : state) {
        input = input % kMaxInputs + 1;
        engine->setInputLevel(*circuit, input, 1 - engine->inputLevels[input]);
        full |= engine->replayLevels(*circuit, program).workListFull;
        benchmark::DoNotOptimize(engine->level(0, 1));
    }
    state.counters["work_list_full"] = full ? 1 : 0;
    state.counters["operations"] = program.size();
}
BENCHMARK(BM_PropagationFullBoard)->Unit(benchmark::kMicrosecond);

// The same click followed by the plain run (levels only), as the first run of
// a test does.
void BM_PlainPropagationFullBoard(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    if (!bench::passesChecks(state, *circuit, *engine))
        return;
    engine->resetLevels(*circuit);
    engine->propagateLevels(*circuit, Texts::Skipped);
    int input = 0;
    bool full = false;
    for (auto _ : state) {
        input = input % kMaxInputs + 1;
        engine->setInputLevel(*circuit, input, 1 - engine->inputLevels[input]);
        full |= engine->propagateLevels(*circuit, Texts::Skipped).workListFull;
        benchmark::DoNotOptimize(engine->level(0, 1));
    }
    state.counters["work_list_full"] = full ? 1 : 0;
}
BENCHMARK(BM_PlainPropagationFullBoard)->Unit(benchmark::kMicrosecond);

// The run that builds the equations: levels and texts set again from the
// inputs, then a run with texts. Each iteration takes the next of the 512
// input combinations.
void BM_PropagationWithTextsFullBoard(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    if (!bench::passesChecks(state, *circuit, *engine))
        return;
    int row = 0;
    bool full = false;
    for (auto _ : state) {
        for (int b = 0; b < kMaxInputs; ++b)
            engine->inputLevels[b + 1] = (row >> b) & 1;
        row = (row + 1) & 511;
        engine->resetLevels(*circuit);
        engine->resetExpressions(*circuit);
        full |= engine->propagateLevels(*circuit).workListFull;
        benchmark::DoNotOptimize(engine->level(0, 1));
    }
    state.counters["work_list_full"] = full ? 1 : 0;
}
BENCHMARK(BM_PropagationWithTextsFullBoard)->Unit(benchmark::kMicrosecond);

// Output discovery from scratch, as after every wire, LED or ground change.
void BM_OutputDiscoveryFullBoard(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    for (auto _ : state) {
        const OutputDiscovery d = findOutputs(*circuit);
        benchmark::DoNotOptimize(d.outputFound);
    }
    state.counters["outputs"] = circuit->outputCount;
}
BENCHMARK(BM_OutputDiscoveryFullBoard)->Unit(benchmark::kMicrosecond);

// The checks run before a test or a truth table (they start with a discovery).
void BM_ChecksFullBoard(benchmark::State &state)
{
    auto circuit = bench::fullBoard();
    auto engine = std::make_unique<Engine>();
    for (auto _ : state) {
        const CheckResult r = runChecks(*circuit, *engine);
        benchmark::DoNotOptimize(r.messages.size());
    }
}
BENCHMARK(BM_ChecksFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
