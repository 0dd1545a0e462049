#include "files/circuit_rebuild.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_footprint.h"
#include "editing/package_parts.h"
#include "editing/simple_footprints.h"
#include "editing/simple_parts.h"
#include "editing/tool_codes.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"
#include "files/file_layers.h"
#include "files/stored_wires.h"

namespace gvl {

namespace {

// A packaged part is recognised by a run of one value down its left pin
// column, from an anchor at which the whole part fits on the board. The
// packages are tried in two groups, in this order.
constexpr std::array<Kind, 4> kAdderRuns = {Kind::Decoder, Kind::Adder1, Kind::Adder2, Kind::Adder4};
constexpr std::array<Kind, 4> kChipRuns = {Kind::ChipEt3, Kind::ChipOu3, Kind::ChipEt4, Kind::ChipOu4};

// The footprints of a group, looked up once per scan rather than at every hole.
std::array<const PackageFootprint *, 4> footprintsOf(const std::array<Kind, 4> &kinds)
{
    std::array<const PackageFootprint *, 4> found{};
    for (std::size_t i = 0; i < kinds.size(); ++i)
        found[i] = packageFootprint(kinds[i]);
    return found;
}

bool runAt(const Circuit &stored, const PackageFootprint &f, int c, int r)
{
    const Layer33 &grid = stored.*(f.indexGrid);
    const int v = grid(c, r);
    if (v <= 0 || r >= kRows - f.bottomRow())
        return false;
    for (int k = 1; k < f.inputCount; ++k)
        if (grid(c, r + k) != v)
            return false;
    return true;
}

// One part or wire that the layers show: its kind, its anchor (a wire's
// first hole), a gate's type and a wire's last hole.
struct FoundPart {
    Kind kind;
    Hole at;
    int type = 0;
    Hole last{};
    bool operator==(const FoundPart &) const = default;
};

// The seventeen placement tests at every hole, in scan order: what a rebuild
// from these layers places, and in which order.
std::vector<FoundPart> partsInLayers(const Circuit &layers)
{
    std::vector<FoundPart> found;
    const std::array<const PackageFootprint *, 4> adders = footprintsOf(kAdderRuns);
    const std::array<const PackageFootprint *, 4> chips = footprintsOf(kChipRuns);
    const auto packages = [&](const std::array<const PackageFootprint *, 4> &runs, int c, int r) {
        for (const PackageFootprint *f : runs)
            if (runAt(layers, *f, c, r))
                found.push_back({f->kind, {c, r}});
    };
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (layers.ledGrid(c, r) > 0)
                found.push_back({Kind::Led, {c, r}});
            const int t = layers.gateGrid(c, r);
            if ((isTwoInputGate(t) && r < 31 && layers.gateGrid(c, r + 2) == t &&
                 layers.gateIndexGrid(c, r) == layers.gateIndexGrid(c, r + 2)) ||
                isOneInputGate(t))
                found.push_back({Kind::Gate, {c, r}, t});
            for (const StoredWireDirection &d : kStoredWireDirections)
                if (const auto end = findStoredWireEnd(layers, d, c, r))
                    found.push_back({Kind::Wire, {c, r}, 0, *end});
            if (layers.displayGrid(c, r) > 0)
                found.push_back({Kind::Display, {c, r}});
            packages(adders, c, r);
            if (layers.vccGrid(c, r) > 0)
                found.push_back({Kind::Vcc, {c, r}});
            if (layers.groundGrid(c, r) > 0)
                found.push_back({Kind::Ground, {c, r}});
            packages(chips, c, r);
        }
    return found;
}

// Calls visit(c, r) for every body hole of a part (wires have none).
template <class F>
void forEachBodyHole(const FoundPart &p, F &&visit)
{
    const auto blocks = [&](const Footprint &f) {
        for (const BodyBlock &b : f.body)
            for (int c = p.at.col + b.dc0; c <= p.at.col + b.dc1; ++c)
                for (int r = p.at.row + b.dr0; r <= p.at.row + b.dr1; ++r)
                    visit(c, r);
    };
    switch (p.kind) {
    case Kind::Gate:
        if (const Footprint *f = gateFootprint(p.type))  // a type the reader refuses has none
            blocks(*f);
        break;
    case Kind::Led: blocks(ledFootprint()); break;
    case Kind::Vcc: blocks(vccFootprint()); break;
    case Kind::Ground: blocks(groundFootprint()); break;
    case Kind::Display: forEachDisplayBodyHole(p.at.col, p.at.row, visit); break;
    case Kind::Wire: break;
    default: forEachPackageBodyHole(*packageFootprint(p.kind), p.at.col, p.at.row, visit); break;
    }
}

std::string holeText(int c, int r)
{
    return "(colonne " + std::to_string(c) + ", ligne " + std::to_string(r) + ")";
}

constexpr const char *kRefused = "Ce fichier n'est pas un circuit lisible : ";

// Places what the layers show, refusing what no placement by hand could
// have made: two parts of one kind whose bodies share a hole, two wires over
// one stretch between two holes. Those would come out of a save as another
// board.
class Rebuild {
public:
    Rebuild(Circuit &circuit, bool namesShown) : k_(circuit), namesShown_(namesShown) {}

