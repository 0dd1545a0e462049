#include "engine/circuit_checks.h"

#include <utility>

namespace gvl {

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

constexpr WireWay R = WireWay::Right, L = WireWay::Left, D = WireWay::Down, U = WireWay::Up;

// One output of a part to walk from, with the directions to try.
struct OutputPin {
    int dc, dr;
    std::vector<WireWay> ways;
};

struct PackageShape {
    int pins;
    std::vector<OutputPin> outputs;
};

const PackageShape &decoderShape()
{
    static const PackageShape s{5,
                                {{6, -1, {R, U}},
                                 {6, 0, {R}},
                                 {6, 1, {R}},
                                 {6, 2, {R}},
                                 {6, 3, {R}},
                                 {6, 4, {R}},
                                 {6, 5, {R, D}}}};
    return s;
}
const PackageShape &adder1Shape()
{
    static const PackageShape s{3, {{3, 0, {R, U, D}}, {3, 2, {R, U, D}}}};
    return s;
}
const PackageShape &adder2Shape()
{
    static const PackageShape s{5, {{5, 1, {R, U}}, {5, 2, {R}}, {5, 3, {R, D}}}};
    return s;
}
const PackageShape &adder4Shape()
{
    static const PackageShape s{9, {{7, 1, {R, U}}, {7, 2, {R}}, {7, 3, {R}}, {7, 4, {R}}, {7, 7, {R, D}}}};
    return s;
}
const PackageShape &threeGateChipShape()
{
    static const PackageShape s{9, {{7, 1, {R, U, D}}, {7, 4, {R, U, D}}, {7, 7, {R, U, D}}}};
    return s;
}
const PackageShape &twoGateChipShape()
{
    static const PackageShape s{8, {{6, 2, {R, U, D}}, {6, 5, {R, U, D}}}};
    return s;
}

// The output walk of a part: true when a wire leaving any listed output in a
// listed direction leads to a ground.
bool outputsReachGround(const Circuit &circuit, Hole anchor, const std::vector<OutputPin> &outputs)
{
    bool netFlag = false;
    for (const OutputPin &o : outputs) {
        const Hole h{anchor.col + o.dc, anchor.row + o.dr};
        for (WireWay way : o.ways)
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
    const int index = grid(c, r);
    if (index <= 0)
        return false;
    for (int k = 1; k < pins; ++k)
        if (grid(c, r + k) != index)
            return false;
    return true;
}

// A packaged part check at (c, r): only at its anchor.
void packageCheck(const Circuit &circuit, Engine &engine, const Layer33 &grid, int c, int r,
                  const PackageShape &shape, bool &chipFlag)
{
    if (!isAnchor(grid, c, r, shape.pins))
        return;
    if (outputsReachGround(circuit, {c, r}, shape.outputs))
        chipFlag = true;
    for (int k = 0; k < shape.pins; ++k)
        seedIfUnconnected(circuit, engine, c, r + k);
}

void gateCheck(const Circuit &circuit, Engine &engine, int c, int r, bool &gateFlag)
{
    const int type = circuit.gateGrid(c, r);
    if (type >= 7) {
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
    const Hole pin{c + 2, r + 5};
    if (circuit.groundGrid(pin.col, pin.row) > 0)
        return true;
    bool netFlag = false;
    for (WireWay way : {R, L, D})
        if (wireStartingAt(circuit, pin, way) > 0 && netReachesGround(circuit, pin, way))
            netFlag = true;
    return netFlag;
}

}  // namespace

bool unconnectedInput(const Circuit &circuit, int c, int r)
{
    return circuit.leadLeft(c, r) == 0 && circuit.leadUp(c, r) == 0 && circuit.leadDown(c, r) == 0 &&
           circuit.inputPinGrid(c, r) == 0;
}

bool netReachesGround(const Circuit &circuit, Hole from, WireWay way)
{
    std::vector<bool> entered(32768, false);
    std::vector<std::pair<Hole, WireWay>> pending{{from, way}};
    bool netFlag = false;
    while (!pending.empty()) {
        const auto [h, w] = pending.back();
        pending.pop_back();
        const int wire = wireStartingAt(circuit, h, w);
        if (wire <= 0 || wire >= static_cast<int>(entered.size()) || entered[wire])
            continue;
        entered[wire] = true;
        const Hole f = wireSecondEnd(circuit, h, w);
        for (WireWay next : {R, D, U, L})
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
    engine.sourceGrid.clear();

    result.discovery = findOutputs(circuit);
    result.noOutput = !result.discovery.outputFound;

    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if (circuit.inputPinGrid(c, r) == 1) {
                for (WireWay way : {R, D, U})
                    if (wireStartingAt(circuit, {c, r}, way) > 0 && netReachesGround(circuit, {c, r}, way))
                        result.inputShortCircuit = true;
            }
            const int gateType = circuit.gateGrid(c, r);
            if ((gateType >= 1 && gateType <= 6 && r < 31) || gateType >= 7)
                gateCheck(circuit, engine, c, r, result.gateOutputToGround);
            if (circuit.decoderGrid(c, r) > 0 && r < 28)
                packageCheck(circuit, engine, circuit.decoderGrid, c, r, decoderShape(), result.chipOutputToGround);
            if (circuit.adder1Grid(c, r) > 0 && r < 31)
                packageCheck(circuit, engine, circuit.adder1Grid, c, r, adder1Shape(), result.chipOutputToGround);
            if (circuit.adder2Grid(c, r) > 0 && r < 29)
                packageCheck(circuit, engine, circuit.adder2Grid, c, r, adder2Shape(), result.chipOutputToGround);
            if (circuit.adder4Grid(c, r) > 0 && r < 25)
                packageCheck(circuit, engine, circuit.adder4Grid, c, r, adder4Shape(), result.chipOutputToGround);
            if (circuit.vccGrid(c, r) > 0)
                engine.sourceGrid.set(c, r, 1);
            if (circuit.chipEt3Grid(c, r) > 0 && r < 25)
                packageCheck(circuit, engine, circuit.chipEt3Grid, c, r, threeGateChipShape(),
                             result.chipOutputToGround);
            if (circuit.displayGrid(c, r) > 0 && !displayGrounded(circuit, c, r))
                result.displayGroundNotConnected = true;
            if (circuit.chipOu3Grid(c, r) > 0 && r < 25)
                packageCheck(circuit, engine, circuit.chipOu3Grid, c, r, threeGateChipShape(),
                             result.chipOutputToGround);
            if (circuit.chipEt4Grid(c, r) > 0 && r < 26)
                packageCheck(circuit, engine, circuit.chipEt4Grid, c, r, twoGateChipShape(),
                             result.chipOutputToGround);
            if (circuit.chipOu4Grid(c, r) > 0 && r < 26)
                packageCheck(circuit, engine, circuit.chipOu4Grid, c, r, twoGateChipShape(),
                             result.chipOutputToGround);
        }
    }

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
