/*
 * Runs propagation over the board. propagateLevels clears the work list, visitedGrid and the pin
 * flags the last run marked, then queues the inputs and the source holes. It then walks the work
 * list slot by slot. processHole hands each hole to the step of whatever the layers place there,
 * and each step writes its outputs through drive, which sets the level, optionally stores the
 * text, and queues the output hole for a later slot. With recording_ set, every level write is
 * also written to a LevelProgram, and replayLevels applies such a program to levelGrid without
 * walking the board.
 */
#include "engine/engine.h"

#include "editing/tool_codes.h"
#include "engine/expression_text.h"
#include "engine/level_program.h"
#include "engine/packaged_parts.h"
#include "engine/wire_walk.h"

namespace gvl {

// Put in PropagationResult::message by both propagateLevels and replayLevels whenever the work
// list overflowed.
const char *const kWorkListFullMessage =
    "Ce circuit est trop grand ou se reboucle sur lui-même : la simulation a été interrompue.\n\n"
    "Les niveaux et les équations affichés peuvent être incomplets.";

namespace {

// A static string, because expr returns a reference: off-board reads and reset holes all refer to
// this one text.
const std::string kZeroText = "0";

constexpr int kLitLedPicture = 10;
constexpr int kDarkLedPicture = 9;

// Any level other than 1 counts as low, so notLevel(1) is 0 and every other value gives 1.
int notLevel(int v) { return v == 1 ? 0 : 1; }

void showLed(Circuit &circuit, int index, int level)
{
    circuit.view().imagePicture(ImageKind::Diode, index, level == 1 ? kLitLedPicture : kDarkLedPicture);
}

}  // namespace

Engine::Engine() { exprGrid_.fill(kZeroText); }

// Texts are stored column by column, kRows per column: hole (2, 5) is entry 2 * kRows + 5. A read
// off the board gives "0".
const std::string &Engine::expr(int c, int r) const
{
    if (!Layer33::inside(c, r))
        return kZeroText;
    return exprGrid_[c * kRows + r];
}

void Engine::setExpr(int c, int r, const std::string &text)
{
    if (Layer33::inside(c, r))
        exprGrid_[c * kRows + r] = text;
}

void Engine::resetLevels(const Circuit &circuit)
{
    levelGrid.clear();
    // Inputs are 1-based, so slot 0 of inputLevels is never used, and both the circuit's count and
    // kMaxInputs bound the loop.
    for (int i = 1; i <= circuit.inputCount && i <= kMaxInputs; ++i) {
        const Hole h = inputHole(i);
        levelGrid.set(h.col, h.row, inputLevels[i]);
    }
}

void Engine::resetExpressions(const Circuit &circuit)
{
    exprGrid_.fill(kZeroText);
    for (int i = 1; i <= circuit.inputCount && i <= kMaxInputs; ++i) {
        const Hole h = inputHole(i);
        setExpr(h.col, h.row, circuit.inputNames[i]);
    }
}

void Engine::setInputLevel(const Circuit &circuit, int i, int level)
{
    // An out-of-range input is ignored. Nothing is queued or propagated here: only the input's
    // level and its hole change.
    if (i < 1 || i > kMaxInputs || i > circuit.inputCount)
        return;
    inputLevels[i] = level;
    const Hole h = inputHole(i);
    levelGrid.set(h.col, h.row, level);
}

// The text is taken by value so that it can be cut and then moved into the grid. An off-board hole
// is neither written nor queued.
void Engine::drive(int c, int r, int level, std::string text)
{
    if (!Layer33::inside(c, r))
        return;
    levelGrid.set(c, r, level);
    if (texts_) {
        cutLongExpression(text);
        exprGrid_[c * kRows + r] = std::move(text);
    }
    workList.append({c, r});
}

PropagationResult Engine::propagateLevels(Circuit &circuit, Texts texts)
{
    // Kept as a member so that each step can check it without passing it down.
    texts_ = texts == Texts::Built;
    workList.clear();
    visitedGrid.clear();
    // Every pin-reached flag 0: only the parts the last run marked can hold one.
    for (const auto &[flags, index] : markedParts_)
        (*flags)[index] = {};
    markedParts_.clear();

    // Seeding order is inputs 1..n, then sources column by column; since later holes see earlier
    // ones' texts, this order shapes the equations.
    for (int i = 1; i <= circuit.inputCount && i <= kMaxInputs; ++i)
        workList.append(inputHole(i));
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (sourceGrid(c, r) == 1)
                workList.append({c, r});

    // Holes queued by drive during the loop land in later slots, so this single pass over every
    // slot also processes them.
    for (int k = 0; k < WorkList::kSlots; ++k)
        if (workList.filled(k))
            processHole(circuit, workList.at(k));

    PropagationResult result;
    if (workList.overflowed()) {
        result.workListFull = true;
        result.message = kWorkListFullMessage;
    }
    return result;
}

PropagationResult Engine::recordLevels(Circuit &circuit, LevelProgram &program)
{
    program.clear();
    recording_ = &program;
    // Recording forces Texts::Skipped. recording_ is reset afterwards so that later runs don't
    // append to this program, and the overflow flag is kept so that each replay reports it too.
    const PropagationResult result = propagateLevels(circuit, Texts::Skipped);
    recording_ = nullptr;
    program.workListFull = result.workListFull;
    return result;
}

PropagationResult Engine::replayLevels(Circuit &circuit, const LevelProgram &program)
{
    // Pictures are sent only while testRunning. A positive LED index selects an LED, and 0 selects
    // a display segment.
    program.apply(levelGrid, [&](int led, int display, int segment, int level) {
        if (!testRunning)
            return;
        if (led > 0)
            showLed(circuit, led, level);
        else
            showSegment(circuit, display, segment, level == 1);
    });
    PropagationResult result;
    if (program.workListFull) {
        result.workListFull = true;
        result.message = kWorkListFullMessage;
    }
    return result;
}

void Engine::markPin(PinFlags &flags, int index, int p)
{
    // Out-of-range parts or pins are ignored. A part's row that is still all zeros has no pin
    // marked yet in this run, so the part is remembered once, on its first pin. For example, pin 3
    // of part 7 sets flags[7][3] to -1 and pushes (flags, 7) once.
    if (index < 1 || index > kMaxPartIndex || p < 1 || p > 9)
        return;
    if (flags[index] == PinFlags::value_type{})
        markedParts_.emplace_back(&flags, index);
    flags[index][p] = -1;
}

void Engine::processHole(Circuit &circuit, Hole h)
{
    const int c = h.col, r = h.row;
    // Vcc comes first so that the hole holds 1 before wireStep copies its level onward.
    if (circuit.vccGrid(c, r) > 0) {
        levelGrid.set(c, r, 1);
        if (texts_)
            setExpr(c, r, "1");
        if (recording_)
            recording_->one(h);
    }
    wireStep(circuit, h);
    if (circuit.ledGrid(c, r) > 0)
        ledStep(circuit, h);
    const int gateType = circuit.gateGrid(c, r);
    if (isTwoInputGate(gateType)) {
        // The input is marked visited before the step. twoInputGateStep computes nothing until the
        // partner input is also visited, so the gate fires when the second of its two inputs is
        // reached.
        visitedGrid.set(c, r, 1);
        twoInputGateStep(circuit, h);
    }
    if (isOneInputGate(gateType))
        oneInputGateStep(circuit, h);
    if (circuit.displaySegA(c, r) > 0 || circuit.displaySegB(c, r) > 0 || circuit.displaySegC(c, r) > 0 ||
        circuit.displaySegD(c, r) > 0 || circuit.displaySegE(c, r) > 0 || circuit.displaySegF(c, r) > 0 ||
        circuit.displaySegG(c, r) > 0)
        displayPinStep(*this, circuit, h);
    if (const int i = circuit.decoderGrid(c, r); i > 0) {
        // The pin is marked before the part's step runs, so the step sees this pin as reached.
        markPin(decoderPinReached, i, pinNumber(circuit.decoderGrid, c, r));
        decoderStep(*this, circuit, i);
    }
    if (const int i = circuit.adder1Grid(c, r); i > 0)
        adder1Step(*this, circuit, i);
    if (const int i = circuit.adder2Grid(c, r); i > 0) {
        markPin(adder2PinReached, i, pinNumber(circuit.adder2Grid, c, r));
        adder2Step(*this, circuit, i);
    }
    if (const int i = circuit.adder4Grid(c, r); i > 0) {
        markPin(adder4PinReached, i, pinNumber(circuit.adder4Grid, c, r));
        adder4Step(*this, circuit, i);
    }
    // Member pointers let the four chip kinds share one mark-then-step sequence.
    struct Chip {
        const Layer33 Circuit::*grid;
        PinFlags Engine::*flags;
        Kind kind;
    };
    static constexpr Chip chips[] = {
        {&Circuit::chipEt3Grid, &Engine::chipEt3PinReached, Kind::ChipEt3},
        {&Circuit::chipOu3Grid, &Engine::chipOu3PinReached, Kind::ChipOu3},
        {&Circuit::chipEt4Grid, &Engine::chipEt4PinReached, Kind::ChipEt4},
        {&Circuit::chipOu4Grid, &Engine::chipOu4PinReached, Kind::ChipOu4},
    };
    for (const Chip &chip : chips) {
        const Layer33 &grid = circuit.*chip.grid;
        if (const int i = grid(c, r); i > 0) {
            const int p = pinNumber(grid, c, r);
            markPin(this->*chip.flags, i, p);
            chipStep(*this, circuit, chip.kind, i, p);
        }
    }
}

void Engine::wireStep(const Circuit &circuit, Hole h)
{
    const int c = h.col, r = h.row;
    // Each positive start layer begins a wire at h in that direction. The far end gets h's level
    // and text, and the copy is recorded before drive.
    const int starts[] = {circuit.wireStartRight(c, r), circuit.wireStartLeft(c, r), circuit.wireStartDown(c, r),
                          circuit.wireStartUp(c, r)};
    static constexpr Direction ways[] = {Direction::Right, Direction::Left, Direction::Down, Direction::Up};
    for (int k = 0; k < 4; ++k) {
        if (starts[k] <= 0)
            continue;
        const Hole end = wireSecondEnd(circuit, h, ways[k]);
        if (recording_)
            recording_->copy(end, h);
        drive(end.col, end.row, level(h.col, h.row), texts_ ? expr(h.col, h.row) : std::string());
    }
}

void Engine::ledStep(Circuit &circuit, Hole h)
{
    const int lvl = level(h.col, h.row);
    // The picture is shown, and recorded, only while a test runs. The level itself is always
    // passed on.
    if (testRunning) {
        if (recording_)
            recording_->ledPicture(circuit.ledGrid(h.col, h.row), h);
        showLed(circuit, circuit.ledGrid(h.col, h.row), lvl);
    }
    if (recording_)
        recording_->copy({h.col + 2, h.row}, h);
    // An LED passes its level and text to the hole two columns to its right.
    drive(h.col + 2, h.row, lvl, texts_ ? expr(h.col, h.row) : std::string());
}

void Engine::oneInputGateStep(const Circuit &circuit, Hole h)
{
    const int type = circuit.gateGrid(h.col, h.row);
    const int a = level(h.col, h.row);
    if (recording_ && type == kGateOui)
        recording_->copy({h.col + 3, h.row}, h);
    if (recording_ && type == kGateNon)
        recording_->invert({h.col + 3, h.row}, h);
    // OUI copies its input to the hole three columns right and NON inverts it; any other type
    // writes nothing.
    if (type == kGateOui)
        drive(h.col + 3, h.row, a, texts_ ? expr(h.col, h.row) : std::string());
    else if (type == kGateNon)
        drive(h.col + 3, h.row, notLevel(a), texts_ ? negation(expr(h.col, h.row)) : std::string());
}

void Engine::twoInputGateStep(const Circuit &circuit, Hole h)
{
    const int c = h.col, r = h.row;
    // The two inputs share a gate index and are two rows apart. If the hole two rows down has the
    // same index, h is the upper input; otherwise it is the lower one. The output q is three
    // columns right, on the middle row. Near the bottom, r < 31 skips the look down, so h is taken
    // as the lower input.
    const bool upper = r < 31 && circuit.gateIndexGrid(c, r + 2) == circuit.gateIndexGrid(c, r);
    const Hole o = upper ? Hole{c, r + 2} : Hole{c, r - 2};
    const Hole q = upper ? Hole{c + 3, r + 1} : Hole{c + 3, r - 1};
    if (visitedGrid(o.col, o.row) != 1)
        return;

    const int type = circuit.gateGrid(c, r);
    if (!isTwoInputGate(type))
        return;
    const int a = level(c, r), b = level(o.col, o.row);
    const bool both = a == 1 && b == 1;
    const bool either = a == 1 || b == 1;
    const bool differ = a != b;
    int out = 0;
    switch (type) {
    case kGateEt: out = both; break;
    case kGateEtNon: out = !both; break;
    case kGateOu: out = either; break;
    case kGateOuNon: out = !either; break;
    case kGateOuExclusif: out = differ; break;
    // Any two-input type other than the five above gives exclusive NOR.
    default: out = !differ; break;
    }
    std::string text;
    if (texts_) {
        const std::string &x = expr(c, r);
        const std::string &y = expr(o.col, o.row);
        // The five-character bare rule of wrapOperand applies only when the hole that fired the
        // gate is the lower input.
        const bool lower = !upper;
        switch (type) {
        case kGateEt: text = wrapOperand(x, lower) + "." + wrapOperand(y, lower); break;
        case kGateEtNon: text = negation(wrapOperand(x, lower) + "." + wrapOperand(y, lower)); break;
        case kGateOu: text = wrapOperand(x, lower) + "+" + wrapOperand(y, lower); break;
        case kGateOuNon: text = negation(x + "+" + y); break;
        case kGateOuExclusif: text = wrapOperand(x, lower) + "@" + wrapOperand(y, lower); break;
        default: text = wrapOperand(x, lower) + kXnorSign + wrapOperand(y, lower); break;
        }
    }
    if (recording_)
        recording_->gate(type, q, h, o);
    drive(q.col, q.row, out, std::move(text));
}

// Counts the run of equal indices directly above the hole. For example, with index 4 in rows
// 10..14 of column c, hole row 12 sees rows 11 and 10 match and row 9 differ, so p = 3.
int pinNumber(const Layer33 &grid, int c, int r)
{
    const int index = grid(c, r);
    int p = 1;
    for (int y = r - 1; y >= 0 && grid(c, y) == index; --y)
        ++p;
    return p;
}

}  // namespace gvl
