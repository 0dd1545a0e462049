#pragma once
// The truth table of a circuit: every combination of its inputs and, for
// each, the level of every output or of the seven segments of one display.

#include <cstdint>
#include <string>
#include <vector>

#include "board/circuit.h"

namespace gvl {

class Engine;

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

    // Some run needed more than the engine's work list holds: the values of
    // its row may be out of date.
    bool workListFull = false;

    // The digit shown in column k (0-based from the left, inputs first) of row i.
    int cell(int column, int row) const;
};

// Segment letters "a" .. "g", by segment 0..6.
inline constexpr const char *kSegmentLetters[7] = {"a", "b", "c", "d", "e", "f", "g"};

// The pin of segment s (0 = a .. 6 = g) of display number N (1..4), found from
// its segment-a pin (displayPin[N]); (-1, -1), which reads as level 0, for a
// number outside 1..4.
Hole segmentPin(const Circuit &circuit, int displayNumber, int segment);

// The hole read for value column j (1..m): output j's point, or in a
// display's table the pin of segment a for j = 7, b for 6 ... g for 1.
Hole valueHole(const Circuit &circuit, const TableChoice &choice, int j);

// The table a window opens on: the outputs when the circuit has some, else
// display 1.
TableChoice openingTableChoice(const Circuit &circuit);

// Computes a table: for each row i (0 .. 2^n - 1) input k takes bit k - 1 of
// i in engine.inputLevels, then resetLevels and propagateLevels (levels only:
// the texts are left as they were), then the levels are read at the value
// holes. The circuit checks must have run for the circuit as it stands (they
// mark the engine's sources). Afterwards engine.inputLevels hold the last
// row and the engine is as the last row's run leaves it.
//
// The run of row 0 is recorded once and replayed for 64 rows at a time
// (level_program.h); the table is the one the row-by-row runs give.
TruthTable computeTruthTable(Circuit &circuit, Engine &engine, const TableChoice &choice);

// The same table from one plain run per row.
TruthTable computeTruthTableRowByRow(Circuit &circuit, Engine &engine, const TableChoice &choice);

}  // namespace gvl
