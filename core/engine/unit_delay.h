#pragma once
// The board seen a gate delay at a time. Every gate, gate-chip group, adder
// output and decoder output takes one step to follow its inputs; wires, LEDs
// and display pins follow at once. A switch change is step 0; each step then
// gives every part with a delay the value its inputs had at the step before.
//
// The model reads the same board with the engine's level rules:
// - a part evaluates only once its inputs are reached, as in a propagation
//   run (a two-input gate both inputs, a chip group, the 2- and 4-bit adders
//   and the decoder all their pins, a 1-bit adder any pin); an input left
//   unconnected is a source at its level, an input reached by nothing (wired
//   only to a ground) never lets its part evaluate. Reached means: a circuit
//   input, a source, or driven by something that evaluates. A loop that
//   feeds itself counts as reached (a ring of inverters runs), which on a
//   board without feedback gives exactly the holes a run reaches;
// - a hole that several things drive (two wires ending there, a wire into a
//   Vcc) follows the one a propagation run hears last, so the test mode and
//   this model agree on it.
// On a board without feedback the levels settle on the test mode's levels;
// a board whose levels still change after kStepLimit steps oscillates.

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "board/circuit.h"

namespace gvl {

class Engine;

extern const char *const kOscillationMessage;
// Steps a run may take; a level that changes at a later step is an oscillation.
inline constexpr int kStepLimit = 256;

bool sameLevels(const Layer33 &a, const Layer33 &b);

// What changed from one step to the next, as the board shows it: the holes
// whose level changed, the wires that carry them (a wire carries the level
// of its first hole), the LEDs whose anode changed, and the segments whose
// pin changed (display index as in the display segment layers, segment 1..7).
struct StepChanges {
    std::vector<Hole> holes;
    std::vector<int> wires;
    std::vector<int> leds;
    std::vector<std::pair<int, int>> segments;
    bool empty() const { return holes.empty(); }
};
StepChanges stepChanges(const Circuit &circuit, const Layer33 &before, const Layer33 &after);

class UnitDelayModel {
public:
    // Reads the board and the sources the checks marked in `engine`
    // (runChecks first). The engine is not changed; one propagation run is
    // made on a scratch engine to learn which driver the test mode hears
    // last at each hole.
    UnitDelayModel(Circuit &circuit, const Engine &engine);

    // A loop on the board: a level that depends on itself through wires and
    // parts.
    bool hasFeedback() const { return feedback_; }
    // The propagation run it was read from needed more than the work list.
    bool workListFull() const { return workListFull_; }

    // Wires, LEDs and Vcc brought up to date at once in `levels`.
    void settleWires(Layer33 &levels) const;
    // One step: every part with a delay takes the value of its inputs in
    // `from`, then the wires follow.
    Layer33 step(const Layer33 &from) const;
    // Step 0 of a switch change: `before` with the input holes at the switch
    // levels (input 1..inputCount), the wires following at once.
    Layer33 switched(const Layer33 &before, const std::array<int, kMaxInputs + 1> &inputLevels) const;

    int inputCount() const { return inputCount_; }

private:
    enum class Fn : std::uint8_t { Gate, Buffer, Inverter, And, Or, AdderBit, Segment };
    struct Part {
        Fn fn;
        int param = 0;             // gate type, adder width, segment 1..7
        int bit = 0;               // adder bit
        std::vector<int> in;       // operand slots
        std::vector<int> reached;  // the pins the engine waits for
        bool anyPin = false;       // evaluates once any of them is reached (1-bit adder)
    };
    enum class DriverKind : std::uint8_t { Vcc, Copy, Part };
    struct Driver {
        DriverKind kind;
        int source = -1;  // Copy: slot of the source hole
        int part = -1;    // Part: index into parts_
        bool wire = false;
    };

    static int slot(int c, int r) { return c * kRows + r; }
    void addPart(Part part, Hole out);
    bool fires(const Driver &d, const std::vector<char> &reached) const;
    int evaluate(const Part &p, const Layer33 &levels) const;

    int inputCount_ = 0;
    std::vector<Part> parts_;
    std::vector<std::vector<Driver>> drivers_;  // by slot
    // The driver a hole follows (index into its drivers), -1 for none.
    std::vector<int> active_;
    // Holes driven by a part with a delay: (slot, part).
    std::vector<std::pair<int, int>> delayed_;
    // Holes driven at once, sources first: (slot, source slot or -1 for Vcc).
    std::vector<std::pair<int, int>> immediate_;
    bool feedback_ = false;
    bool workListFull_ = false;
};

// A switch change followed a step at a time, every step kept.
class StepRun {
public:
    StepRun(const UnitDelayModel &model, const Layer33 &before, const std::array<int, kMaxInputs + 1> &inputLevels);

    // The step shown: 0 just after the change.
    int currentStep() const { return static_cast<int>(states_.size()) - 1; }
    // Nothing changes after the current step, or it never will.
    bool finished() const { return settled_ || oscillating_; }
    bool settled() const { return settled_; }
    bool oscillating() const { return oscillating_; }
    // One step further; false (and nothing done) once finished.
    bool next();
    // To the settled state, or to the last step allowed.
    void runToEnd();

    const Layer33 &before() const { return before_; }
    const Layer33 &levels() const { return states_.back(); }
    const Layer33 &levelsAt(int step) const { return states_[step]; }
    // The levels before `step` (the ones before the change for step 0).
    const Layer33 &levelsBefore(int step) const { return step == 0 ? before_ : states_[step - 1]; }

private:
    void lookAhead();

    const UnitDelayModel *model_;
    Layer33 before_;
    std::vector<Layer33> states_;
    Layer33 pending_;
    bool settled_ = false;
    bool oscillating_ = false;
};

}  // namespace gvl
