/*
 * Runs a test of a circuit. start checks the circuit, puts every switch at 0, resets the engine
 * levels, blackens the leads and settles once. flip is flipSwitch followed by settle. The first
 * settle records the propagation into run_, and later ones replay it. end restores lead colours
 * and darkens every LED and segment, while abandon only stops the test. The probe helpers map a
 * board position and a hole to pointer and probe pictures.
 */
#include "engine/test_session.h"

#include <cmath>

#include "editing/display_pictures.h"
#include "editing/hole_snap.h"

namespace gvl {

void colourLeads(Circuit &circuit, bool testRunning)
{
    // Visits every hole in each of the four lead layers, so a lead found in several places is
    // reported once per place. Colour 0 is used throughout a test.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            for (const Layer33 *layer : {&circuit.leadUp, &circuit.leadRight, &circuit.leadDown, &circuit.leadLeft})
                if (const int lead = (*layer)(c, r); lead > 0)
                    circuit.view().leadRecoloured(lead, testRunning ? 0 : circuit.leadColour(lead));
}

void darkenOutputs(Circuit &circuit)
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (const int led = circuit.ledGrid(c, r); led > 0)
                circuit.view().imagePicture(ImageKind::Diode, led, kDarkLedPicture);
            if (const int display = circuit.displayGrid(c, r); display > 0)
                for (int segment = 1; segment <= 7; ++segment)
                    circuit.view().imagePicture(ImageKind::Segment, display * 8 + segment,
                                                displayPictureByKey(segmentPictureKey(segment, false)));
        }
}

int probePictureAt(const Circuit &circuit, const Engine &engine, int c, int r)
{
    // A ground always shows the low picture, whatever level the engine holds there.
    if (circuit.groundGrid(c, r) != 0)
        return kProbeLowPicture;
    return engine.level(c, r) != 0 ? kProbeHighPicture : kProbeLowPicture;
}

ProbeSpot probeSpotAt(const Circuit &circuit, double x, double y)
{
    ProbeSpot spot;
    // Outside this area the pointer stays the arrow (0); inside it, the default becomes the
    // no-measure pointer.
    if (!(x > 800 && x < 11200 && y > 800 && y < 7600))
        return spot;  // the arrow
    spot.pointer = kNoMeasurePointer;
    const int mx = static_cast<int>(std::lround(x));
    const int my = static_cast<int>(std::lround(y));
    // A narrower band, checked after rounding, keeps the no-measure pointer near the edge.
    if (!(mx > 950 && mx < 11050 && my > 950 && my < 7450))
        return spot;
    const int sx = snapToHoleLine(mx);
    const int sy = snapToHoleLine(my);
    // A 0 from snapping is treated as no hole line nearby.
    if (sx == 0 || sy == 0)
        return spot;
    const Hole h{nearestHole(sx), nearestHole(sy)};
    if (circuit.holeState(h.col, h.row) == kHoleEmpty)
        return spot;
    spot.pointer = kMeasurePointer;
    spot.onHole = true;
    spot.hole = h;
    return spot;
}

CheckResult TestSession::start(Circuit &circuit, Engine &engine)
{
    CheckResult checks = runChecks(circuit, engine);
    // On a failed check nothing is changed, and the session stays not running.
    if (checks.failed())
        return checks;
    running_ = true;
    // Clearing recorded_ makes the first settle record a fresh run for this circuit.
    recorded_ = false;
    workListReported_ = false;
    engine.testRunning = true;
    for (int i = 1; i <= circuit.inputCount; ++i)
        engine.inputLevels[static_cast<std::size_t>(i)] = 0;
    engine.resetLevels(circuit);
    colourLeads(circuit, true);
    startWarning_ = settle(circuit, engine);
    return checks;
}

std::string TestSession::flip(Circuit &circuit, Engine &engine, int i)
{
    if (!flipSwitch(circuit, engine, i))
        return {};
    return settle(circuit, engine);
}

bool TestSession::flipSwitch(Circuit &circuit, Engine &engine, int i)
{
    if (!running_ || i < 1 || i > circuit.inputCount)
        return false;
    // Toggles the switch: 0 becomes 1, and any other value becomes 0.
    const int level = engine.inputLevels[static_cast<std::size_t>(i)] == 0 ? 1 : 0;
    engine.setInputLevel(circuit, i, level);
    return true;
}

void TestSession::end(Circuit &circuit, Engine &engine)
{
    // Ending outside a test changes nothing on the board.
    if (!running_)
        return;
    abandon(engine);
    colourLeads(circuit, false);
    darkenOutputs(circuit);
}

void TestSession::abandon(Engine &engine)
{
    running_ = false;
    engine.testRunning = false;
}

std::string TestSession::settle(Circuit &circuit, Engine &engine)
{
    if (!running_)
        return {};
    // The first settle of a test records; every later settle replays the run recorded then.
    const PropagationResult result = recorded_ ? engine.replayLevels(circuit, run_) : engine.recordLevels(circuit, run_);
    recorded_ = true;
    // The overflow message is returned only the first time in a test; later overflows return "".
    if (result.workListFull && !workListReported_) {
        workListReported_ = true;
        return result.message;
    }
    return {};
}

}  // namespace gvl
