/*
 * Builds truth tables. tableFrame lays out the headers, the input columns (each row's bits) and
 * zeroed value columns, and finds the hole each value column reads. The values come either from
 * one engine run per row, or from one recorded run of row 0 replayed by LevelProgram over 64 rows
 * at once, where each row is one bit of a 64-bit word per slot. Columns are stored with input 1
 * and value column 1 at index 0, while cell() shows them right to left, highest first.
 */
#include "truthtable/truth_table.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/engine.h"
#include "engine/level_program.h"

namespace gvl {

namespace {

// Gives 0 for any column or row outside the vectors, so cell() needs no bounds check of its own.
int valueAt(const std::vector<std::vector<std::uint8_t>> &columns, int column, int row)
{
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return 0;
    const auto &c = columns[column];
    return row >= 0 && row < static_cast<int>(c.size()) ? c[row] : 0;
}

// The segment pins a .. g from the segment-a pin of a display.
constexpr std::array<Hole, 7> kSegmentOffsets{{{0, 0}, {2, 1}, {2, 3}, {2, 5}, {-2, 5}, {-2, 1}, {-2, 3}}};

constexpr int kSegmentCount = 7;

}  // namespace

int TruthTable::cell(int column, int row) const
{
    // Columns count from the left, but inputValues holds input 1 first: with n = 3, column 0 reads
    // inputValues[2], which is input 3. Value columns are reversed the same way, so the first
    // value column shown is value column m.
    if (column < tableInputCount)
        return valueAt(inputValues, tableInputCount - 1 - column, row);
    return valueAt(outputValues, tableOutputColumns - 1 - (column - tableInputCount), row);
}

Hole segmentPin(const Circuit &circuit, int displayNumber, int segment)
{
    // A display number outside 1..kMaxDisplays or a segment outside 0..6 gives (-1, -1). Otherwise
    // the pin is the segment-a pin moved by that segment's offset: segment c (2) lies at column
    // +2, row +3 from it.
    if (displayNumber < 1 || displayNumber > kMaxDisplays || segment < 0 || segment >= kSegmentCount)
        return {-1, -1};
    const Hole a = circuit.displayPin[displayNumber];
    return {a.col + kSegmentOffsets[segment].col, a.row + kSegmentOffsets[segment].row};
}

Hole valueHole(const Circuit &circuit, const TableChoice &choice, int j)
{
    // In a display's table, value column j reads segment 7 - j: j = 7 is segment a (0), and j = 1
    // is segment g (6).
    if (choice.displayTableMode)
        return segmentPin(circuit, choice.tableDisplayNumber, kSegmentCount - j);
    if (j < 1 || j > kMaxOutputs)
        return {-1, -1};
    return circuit.outputPoint[j];
}

TableChoice openingTableChoice(const Circuit &circuit)
{
    if (circuit.outputCount > 0)
        return {false, 0};
    return {true, 1};
}

namespace {

// The table's headers and empty value columns, and the holes read for it.
struct TableFrame {
    TruthTable t;
    std::array<Hole, kMaxOutputs + 1> holes{};
};

TableFrame tableFrame(const Circuit &circuit, const TableChoice &choice)
{
    TableFrame f;
    TruthTable &t = f.t;
    // n is kept within 1..kMaxInputs, so even a circuit with no inputs gets a table of two rows. A
    // display's table always has seven value columns, whatever outputCount is.
    const int n = std::clamp(circuit.inputCount, 1, kMaxInputs);
    const int m = choice.displayTableMode ? kSegmentCount : std::clamp(circuit.outputCount, 0, kMaxOutputs);
    t.tableInputCount = n;
    t.tableOutputColumns = m;
    t.displayTableMode = choice.displayTableMode;
    t.tableDisplayNumber = choice.displayTableMode ? choice.tableDisplayNumber : 0;

    for (int k = n; k >= 1; --k)
        t.inputHeaders.push_back(circuit.inputNames[k]);
    for (int j = m; j >= 1; --j)
        t.valueHeaders.push_back(choice.displayTableMode ? kSegmentLetters[kSegmentCount - j]
                                                         : circuit.outputNames[j]);

    const int rows = t.tableRowCount();
    t.inputValues.assign(n, std::vector<std::uint8_t>(rows, 0));
    t.outputValues.assign(m, std::vector<std::uint8_t>(rows, 0));
    // Input b + 1 of row i holds bit b of i. Row 5 (binary 101) has inputs 1 and 3 at 1 and input
    // 2 at 0.
    for (int i = 0; i < rows; ++i)
        for (int b = 0; b < n; ++b)
            t.inputValues[b][i] = static_cast<std::uint8_t>((i >> b) & 1);
    for (int j = 1; j <= m; ++j)
        f.holes[j] = valueHole(circuit, choice, j);
    return f;
}

// Row i's input levels in the engine: input k takes bit k - 1 of i.
void setRowInputs(Engine &engine, int n, int i)
{
    for (int b = 0; b < n; ++b)
        engine.inputLevels[b + 1] = (i >> b) & 1;
}

// One plain run of row i, levels only.
bool runRow(Circuit &circuit, Engine &engine, int n, int i)
{
    setRowInputs(engine, n, i);
    engine.resetLevels(circuit);
    return engine.propagateLevels(circuit, Texts::Skipped).workListFull;
}

}  // namespace

TruthTable computeTruthTableRowByRow(Circuit &circuit, Engine &engine, const TableChoice &choice)
{
    TableFrame f = tableFrame(circuit, choice);
    TruthTable &t = f.t;
    const int n = t.tableInputCount, m = t.tableOutputColumns;
    // Each row is a full reset and propagation, and a row that overflows the work list marks the
    // whole table.
    for (int i = 0; i < t.tableRowCount(); ++i) {
        if (runRow(circuit, engine, n, i))
            t.workListFull = true;
        for (int j = m; j >= 1; --j)
            t.outputValues[j - 1][i] = static_cast<std::uint8_t>(engine.level(f.holes[j].col, f.holes[j].row) == 1);
    }
    return t;
}

TruthTable computeTruthTable(Circuit &circuit, Engine &engine, const TableChoice &choice)
{
    TableFrame f = tableFrame(circuit, choice);
    TruthTable &t = f.t;
    const int n = t.tableInputCount, m = t.tableOutputColumns, rows = t.tableRowCount();

    // Row 0's run, written down; every row's run performs the same operations.
    LevelProgram program;
    // Row 0's run is recorded into program, and its work-list flag stands for all rows, since
    // every row performs the same operations.
    setRowInputs(engine, n, 0);
    engine.resetLevels(circuit);
    t.workListFull = engine.recordLevels(circuit, program).workListFull;

    auto words = std::make_unique<LevelProgram::Words>();
    words->fill(0);
    // Bit k of a block's word for input b + 1: bit b of row (first + k).
    static constexpr std::uint64_t kLowInputPatterns[6] = {
        0xAAAAAAAAAAAAAAAAull, 0xCCCCCCCCCCCCCCCCull, 0xF0F0F0F0F0F0F0F0ull,
        0xFF00FF00FF00FF00ull, 0xFFFF0000FFFF0000ull, 0xFFFFFFFF00000000ull,
    };
    std::array<std::uint64_t, kMaxInputs + 1> inputs{};
    // Each block of 64 rows is one replay. Inputs 1..6 change within a block, so they take the
    // fixed patterns. An input b + 1 with b >= 6 is constant across a block: all ones when bit b
    // of first is set. With n = 8, the block starting at row 128 sets input 7 to zero and input 8
    // to all ones.
    for (int first = 0; first < rows; first += 64) {
        for (int b = 0; b < n; ++b)
            inputs[b + 1] = b < 6 ? kLowInputPatterns[b] : ((first >> b) & 1 ? ~std::uint64_t{0} : 0);
        program.run(*words, inputs, circuit.inputCount);
        // The last block may be short: with n = 3, rows = 8, so only the low 8 bits of each word
        // are copied out.
        const int count = std::min(64, rows - first);
        for (int j = 1; j <= m; ++j) {
            const std::uint64_t w = (*words)[LevelProgram::slot(f.holes[j])];
            std::vector<std::uint8_t> &column = t.outputValues[j - 1];
            for (int k = 0; k < count; ++k)
                column[first + k] = static_cast<std::uint8_t>((w >> k) & 1);
        }
    }

    // The engine is left as the plain runs leave it: the last row's run.
    runRow(circuit, engine, n, rows - 1);
    return t;
}

}  // namespace gvl
