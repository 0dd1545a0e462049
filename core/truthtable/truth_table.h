#pragma once
// The truth table of a circuit: every combination of its inputs and, for
// each, the level of every output or of the seven segments of one display.

#include <cstdint>
#include <string>
#include <vector>

namespace gvl {

class Circuit;

// Which table a truth-table window shows: the outputs, or display N (1..4).
struct TableChoice {
    bool displayTableMode = false;
    int tableDisplayNumber = 0;
    bool operator==(const TableChoice &) const = default;
};

struct TruthTable {
    int tableInputCount = 0;     // n, 1..9
    int tableOutputColumns = 0;  // m: outputCount, or 7 for a display
    bool displayTableMode = false;
    int tableDisplayNumber = 0;

    // inputValues[b][i]: bit b of row i, the value of input b + 1.
    std::vector<std::vector<std::uint8_t>> inputValues;
    // outputValues[j - 1][i]: level of output j (or of the segment of value
    // column j: 7 is segment a, 1 is segment g) in row i.
    std::vector<std::vector<std::uint8_t>> outputValues;

    // Column headers from left to right: the names of inputs n, n - 1 ... 1;
    // the names of outputs m ... 1, or "a" ... "g" for a display.
    std::vector<std::string> inputHeaders;
    std::vector<std::string> valueHeaders;

    int tableRowCount() const { return 1 << tableInputCount; }
    int tableColumnCount() const { return tableInputCount + tableOutputColumns; }

    // The digit shown in column k (0-based from the left, inputs first) of row i.
    int cell(int column, int row) const;
};

}  // namespace gvl
