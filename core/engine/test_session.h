#pragma once
// A test of a circuit as the front ends run it: the checks, the switches at
// 0, the leads black, the levels propagated and shown on the LEDs and the
// displays; a switch flip propagates again; the end puts the editing look
// back. Also what the probe shows at a place on the board. The engine reports
// the LED and segment pictures to the circuit's view; the front end draws the
// board's test look, the switches and the messages.

#include <string>
#include <vector>

#include "board/circuit.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/level_program.h"

namespace gvl {

// Pictures of the test (ImaList numbers).
inline constexpr int kEditingBoardPicture = 13;
inline constexpr int kTestingBoardPicture = 14;
inline constexpr int kSwitchOpenPicture = 15;
inline constexpr int kSwitchClosedPicture = 16;
inline constexpr int kDarkLedPicture = 9;
inline constexpr int kProbeLowPicture = 23;
inline constexpr int kProbeHighPicture = 24;
// Pointer pictures of the probe: a place that can be measured, a place that cannot.
inline constexpr int kMeasurePointer = 6;
inline constexpr int kNoMeasurePointer = 7;

// Lead colouring: every lead black during a test, else in its own colour.
void colourLeads(Circuit &circuit, bool testRunning);
// Every LED dark and every display's segments dark.
void darkenOutputs(Circuit &circuit);

// The probe picture for a hole: low on a ground whatever its level, else
// high when the level is not 0.
int probePictureAt(const Circuit &circuit, const Engine &engine, int c, int r);

// What a board position gives the probe: the pointer (0 the arrow, else an
// Imapoint picture) and, when an occupied hole is caught, that hole.
struct ProbeSpot {
    int pointer = 0;
    bool onHole = false;
    Hole hole;
};
ProbeSpot probeSpotAt(const Circuit &circuit, double x, double y);

class TestSession {
public:
    // Runs the checks; when they pass, the test starts: every switch at 0,
    // leads black, one propagation (recorded, then replayed at each flip).
    // The messages of the checks that failed are returned, one message box
    // each; the test runs only when there is none.
    CheckResult start(Circuit &circuit, Engine &engine);
    bool running() const { return running_; }
    // The level of switch i (1-based) during the test.
    int switchLevel(const Engine &engine, int i) const { return engine.inputLevels[static_cast<std::size_t>(i)]; }
    // A click on switch i: its level flips and the levels propagate again.
    // Returns the work-list message the first time a run overflows, else "".
    std::string flip(Circuit &circuit, Engine &engine, int i);
    // The two halves of a flip, for a front end that may run the click step
    // by step (a unit-delay run) instead of settling it: the level of switch
    // i flips (false, nothing done, outside a test or for no such switch);
    // then the levels settle, with the work-list message as flip gives it.
    bool flipSwitch(Circuit &circuit, Engine &engine, int i);
    std::string settle(Circuit &circuit, Engine &engine);
    // The end of the test: leads in their colours, LEDs and segments dark.
    void end(Circuit &circuit, Engine &engine);
    // The end of a test whose circuit is gone (its window closed): nothing to restore.
    void abandon(Engine &engine);
    // The work-list message of the start's run, when it overflowed.
    const std::string &startWarning() const { return startWarning_; }

private:
    bool running_ = false;
    bool recorded_ = false;
    bool workListReported_ = false;
    std::string startWarning_;
    LevelProgram run_;
};

}  // namespace gvl
