#pragma once
// The evaluation engine: one set of grids that describes the circuit being
// evaluated. A propagation run gives every hole a signal can reach a level
// (0 or 1) and an equation text, starting from the inputs and the sources and
// following wires from their first hole to their last, through the parts.
// The run reads the board's layers directly; the order in which holes are
// reached is what shapes the equation texts.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/circuit.h"
#include "engine/work_list.h"

namespace gvl {

class LevelProgram;

// The message of a run that needed more than the work list holds.
extern const char *const kWorkListFullMessage;

struct PropagationResult {
    // The run needed more than the 1001 slots of the work list: it went to
    // the end of the list and stopped, so some holes may be out of date.
    bool workListFull = false;
    std::string message;  // kWorkListFullMessage when workListFull, else empty
};

// Pin-reached flags of one kind of packaged part: [part index 1..500][pin 1..9],
// -1 when the pin was reached in the current run.
using PinFlags = std::array<std::array<std::int16_t, 10>, kMaxPartIndex + 1>;

// Whether a run builds the equation texts. No level depends on a text, so a
// run that only wants levels (a truth table's rows, a test) skips them and
// leaves every text as it was.
enum class Texts { Built, Skipped };

class Engine {
public:
    Engine();

    // ---- the grids of the circuit being evaluated
    Layer33 levelGrid;    // 0 low, 1 high
    Layer33 visitedGrid;  // 1 at a two-input gate input reached in this run
    Layer33 sourceGrid;   // 1 at a hole seeded as a source (written by the checks)
    WorkList workList;

    const std::string &expr(int c, int r) const;
    void setExpr(int c, int r, const std::string &text);
    int level(int c, int r) const { return levelGrid(c, r); }

    // Level given to each input switch, by input 1..9.
    std::array<int, kMaxInputs + 1> inputLevels{};

    // While true, LEDs and display segments reached are shown lit or dark.
    bool testRunning = false;

    PinFlags decoderPinReached{}, adder2PinReached{}, adder4PinReached{};
    PinFlags chipEt3PinReached{}, chipOu3PinReached{}, chipEt4PinReached{}, chipOu4PinReached{};

    // ---- interfaces
    // Every level 0, then each input hole at its inputLevels value.
    void resetLevels(const Circuit &circuit);
    // Every text "0", then each input hole at its input's name.
    void resetExpressions(const Circuit &circuit);
    // A switch change during a test: input i (1-based) takes a level, and so
    // does its hole.
    void setInputLevel(const Circuit &circuit, int i, int level);
    // One propagation run over the circuit. LED pictures (imagePicture of
    // Diode: 9 dark, 10 lit) and display segments (imagePicture of Segment,
    // index 8 * display + segment, the DAffich picture of its lit or dark key)
    // are reported to the circuit's view while testRunning is true.
    PropagationResult propagateLevels(Circuit &circuit, Texts texts = Texts::Built);
    // A run without texts that also writes down in `program` every level
    // operation it performs, in order (see level_program.h).
    PropagationResult recordLevels(Circuit &circuit, LevelProgram &program);
    // A run that repeats a recorded one from the levels as they stand, as a
    // switch click during a test does: the same level operations and, while
    // testRunning, the same LED and segment pictures in the same order. The
    // recording must come from a run of this circuit with the same sources;
    // visitedGrid, the work list and the pin flags stay as that run left them.
    PropagationResult replayLevels(Circuit &circuit, const LevelProgram &program);
    // The program the current run writes to, or null.
    LevelProgram *recording() const { return recording_; }

    // Writes a level and a text at a hole and queues the hole. The text is
    // dropped in a run that skips texts, and cut when it passes the longest
    // text kept (see expression_text.h).
    void drive(int c, int r, int level, std::string text);
    // The current run builds texts: steps skip building them otherwise.
    bool buildingTexts() const { return texts_; }

private:
    void processHole(Circuit &circuit, Hole h);
    void wireStep(const Circuit &circuit, Hole h);
    void ledStep(Circuit &circuit, Hole h);
    void twoInputGateStep(const Circuit &circuit, Hole h);
    void oneInputGateStep(const Circuit &circuit, Hole h);

    // Marks pin p of part `index` reached in `flags`, and remembers the part
    // so that the next run clears its flags again.
    void markPin(PinFlags &flags, int index, int p);

    std::array<std::string, kColumns * kRows> exprGrid_;
    bool texts_ = true;
    LevelProgram *recording_ = nullptr;
    // The pin-reached rows the last run marked: only these are cleared.
    std::vector<std::pair<PinFlags *, int>> markedParts_;
};

// The pin number of the hole (c, r) of a packaged part whose index grid is
// `grid`: 1 plus the holes directly above that hold the same index.
int pinNumber(const Layer33 &grid, int c, int r);

}  // namespace gvl