    // False, with the reason, when the part cannot be placed.
    bool place(const FoundPart &p)
    {
        if (p.kind == Kind::Wire)
            return wireFree(p) && placed(p.kind, createWire(k_, p.at.col, p.at.row, p.last.col, p.last.row));
        if (!bodyFree(p))
            return false;
        return placed(p.kind, placeFound(p));
    }

    std::string error;

private:
    int placeFound(const FoundPart &p)
    {
        const int c = p.at.col, r = p.at.row;
        switch (p.kind) {
        case Kind::Led: return placeLed(k_, c, r);
        case Kind::Gate: return placeGate(k_, c, r, p.type);
        case Kind::Display: return placeDisplay(k_, c, r, namesShown_);
        case Kind::Vcc: return placeVcc(k_, c, r);
        case Kind::Ground: return placeGround(k_, c, r, false);  // the outputs are found at the end
        default: return placePackage(k_, p.kind, c, r);
        }
    }

    // Two parts of one kind never share a body hole: their cells would share
    // the kind's layer, and a save would give back one part where two were.
    // (The placement rules let the body of a part of another kind reach the
    // symbol hole of a Vcc or a ground on row 0, so parts of two kinds may.)
    bool bodyFree(const FoundPart &p)
    {
        const int bit = 1 << static_cast<int>(p.kind);
        Hole taken{-1, -1};
        forEachBodyHole(p, [&](int c, int r) {
            if (taken.col < 0 && (bodies_(c, r) & bit) != 0)
                taken = {c, r};
        });
        if (taken.col >= 0) {
            error = kRefused + std::string("deux ") + kindNameForMessages(p.kind) + " se recouvrent au trou " +
                    holeText(taken.col, taken.row) + ".";
            return false;
        }
        forEachBodyHole(p, [&](int c, int r) { bodies_.set(c, r, bodies_(c, r) | bit); });
        return true;
    }

    // Each stretch between two neighbouring holes holds one wire at most.
    bool wireFree(const FoundPart &w)
    {
        const bool horizontal = w.at.row == w.last.row;
        const int from = horizontal ? std::min(w.at.col, w.last.col) : std::min(w.at.row, w.last.row);
        const int to = horizontal ? std::max(w.at.col, w.last.col) : std::max(w.at.row, w.last.row);
        for (int i = from; i < to; ++i) {
            const int c = horizontal ? i : w.at.col;
            const int r = horizontal ? w.at.row : i;
            if ((horizontal ? k_.wireSpanRight(c, r) : k_.wireSpanBelow(c, r)) > 0) {
                error = kRefused + std::string("deux connexions passent entre les trous ") + holeText(c, r) + " et " +
                        (horizontal ? holeText(c + 1, r) : holeText(c, r + 1)) + ".";
                return false;
            }
        }
        return true;
    }

    bool placed(Kind kind, int index)
    {
        if (index > 0)
            return true;
        error = kRefused + std::string("il contient plus ") + ofKindForMessages(kind) +
                " qu'un circuit ne peut en recevoir.";
        return false;
    }

    Circuit &k_;
    bool namesShown_;
    Layer33 bodies_;  // at each hole, bit k set when a placed part of kind k has its body there
};

}  // namespace

FileStatus rebuildCircuitFromLayers(Circuit &circuit, const CircuitFileData &data, bool namesShown)
{
    circuit.titleText = data.hasTitle ? data.titleText : std::string();
    if (data.hasTitle)
        circuit.title = data.titleFont;
    circuit.setInputs(data.inputCount);
    for (int i = 1; i <= circuit.inputCount; ++i)
        circuit.inputNames[i] = data.inputNames[i];
    circuit.outputNames = data.outputNames;
    circuit.outputCount = 0;
    circuit.exercise = data.exercise;

    // The layers exactly as the file stores them; the scan reads only these.
    auto stored = std::make_unique<Circuit>(0);
    for (const FileCell &cell : data.cells)
        setFileLayerCell(*stored, cell.code, cell.col, cell.row, cell.value);

    const std::vector<FoundPart> found = partsInLayers(*stored);
    Rebuild rebuild(circuit, namesShown);
    for (const FoundPart &p : found)
        if (!rebuild.place(p))
            return {rebuild.error};
    // What a save of the new board would store must show the same parts:
    // otherwise the file describes a board that cannot be built again.
    if (partsInLayers(circuit) != found)
        return {kRefused + std::string("les éléments qu'il décrit ne peuvent pas être reconstruits tels quels.")};

    findOutputs(circuit);
    circuit.hasFileName = true;
    circuit.modified = false;
    return {};
}

}  // namespace gvl
