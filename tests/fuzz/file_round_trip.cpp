/*
 * Checks one byte string against what a circuit file must give. checkFileRoundTrip decodes and
 * rebuilds a board; only once it has one does it save it, decode and rebuild that save, and
 * compare the two boards field by field and the two saves byte for byte. The opened board then
 * goes through the checks and, when they pass, through every truth table, CSV and equation list
 * the command-line tool can print, each set against a second reckoning. Last it is saved again, so
 * that anything the checks or tables left on the board shows as changed bytes.
 */
#include "file_round_trip.h"

#include <memory>
#include <string_view>
#include <vector>

#include "board/circuit.h"
#include "board/grid_layers.h"
#include "editing/edit_state.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/table_csv.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

// True when two grid layers of one type agree in every cell over all kColumns columns; L gives its
// row count as L::rows and reads a cell through its call operator with (column, row).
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
    // Each grid layer holds a pointer to a Circuit member inside a variant, so std::visit takes
    // the layer's own type and a.*m, b.*m reach the same layer of both boards.
    for (const GridLayer &layer : kGridLayers)
        if (!std::visit([&](auto m) { return sameLayer(a.*m, b.*m); }, layer.member))
            return std::string(layer.name);

    for (int k = 0; k < kKindCount; ++k) {
        const KindState &x = a.kind(Kind(k));
        const KindState &y = b.kind(Kind(k));
        // Because the wire kind's serial must match here, the wire loop below can run over a's
        // serials alone and still cover every wire of b.
        if (x.count != y.count || x.serial != y.serial || x.anchor != y.anchor)
            return std::string("parts of kind ") + kindNameForMessages(Kind(k));
    }
    if (a.leadSerial != b.leadSerial)
        return "lead count";
    // The line above made leadSerial equal on both boards; a serial that finds a lead on one board
    // and none on the other counts as a difference.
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
    // Font fields count only when there is a title text, so two boards without a title are equal
    // whatever their fonts hold.
    if (!a.titleText.empty() &&
        (a.title.name != b.title.name || a.title.sizeTenThousandths != b.title.sizeTenThousandths ||
         a.title.bold != b.title.bold || a.title.italic != b.title.italic || a.title.underline != b.title.underline ||
         a.title.strikethru != b.title.strikethru || a.title.colour != b.title.colour))
        return "title font";
    return {};
}

// Above this many prime implicants a column's exact cover may take seconds
// (a nine-input column can have hundreds): its minimal sum is not searched,
// so that every input of the fuzzer ends in a fraction of a second.
constexpr std::size_t kMostPrimesSearched = 32;

// The first difference between the fast table and the one of a plain run per row.
std::string rowByRowDifference(const TruthTable &fast, const TruthTable &slow)
{
    if (fast.tableInputCount != slow.tableInputCount || fast.tableOutputColumns != slow.tableOutputColumns ||
        fast.inputHeaders != slow.inputHeaders || fast.valueHeaders != slow.valueHeaders)
        return "the fast table and the row-by-row one have other columns";
    if (fast.inputValues != slow.inputValues)
        return "the fast table and the row-by-row one have other input digits";
    for (std::size_t j = 0; j < fast.outputValues.size(); ++j)
        if (fast.outputValues[j] != slow.outputValues[j])
            return "the fast table and the row-by-row one differ in value column " + std::to_string(j + 1);
    return {};
}

