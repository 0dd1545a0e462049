/*
 * Checks a circuit hole by hole before it is evaluated, sets a flag for each wiring fault and
 * turns the set flags into messages in a fixed order. Ground faults are found by walking wire
 * chains from part outputs, input pins and display ground pins with netReachesGround. That walk
 * follows wires from their first end to their second through wireStartingAt and wireSecondEnd. The
 * same scan rebuilds engine.sourceGrid from scratch, setting 1 at every Vcc hole and at every part
 * input that has no lead. runChecks must therefore run before anything reads sourceGrid.
 */
#include "engine/circuit_checks.h"

#include <utility>

#include "editing/package_footprint.h"
#include "editing/tool_codes.h"

namespace gvl {

// The messages are shown as given, and "\r" breaks their lines.
const char *const kNoOutputMessage = " Aucune sortie n'a été définie !  Terminez le circuit avant de poursuivre !";
const char *const kGateOutputToGroundMessage =
    "Une porte logique est reliée directement à la masse !\r"
    "Cela pourrait provoquer sa détérioration ou donner des résultats erronés !\r\r"
    "Veuillez effectuer les modifications nécessaires !";
const char *const kInputShortCircuitMessage =
    "Attention, le générateur est en court-circuit !\r\r"
    "Veuillez effectuer les modifications nécessaires !";
const char *const kChipOutputToGroundMessage =
    "Une des sorties d'un CI est reliée directement à la masse!\r"
    "Cela pourrait provoquer la détérioration du CI ou donner des résultats erronés !\r\r"
    "Veuillez effectuer les modifications nécessaires !";
const char *const kDisplayGroundMessage =
    "La masse d'un afficheur 7 segments n'est pas reliée à la masse du circuit !\r\r"
    "Veuillez effectuer les modifications nécessaires !";

namespace {

constexpr Direction R = Direction::Right, L = Direction::Left, D = Direction::Down, U = Direction::Up;

// One output of a part to walk from, with the directions to try.
struct OutputPin {
    // The offset of the output from the part's anchor hole, and the sides a wire may leave it by.
    int dc, dr;
    std::vector<Direction> ways;
};

// The output walk of a part: true when a wire leaving any listed output in a
// listed direction leads to a ground.
bool outputsReachGround(const Circuit &circuit, Hole anchor, const std::vector<OutputPin> &outputs)
{
    // Every output and side is tried, even after one has reached ground.
    bool netFlag = false;
    for (const OutputPin &o : outputs) {
        const Hole h{anchor.col + o.dc, anchor.row + o.dr};
        for (Direction way : o.ways)
            if (wireStartingAt(circuit, h, way) > 0 && netReachesGround(circuit, h, way))
                netFlag = true;
    }
    return netFlag;
}

void seedIfUnconnected(const Circuit &circuit, Engine &engine, int c, int r)
{
    if (unconnectedInput(circuit, c, r))
        engine.sourceGrid.set(c, r, 1);
}

// The anchor of a packaged part is its top input pin: its index repeats over
// the whole input run below it.
bool isAnchor(const Layer33 &grid, int c, int r, int pins)
{
    // For 3 pins, the anchor is a hole whose positive index also fills the two holes below it. The
    // hole under a package's last input is never an anchor, since its run would leave the part.
    const int index = grid(c, r);
    if (index <= 0)
        return false;
    for (int k = 1; k < pins; ++k)
        if (grid(c, r + k) != index)
            return false;
    return true;
}

// The outputs of a package with the sides a wire may leave each by.
std::vector<OutputPin> packageOutputs(const PackageFootprint &f)
{
    std::vector<OutputPin> outputs;
    for (int n = 0; n < static_cast<int>(f.outputRows.size()); ++n) {
        // Every output may leave to the right. Going up or down is allowed only where the
        // footprint says so.
        OutputPin pin{f.outputColumn, f.outputRows[n], {R}};
        if (f.outputOpensUp(n))
            pin.ways.push_back(U);
        if (f.outputOpensDown(n))
            pin.ways.push_back(D);
        outputs.push_back(pin);
    }
    return outputs;
}

// A packaged part check at (c, r): only at the anchor of a part that fits
// on the board.
void packageCheck(const Circuit &circuit, Engine &engine, Kind kind, int c, int r, bool &chipFlag)
{
    const PackageFootprint &f = *packageFootprint(kind);
    const Layer33 &grid = circuit.*(f.indexGrid);
    // The bottom-row test comes before isAnchor, so isAnchor reads rows below r only for a part
    // that fits on the board.
    if (grid(c, r) <= 0 || r >= kRows - f.bottomRow() || !isAnchor(grid, c, r, f.inputCount))
        return;
    if (outputsReachGround(circuit, {c, r}, packageOutputs(f)))
        chipFlag = true;
    for (int k = 0; k < f.inputCount; ++k)
        seedIfUnconnected(circuit, engine, c, r + k);
}

void gateCheck(const Circuit &circuit, Engine &engine, int c, int r, bool &gateFlag)
{
    const int type = circuit.gateGrid(c, r);
    if (isOneInputGate(type)) {
        // A one-input gate's output is 3 columns right of its input, on the same row.
        if (outputsReachGround(circuit, {c, r}, {{3, 0, {R, U, D}}}))
            gateFlag = true;
        seedIfUnconnected(circuit, engine, c, r);
        return;
    }
    // A two-input gate is checked at its upper input only.
    if (!(r < 31 && circuit.gateIndexGrid(c, r + 2) == circuit.gateIndexGrid(c, r)))
        return;
    if (outputsReachGround(circuit, {c, r}, {{3, 1, {R, U, D}}}))
        gateFlag = true;
    seedIfUnconnected(circuit, engine, c, r + 2);
    // The upper input is seeded like the lower one, so that a gate with
    // nothing on its upper input still evaluates with 0 there.
    seedIfUnconnected(circuit, engine, c, r);
}

bool displayGrounded(const Circuit &circuit, int c, int r)
{
    // The display's ground pin is 2 columns right and 5 rows below the hole checked. A ground
    // placed on the pin counts directly, and otherwise a wire leaving it right, left or down must
    // reach one.
    const Hole pin{c + 2, r + 5};
    if (circuit.groundGrid(pin.col, pin.row) > 0)
        return true;
    bool netFlag = false;
    for (Direction way : {R, L, D})
        if (wireStartingAt(circuit, pin, way) > 0 && netReachesGround(circuit, pin, way))
            netFlag = true;
    return netFlag;
}

}  // namespace

bool unconnectedInput(const Circuit &circuit, int c, int r)
{
    // An input pin hole counts as connected even without leads. A lead from the right is not
    // looked at.
    return circuit.leadLeft(c, r) == 0 && circuit.leadUp(c, r) == 0 && circuit.leadDown(c, r) == 0 &&
           circuit.inputPinGrid(c, r) == 0;
}

bool netReachesGround(const Circuit &circuit, Hole from, Direction way)
{
    // The walk keeps a stack of (hole, direction) pairs and marks each wire index it enters.
    // Indexes of 32768 and above are skipped and never followed.
    std::vector<bool> entered(32768, false);
    std::vector<std::pair<Hole, Direction>> pending{{from, way}};
    bool netFlag = false;
    while (!pending.empty()) {
        const auto [h, w] = pending.back();
        pending.pop_back();
        const int wire = wireStartingAt(circuit, h, w);
        if (wire <= 0 || wire >= static_cast<int>(entered.size()) || entered[wire])
            continue;
        entered[wire] = true;
        // From a wire's second end, every wire starting there in any direction is queued. Ground
        // is tested only at second ends, so a ground at `from` itself does not count.
        const Hole f = wireSecondEnd(circuit, h, w);
        for (Direction next : {R, D, U, L})
            if (wireStartingAt(circuit, f, next) > 0)
                pending.push_back({f, next});
        if (circuit.groundGrid(f.col, f.row) > 0)
            netFlag = true;
    }
    return netFlag;
}

CheckResult runChecks(Circuit &circuit, Engine &engine)
{
    CheckResult result;
    // The grid is cleared first, so seeds from an earlier run never survive.
    engine.sourceGrid.clear();

    result.discovery = findOutputs(circuit);
    result.noOutput = !result.discovery.outputFound;

    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (circuit.inputPinGrid(c, r) == 1) {
                // Only an input pin holding 1 is walked, along wires leaving it right, down or up.
                for (Direction way : {R, D, U})
                    if (wireStartingAt(circuit, {c, r}, way) > 0 && netReachesGround(circuit, {c, r}, way))
                        result.inputShortCircuit = true;
            }
            const int gateType = circuit.gateGrid(c, r);
            // A two-input gate is passed on only when r < 31, so gateCheck reads r + 2 at most at
            // row 32.
            if ((isTwoInputGate(gateType) && r < 31) || isOneInputGate(gateType))
                gateCheck(circuit, engine, c, r, result.gateOutputToGround);
            packageCheck(circuit, engine, Kind::Decoder, c, r, result.chipOutputToGround);
            packageCheck(circuit, engine, Kind::Adder1, c, r, result.chipOutputToGround);
            packageCheck(circuit, engine, Kind::Adder2, c, r, result.chipOutputToGround);
            packageCheck(circuit, engine, Kind::Adder4, c, r, result.chipOutputToGround);
            if (circuit.vccGrid(c, r) > 0)
                engine.sourceGrid.set(c, r, 1);
            packageCheck(circuit, engine, Kind::ChipEt3, c, r, result.chipOutputToGround);
            if (circuit.displayGrid(c, r) > 0 && !displayGrounded(circuit, c, r))
                result.displayGroundNotConnected = true;
            packageCheck(circuit, engine, Kind::ChipOu3, c, r, result.chipOutputToGround);
            packageCheck(circuit, engine, Kind::ChipEt4, c, r, result.chipOutputToGround);
            packageCheck(circuit, engine, Kind::ChipOu4, c, r, result.chipOutputToGround);
        }
    }

    // The table's order is the order of the messages, matching the declarations in the header.
    const std::pair<bool, const char *> flags[] = {
        {result.noOutput, kNoOutputMessage},
        {result.gateOutputToGround, kGateOutputToGroundMessage},
        {result.inputShortCircuit, kInputShortCircuitMessage},
        {result.chipOutputToGround, kChipOutputToGroundMessage},
        {result.displayGroundNotConnected, kDisplayGroundMessage},
    };
    for (const auto &[set, text] : flags)
        if (set)
            result.messages.emplace_back(text);
    return result;
}

}  // namespace gvl
