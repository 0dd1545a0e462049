#include "truthtable/truth_table.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"

namespace gvl {

namespace {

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
    if (column < tableInputCount)
        return valueAt(inputValues, tableInputCount - 1 - column, row);
    return valueAt(outputValues, tableOutputColumns - 1 - (column - tableInputCount), row);
}

Hole segmentPin(const Circuit &circuit, int displayNumber, int segment)
{
    if (displayNumber < 1 || displayNumber > kMaxDisplays || segment < 0 || segment >= kSegmentCount)
        return {-1, -1};
    const Hole a = circuit.displayPin[displayNumber];
    return {a.col + kSegmentOffsets[segment].col, a.row + kSegmentOffsets[segment].row};
}

Hole valueHole(const Circuit &circuit, const TableChoice &choice, int j)
{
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

TruthTable computeTruthTable(Circuit &circuit, Engine &engine, const TableChoice &choice)
{
    TruthTable t;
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

    std::array<Hole, kMaxOutputs + 1> holes{};
    for (int j = 1; j <= m; ++j)
        holes[j] = valueHole(circuit, choice, j);

    for (int i = 0; i < rows; ++i) {
        for (int b = 0; b < n; ++b) {
            const int bit = (i >> b) & 1;
            t.inputValues[b][i] = static_cast<std::uint8_t>(bit);
            engine.inputLevels[b + 1] = bit;
        }
        engine.resetLevels(circuit);
        if (engine.propagateLevels(circuit, Texts::Skipped).workListFull)
            t.workListFull = true;
        for (int j = m; j >= 1; --j)
            t.outputValues[j - 1][i] = static_cast<std::uint8_t>(engine.level(holes[j].col, holes[j].row) == 1);
    }
    return t;
}

}  // namespace gvl
