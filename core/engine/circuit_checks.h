#pragma once
// The checks run before a test or a truth table: no output at all, a gate
// output wired to ground, an input switch wired to ground, a chip output
// wired to ground, a display whose ground pin does not reach a ground. The
// same pass marks in the engine's sourceGrid the holes to seed: every Vcc and
// every part input that nothing is connected to.

#include <string>
#include <vector>

#include "board/circuit.h"
#include "engine/engine.h"
#include "engine/output_discovery.h"
#include "engine/wire_walk.h"

namespace gvl {

// The five messages, in the order they are shown (title kErrorTitle).
extern const char *const kNoOutputMessage;
extern const char *const kGateOutputToGroundMessage;
extern const char *const kInputShortCircuitMessage;
extern const char *const kChipOutputToGroundMessage;
extern const char *const kDisplayGroundMessage;

struct CheckResult {
    bool noOutput = false;
    bool gateOutputToGround = false;
    bool inputShortCircuit = false;
    bool chipOutputToGround = false;
    bool displayGroundNotConnected = false;
    // The message of each flag set, in the order above: one message box each,
    // titled kErrorTitle, error icon, OK. The caller goes on only when empty.
    std::vector<std::string> messages;
    // What the output discovery at the start of the checks found.
    OutputDiscovery discovery;

    bool failed() const { return !messages.empty(); }
};

// Runs output discovery, then the checks, and rebuilds engine.sourceGrid.
CheckResult runChecks(Circuit &circuit, Engine &engine);

// True when a wire chain drawn from `from` leaving it going `way`, followed
// from first end to second end through any number of wires, reaches a ground.
// No wire is entered twice, so a closed loop of wires ends the walk.
bool netReachesGround(const Circuit &circuit, Hole from, Direction way);

// A part input with no wire attached: no lead arrives from the left, from
// above or from below, and it is not a circuit input hole.
bool unconnectedInput(const Circuit &circuit, int c, int r);

}  // namespace gvl
