#pragma once
// The Karnaugh map of one truth-table column of 2 to 6 inputs, as a teacher
// draws it, and its groups: the products of the column's minimal sum (the
// ones grouped) or the sums of its minimal product of sums (the zeros
// grouped).
//
// Layout. The map is made of one, two or four sub-maps of at most 4 x 4
// cells, each drawn with its own edges:
//   2 inputs: rows by input 2, columns by input 1 (2 x 2);
//   3 inputs: rows by input 3, columns by inputs 2 1 (2 x 4);
//   4 inputs: rows by inputs 4 3, columns by inputs 2 1 (4 x 4);
//   5 inputs: two 4 x 4 sub-maps side by side, input 5 = 0 then 1;
//   6 inputs: four 4 x 4 sub-maps, input 6 chooses the row of sub-maps and
//             input 5 the column.
// Along each axis of a sub-map its inputs (the first the most significant)
// take the Gray code order 0, 1 or 00, 01, 11, 10, so that neighbouring
// cells differ in one input, the first and last ones included (the map wraps
// around). Cells at the same place in two sub-maps that differ in one input
// are neighbours too. So every product (or sum) covers, in each sub-map it
// touches, the same rectangle of 2^k cells, cut in two, or four at the
// corners, where it wraps around an edge.
//
// Places are given on the whole grid: `gridRows` x `gridColumns` cells, the
// sub-maps one after the other (sub-map row b holds grid rows b x rows ..).

#include <cstdint>
#include <string>
#include <vector>

namespace gvl {

inline constexpr int kMinMapInputs = 2;
inline constexpr int kMaxMapInputs = 6;

// One axis of a sub-map: its inputs (numbers 1..n), the first the most
// significant digit of the Gray code, and the code of each of its places.
struct KarnaughAxis {
    std::vector<int> inputs;
    std::vector<std::string> labels;  // "0", "1" or "00", "01", "11", "10"
    int size() const { return static_cast<int>(labels.size()); }
};

// A piece of a group: a rectangle of cells in the grid, open on the sides
// where the group goes on across the map's edge.
struct KarnaughPiece {
    int row = 0;
    int column = 0;
    int rowSpan = 1;
    int columnSpan = 1;
    bool openTop = false;
    bool openBottom = false;
    bool openLeft = false;
    bool openRight = false;
    bool operator==(const KarnaughPiece &) const = default;
};

struct KarnaughGroup {
    // The product (or sum): bit k - 1 of care set when input k appears, of
    // value when it appears plain.
    std::uint16_t care = 0;
    std::uint16_t value = 0;
    std::string text;         // in the program's notation, without parentheses
    std::vector<int> rows;    // the table rows of its cells, ascending
    std::vector<KarnaughPiece> pieces;
};

struct KarnaughMap {
    int inputCount = 0;
    bool productOfSums = false;  // the groups are sums grouping the zeros
    std::vector<std::string> inputNames;  // element k - 1: input k

    // The sub-maps: blockRows x blockColumns, chosen by these inputs (0: none).
    int blockRows = 1;
    int blockColumns = 1;
    int blockRowInput = 0;
    int blockColumnInput = 0;
    KarnaughAxis rowAxis;     // within a sub-map
    KarnaughAxis columnAxis;

    int gridRows() const { return blockRows * rowAxis.size(); }
    int gridColumns() const { return blockColumns * columnAxis.size(); }
    // The table row and the value of the cell at a place of the grid.
    int cellRow(int gridRow, int gridColumn) const;
    std::uint8_t cellValue(int gridRow, int gridColumn) const;
    // The place of a table row in the grid.
    std::pair<int, int> placeOfRow(int row) const;

    std::vector<std::uint8_t> column;  // the column's 2^n values
    std::vector<KarnaughGroup> groups; // in the order of the minimal sum (or product)
    std::string expression;            // the whole minimal sum (or product of sums)
    bool proven = true;                // the groups are a proven minimum
};

// Whether a column of `inputCount` inputs gets a map.
inline bool mapDrawn(int inputCount) { return inputCount >= kMinMapInputs && inputCount <= kMaxMapInputs; }

// The sentences shown instead of a map: above 6 inputs, with one input,
// with none.
extern const char *const kMapTooLargeMessage;
extern const char *const kMapOneInputMessage;
extern const char *const kMapNoInputMessage;
// The one that fits `inputCount`, "" when the column gets a map.
const char *noMapMessage(int inputCount);

// The map of a column of 2^n values (row i has input k at bit k - 1 of i)
// with its minimal groups; inputNames[k - 1] names input k. The column must
// have a map (mapDrawn).
KarnaughMap karnaughMap(int inputCount, const std::vector<std::uint8_t> &column,
                        const std::vector<std::string> &inputNames, bool productOfSums);

// The pieces of the cells of rows r with ((r ^ value) & care) == 0: those
// where a product is 1 (its care and value), or a sum is 0 (its care and
// the complement of its value).
std::vector<KarnaughPiece> groupPieces(const KarnaughMap &map, std::uint16_t care, std::uint16_t value);

}  // namespace gvl