// The fields of one CSV line, quotes undone.
std::vector<std::string> csvFields(const std::string &line)
{
    // Starts with one empty field, so an empty line gives one empty field; an unquoted comma opens
    // a new field, a quote toggles quoting, and a doubled quote inside quotes stands for one
    // quote. Example: a,"b""c,d",e gives a, then b"c,d (the comma kept because quoted), then e.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t k = 0; k < line.size(); ++k) {
        const char ch = line[k];
        if (quoted && ch == '"' && k + 1 < line.size() && line[k + 1] == '"') {
            fields.back() += '"';
            ++k;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    return fields;
}

// The CSV carries the table: its headers, then each row's digits, one line each.
std::string csvProblem(const TruthTable &table)
{
    const std::string csv = tableCsv(table);
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Every line is taken up to its newline; a last piece with no newline stays between from and
    // the end and is reported below, and an empty CSV gives no lines.
    for (std::size_t at; (at = csv.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(csv.substr(from, at - from));
    if (from != csv.size())
        return "CSV: the last line does not end";
    if (static_cast<int>(lines.size()) != table.tableRowCount() + 1)
        return "CSV: not one line per row after the headers";
    // Expected headers are the input headers then the value headers, each starting with = + - @
    // tab or carriage return given a leading apostrophe, so =A is expected as '=A; they are
    // compared with the first line's fields after quoting is undone, so how a header is quoted
    // does not matter.
    std::vector<std::string> headers = table.inputHeaders;
    headers.insert(headers.end(), table.valueHeaders.begin(), table.valueHeaders.end());
    // A name a spreadsheet would read as a formula comes with an apostrophe before it.
    for (std::string &h : headers)
        if (!h.empty() && std::string_view("=+-@\t\r").find(h.front()) != std::string_view::npos)
            h.insert(0, 1, '\'');
    if (csvFields(lines[0]) != headers)
        return "CSV: the header line does not give the table's headers";
    // A row line must be the row's cells joined by commas with no quoting, cells 1, 0, 1 giving
    // 1,0,1; each is written as '0' plus its value.
    for (int row = 0; row < table.tableRowCount(); ++row) {
        std::string digits;
        for (int column = 0; column < table.tableColumnCount(); ++column)
            digits += std::string(column ? "," : "") + static_cast<char>('0' + table.cell(column, row));
        if (lines[static_cast<std::size_t>(row) + 1] != digits)
            return "CSV: row " + std::to_string(row) + " differs from the table";
    }
    return {};
}

// Each minimal sum the search can give in time is the function of its column.
std::string minimalSumProblem(const TruthTable &table)
{
    const int n = table.tableInputCount;
    for (std::size_t j = 0; j < table.outputValues.size(); ++j) {
        const std::vector<std::uint8_t> &column = table.outputValues[j];
        // Columns with more than kMostPrimesSearched prime implicants get no minimal sum check at
        // all.
        if (primeImplicants(n, column).size() > kMostPrimesSearched)
            continue;
        const std::vector<Product> sum = minimalSum(n, column);
        // A row is true under the sum when any product covers it, and it must be true exactly
        // where the column is nonzero; the first disagreeing row is reported, numbered from 0.
        for (int row = 0; row < table.tableRowCount(); ++row) {
            bool one = false;
            for (const Product &p : sum)
                one = one || p.covers(row);
            if (one != (column[static_cast<std::size_t>(row)] != 0))
                return "minimal sum of value column " + std::to_string(j + 1) + " differs from it in row " +
                       std::to_string(row);
        }
    }
    return {};
}

bool printable(const std::string &text)
{
    // Bytes below 0x20 and DEL are refused; casting to unsigned char keeps bytes from 0x80 up,
    // such as those of UTF-8 letters, from reading as negative.
    for (const char ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F)
            return false;
    return true;
}

// The checks, then the truth table and the equations of every table the
// command-line tool can print (the opening one and each display's): the
// fast table equals the one of a plain run per row, the CSV carries it, and
// each minimal sum (within kMostPrimesSearched) equals its column.
std::string tablesProblem(Circuit &circuit, bool &tabled)
{
    const auto engine = std::make_unique<Engine>();
    // A board its checks refuse has no table to test: it returns "" with tabled left false. The
    // one engine made here serves every table and equation list below.
    if (runChecks(circuit, *engine).failed())
        return {};
    // The opening table first, then one choice per display, display d chosen by {true, d} for d
    // from 1 to the display count.
    std::vector<TableChoice> choices{openingTableChoice(circuit)};
    for (int d = 1; d <= circuit.kind(Kind::Display).count; ++d)
        choices.push_back({true, d});
    for (const TableChoice &choice : choices) {
        const TruthTable table = computeTruthTable(circuit, *engine, choice);
        tabled = true;
        if (const std::string d = rowByRowDifference(table, computeTruthTableRowByRow(circuit, *engine, choice));
            !d.empty())
            return d;
        if (const std::string p = csvProblem(table); !p.empty())
            return p;
        if (const std::string p = minimalSumProblem(table); !p.empty())
            return p;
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
    // A refusal by the decoder or by the rebuild is an accepted outcome: only refusal is set and
    // nothing further runs; after this point every failure is a broken promise.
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
    // Saving the reopened board must give exactly the first save's bytes, so save, open and save
    // again changes nothing.
    if (encodeCircuitFile(*reopened).bytes != saved.bytes) {
        result.broken = "the second save differs from the first";
        return result;
    }

    // The tables run on the opened board, which the checks take by non-const reference; saving it
    // afterwards and comparing with the first save shows any change they left that reaches the
    // file.
    if (const std::string problem = tablesProblem(*opened, result.tabled); !problem.empty())
        result.broken = problem;
    else if (encodeCircuitFile(*opened).bytes != saved.bytes)
        result.broken = "the checks and tables changed what a save writes";
    return result;
}

}  // namespace gvl
