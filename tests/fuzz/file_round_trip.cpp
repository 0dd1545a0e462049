#include "file_round_trip.h"

#include <memory>
#include <vector>

#include "board/circuit.h"
#include "board/grid_layers.h"
#include "editing/edit_state.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

template <class L>
bool sameLayer(const L &a, const L &b)
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < L::rows; ++r)
            if (a(c, r) != b(c, r))
                return false;
    return true;
}

// The first difference between two boards, "" when they are the same: every
// grid layer, the parts of each kind, the leads, the wires, the inputs and
// the outputs with their names, the title.
std::string boardDifference(const Circuit &a, const Circuit &b)
{
    for (const GridLayer &layer : kGridLayers)
        if (!std::visit([&](auto m) { return sameLayer(a.*m, b.*m); }, layer.member))
            return std::string(layer.name);

    for (int k = 0; k < kKindCount; ++k) {
        const KindState &x = a.kind(Kind(k));
        const KindState &y = b.kind(Kind(k));
        if (x.count != y.count || x.serial != y.serial || x.anchor != y.anchor)
            return std::string("parts of kind ") + kindNameForMessages(Kind(k));
    }
    if (a.leadSerial != b.leadSerial)
        return "lead count";
    for (int i = 1; i <= a.leadSerial; ++i) {
        const Lead *x = a.lead(i);
        const Lead *y = b.lead(i);
        if ((x == nullptr) != (y == nullptr) ||
            (x && (x->hole != y->hole || x->direction != y->direction || x->colour != y->colour ||
                   x->alive != y->alive)))
            return "lead " + std::to_string(i);
    }
    for (int w = 1; w <= a.kind(Kind::Wire).serial; ++w) {
        const WireRecord *x = a.findWire(w);
        const WireRecord *y = b.findWire(w);
        if ((x == nullptr) != (y == nullptr) ||
            (x && (x->first != y->first || x->last != y->last || x->direction != y->direction ||
                   x->length != y->length)))
            return "wire " + std::to_string(w);
    }
    if (a.gateTypeOf != b.gateTypeOf || a.displayNumber != b.displayNumber || a.displayPin != b.displayPin)
        return "gate types or display numbers";
    if (a.inputCount != b.inputCount || a.inputNames != b.inputNames)
        return "inputs";
    if (a.outputCount != b.outputCount || a.outputPoint != b.outputPoint)
        return "outputs";
    for (int n = 1; n <= a.outputCount; ++n)
        if (a.outputNames[n] != b.outputNames[n])
            return "name of output " + std::to_string(n);
    if (a.titleText != b.titleText)
        return "title";
    if (!a.titleText.empty() &&
        (a.title.name != b.title.name || a.title.sizeTenThousandths != b.title.sizeTenThousandths ||
         a.title.bold != b.title.bold || a.title.italic != b.title.italic || a.title.underline != b.title.underline ||
         a.title.strikethru != b.title.strikethru || a.title.colour != b.title.colour))
        return "title font";
    return {};
}

bool printable(const std::string &text)
{
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            return false;
    return true;
}

// The checks, then the truth table and the equations of every table the
// command-line tool can print (the opening one and each display's).
std::string tablesProblem(Circuit &circuit)
{
    const auto engine = std::make_unique<Engine>();
    if (runChecks(circuit, *engine).failed())
        return {};
    std::vector<TableChoice> choices{openingTableChoice(circuit)};
    for (int d = 1; d <= circuit.kind(Kind::Display).count; ++d)
        choices.push_back({true, d});
    for (const TableChoice &choice : choices) {
        const TruthTable table = computeTruthTable(circuit, *engine, choice);
        if (static_cast<int>(table.inputHeaders.size() + table.valueHeaders.size()) != table.tableColumnCount())
            return "truth table: headers and columns differ";
        for (const auto *headers : {&table.inputHeaders, &table.valueHeaders})
            for (const std::string &h : *headers)
                if (!printable(h))
                    return "truth table: a header holds a control character";
        for (int row = 0; row < table.tableRowCount(); ++row)
            for (int column = 0; column < table.tableColumnCount(); ++column)
                if (const int v = table.cell(column, row); v != 0 && v != 1)
                    return "truth table: a cell is neither 0 nor 1";
        const std::vector<EquationLine> lines = equationLines(circuit, *engine, choice);
        if (static_cast<int>(lines.size()) != table.tableOutputColumns)
            return "equations: not one line per value column";
        for (const EquationLine &line : lines)
            if (!printable(line.name) || !printable(line.expression))
                return "equations: a line holds a control character";
    }
    return {};
}

}  // namespace

RoundTripResult checkFileRoundTrip(std::span<const std::uint8_t> bytes)
{
    RoundTripResult result;
    const CircuitFileRead read = decodeCircuitFile(bytes);
    if (!read.ok()) {
        result.refusal = read.error;
        return result;
    }
    auto opened = std::make_unique<Circuit>(1);
    const FileStatus rebuilt = rebuildCircuitFromLayers(*opened, read.data);
    if (!rebuilt.ok()) {
        result.refusal = rebuilt.error;
        return result;
    }
    result.opened = true;

    const EncodedCircuit saved = encodeCircuitFile(*opened);
    if (!saved.ok()) {
        result.broken = "an opened board cannot be saved: " + saved.error;
        return result;
    }
    const CircuitFileRead again = decodeCircuitFile(saved.bytes);
    if (!again.ok()) {
        result.broken = "the saved file is refused: " + again.error;
        return result;
    }
    auto reopened = std::make_unique<Circuit>(2);
    if (const FileStatus s = rebuildCircuitFromLayers(*reopened, again.data); !s.ok()) {
        result.broken = "the saved file cannot be rebuilt: " + s.error;
        return result;
    }
    if (const std::string difference = boardDifference(*opened, *reopened); !difference.empty()) {
        result.broken = "the saved file opens as another board: " + difference;
        return result;
    }
    if (encodeCircuitFile(*reopened).bytes != saved.bytes) {
        result.broken = "the second save differs from the first";
        return result;
    }

    if (const std::string problem = tablesProblem(*opened); !problem.empty())
        result.broken = problem;
    else if (encodeCircuitFile(*opened).bytes != saved.bytes)
        result.broken = "the checks and tables changed what a save writes";
    return result;
}

}  // namespace gvl
