#include "files/circuit_rebuild.h"

#include <array>
#include <memory>

#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"
#include "files/file_layers.h"
#include "files/stored_wires.h"

namespace gvl {

namespace {

// A packaged part is recognised by a run of one value down its left pin column.
struct PackageRun {
    Layer33 Circuit::*grid;
    int length;    // holes from the anchor down
    int rowLimit;  // the anchor's row must be below this
    Kind kind;
};

constexpr std::array<PackageRun, 4> kAdderRuns = {{
    {&Circuit::decoderGrid, 5, 28, Kind::Decoder},
    {&Circuit::adder1Grid, 3, 31, Kind::Adder1},
    {&Circuit::adder2Grid, 5, 29, Kind::Adder2},
    {&Circuit::adder4Grid, 9, 25, Kind::Adder4},
}};

constexpr std::array<PackageRun, 4> kChipRuns = {{
    {&Circuit::chipEt3Grid, 9, 25, Kind::ChipEt3},
    {&Circuit::chipOu3Grid, 9, 25, Kind::ChipOu3},
    {&Circuit::chipEt4Grid, 8, 26, Kind::ChipEt4},
    {&Circuit::chipOu4Grid, 8, 26, Kind::ChipOu4},
}};

bool runAt(const Circuit &stored, const PackageRun &run, int c, int r)
{
    const Layer33 &grid = stored.*(run.grid);
    const int v = grid(c, r);
    if (v <= 0 || r >= run.rowLimit)
        return false;
    for (int k = 1; k < run.length; ++k)
        if (grid(c, r + k) != v)
            return false;
    return true;
}

// Sets loadingFile for the time of a rebuild, whatever way it ends.
struct LoadingFile {
    LoadingFile() { editState().loadingFile = true; }
    ~LoadingFile() { editState().loadingFile = false; }
};

class Rebuild {
public:
    Rebuild(Circuit &circuit, const Circuit &stored, bool namesShown)
        : k_(circuit), f_(stored), namesShown_(namesShown) {}

    // The seventeen tests at one hole; false when a part could not be placed.
    bool atHole(int c, int r)
    {
        if (f_.ledGrid(c, r) > 0 && !placed(Kind::Led, placeLed(k_, c, r)))
            return false;

        const int t = f_.gateGrid(c, r);
        if (t >= 1 && t <= 6 && r < 31 && f_.gateGrid(c, r + 2) == t &&
            f_.gateIndexGrid(c, r) == f_.gateIndexGrid(c, r + 2)) {
            if (!placed(Kind::Gate, placeGate(k_, c, r, t)))
                return false;
        } else if (t > 6 && !placed(Kind::Gate, placeGate(k_, c, r, t))) {
            return false;
        }

        for (const StoredWireDirection &d : kStoredWireDirections)
            if (const auto end = findStoredWireEnd(f_, d, c, r))
                if (!placed(Kind::Wire, createWire(k_, c, r, end->col, end->row)))
                    return false;

        if (f_.displayGrid(c, r) > 0 && !placed(Kind::Display, placeDisplay(k_, c, r, namesShown_)))
            return false;
        if (!packagesAt(kAdderRuns, c, r))
            return false;
        if (f_.vccGrid(c, r) > 0 && !placed(Kind::Vcc, placeVcc(k_, c, r)))
            return false;
        if (f_.groundGrid(c, r) > 0 && !placed(Kind::Ground, placeGround(k_, c, r)))
            return false;
        return packagesAt(kChipRuns, c, r);
    }

    std::string error;

private:
    bool packagesAt(const std::array<PackageRun, 4> &runs, int c, int r)
    {
        for (const PackageRun &run : runs)
            if (runAt(f_, run, c, r) && !placed(run.kind, placePackage(k_, run.kind, c, r)))
                return false;
        return true;
    }

    bool placed(Kind kind, int index)
    {
        if (index > 0)
            return true;
        error = std::string("Ce fichier n'est pas un circuit lisible : il contient plus ") +
                ofKindForMessages(kind) + " qu'un circuit ne peut en recevoir.";
        return false;
    }

    Circuit &k_;
    const Circuit &f_;
    bool namesShown_;
};

}  // namespace

FileStatus rebuildCircuitFromLayers(Circuit &circuit, const CircuitFileData &data, bool namesShown)
{
    const LoadingFile loading;

    circuit.titleText = data.hasTitle ? data.titleText : std::string();
    if (data.hasTitle)
        circuit.title = data.titleFont;
    circuit.setInputs(data.inputCount);
    for (int i = 1; i <= circuit.inputCount; ++i)
        circuit.inputNames[i] = data.inputNames[i];
    circuit.outputNames = data.outputNames;
    circuit.outputCount = 0;

    // The layers exactly as the file stores them; the scan reads only these.
    auto stored = std::make_unique<Circuit>(0);
    for (const FileCell &cell : data.cells)
        setFileLayerCell(*stored, cell.code, cell.col, cell.row, cell.value);

    Rebuild rebuild(circuit, *stored, namesShown);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (!rebuild.atHole(c, r))
                return {rebuild.error};

    findOutputs(circuit);
    circuit.hasFileName = true;
    circuit.modified = false;
    return {};
}

}  // namespace gvl
