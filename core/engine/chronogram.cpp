/*
 * Builds a Chronogram from a StepRun by reading each signal's hole on the run's level grids, first
 * the level before the switch change and then each step from 0 to the current one. Inputs come
 * first, then numbered outputs, then display segment pins found by scanning the seven segment
 * layers, then the probe. The export writers and the window use the result. They rely on that
 * order and on each signal's levels covering steps 0 to lastStep.
 */
#include "engine/chronogram.h"

#include <algorithm>
#include <tuple>

#include "engine/unit_delay.h"
#include "labels/names.h"

namespace gvl {

namespace {

// Segment 1 to 7 picks layer a to g. Any other number indexes past the table, so callers pass only
// 1..7.
const Layer33 &segmentLayer(const Circuit &c, int segment)
{
    const Layer33 *layers[] = {&c.displaySegA, &c.displaySegB, &c.displaySegC, &c.displaySegD,
                               &c.displaySegE, &c.displaySegF, &c.displaySegG};
    return *layers[segment - 1];
}

ChronogramSignal signalAt(const StepRun &run, std::string name, ChronogramSignal::Role role, Hole h)
{
    ChronogramSignal s;
    s.name = std::move(name);
    s.role = role;
    s.hole = h;
    // Only a grid value of exactly 1 counts as high. Any other value is stored as 0.
    s.before = static_cast<std::uint8_t>(run.before()(h.col, h.row) == 1);
    for (int step = 0; step <= run.currentStep(); ++step)
        s.levels.push_back(static_cast<std::uint8_t>(run.levelsAt(step)(h.col, h.row) == 1));
    return s;
}

}  // namespace

std::string segmentSignalName(int displayNumber, int segment)
{
    // Segment 1 gives 'a', so display 2 and segment 3 give "A2.c".
    return "A" + std::to_string(displayNumber) + "." + std::string(1, static_cast<char>('a' + segment - 1));
}

std::string Chronogram::status() const
{
    // Oscillation is tested before settled, so a run reported as both shows the oscillation
    // message.
    if (oscillating)
        return kOscillationMessage;
    if (settled)
        return "Niveaux stables après " + std::to_string(lastStep) + (lastStep > 1 ? " étapes." : " étape.");
    return "Étape " + std::to_string(lastStep) + " : la suite au pas suivant.";
}

// The loop compares against `before` first, so a signal that switches with the change itself
// returns 0, and one that first moves at step 2 returns 2.
int Chronogram::firstChange(const ChronogramSignal &s)
{
    std::uint8_t prev = s.before;
    for (int k = 0; k < static_cast<int>(s.levels.size()); ++k) {
        if (s.levels[k] != prev)
            return k;
        prev = s.levels[k];
    }
    return -1;
}

Chronogram chronogramOf(const Circuit &circuit, const StepRun &run, std::optional<Hole> probe)
{
    using Role = ChronogramSignal::Role;
    Chronogram g;
    g.lastStep = run.currentStep();
    g.settled = run.settled();
    g.oscillating = run.oscillating();
    std::vector<std::string> inputNames;
    // Entries beyond kMaxInputs or kMaxOutputs are skipped even when the counts are larger. The
    // input names are kept so that outputNameApart can tell an output sharing one of them apart.
    for (int i = 1; i <= circuit.inputCount && i <= kMaxInputs; ++i) {
        inputNames.push_back(circuit.inputNames[i]);
        g.waves.push_back(signalAt(run, circuit.inputNames[i], Role::Input, inputHole(i)));
    }
    // An output named as an input is told apart from it.
    for (int n = 1; n <= circuit.outputCount && n <= kMaxOutputs; ++n)
        g.waves.push_back(
            signalAt(run, outputNameApart(circuit.outputNames[n], inputNames), Role::Output, circuit.outputPoint[n]));
    // Display segments by display number, then a..g; a pin is found on the
    // segment layers (a display whose pins are gone has none).
    std::vector<std::tuple<int, int, Hole>> pins;
    // A pin is any hole whose segment layer holds a display index in 1..kMaxPartIndex. Its display
    // number comes from displayNumber for that index.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            for (int segment = 1; segment <= 7; ++segment)
                if (const int display = segmentLayer(circuit, segment)(c, r); display > 0 && display <= kMaxPartIndex)
                    pins.emplace_back(circuit.displayNumber[display], segment, Hole{c, r});
    // Pins are ordered by display number, then by segment. The hole plays no part in the order.
    std::sort(pins.begin(), pins.end(), [](const auto &a, const auto &b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (const auto &[number, segment, hole] : pins)
        g.waves.push_back(signalAt(run, segmentSignalName(number, segment), Role::Segment, hole));
    // A probe outside the board adds no row.
    if (probe && Layer33::inside(probe->col, probe->row))
        g.waves.push_back(signalAt(run,
                                   "Sonde (" + std::to_string(probe->col) + ", " + std::to_string(probe->row) + ")",
                                   Role::Probe, *probe));
    return g;
}

}  // namespace gvl
