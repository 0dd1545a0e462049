/*
 * Builds the Karnaugh map of one truth-table column: it picks the row and column axes and the
 * sub-map inputs for 2 to 6 inputs, copies the column as 0/1 values, and turns each term of the
 * minimal sum, or of the minimal product of sums, into a group. cellRow turns a place on the grid
 * into a table row through each axis's Gray code and the sub-map inputs. groupPieces asks axisRuns
 * for the stretches a cube covers along each axis and crosses them with the sub-maps it reaches,
 * giving the group's rectangles.
 */
#include "truthtable/karnaugh_map.h"

#include <algorithm>

#include "truthtable/minimal_sum.h"
#include "truthtable/product_of_sums.h"

namespace gvl {

const char *const kMapTooLargeMessage =
    "Un tableau de Karnaugh n'est dessiné que pour 2 à 6 entrées : ce circuit en a trop pour qu'il reste lisible.";
const char *const kMapOneInputMessage =
    "Un tableau de Karnaugh n'est dessiné que pour 2 à 6 entrées : ce circuit n'en a qu'une.";
const char *const kMapNoInputMessage =
    "Un tableau de Karnaugh n'est dessiné que pour 2 à 6 entrées : ce circuit n'en a aucune.";

// Counts that get a map give ""; counts above the maximum give the too-large sentence; 1 gives the
// one-input sentence, and 0 or any negative count gives the no-input sentence.
const char *noMapMessage(int inputCount)
{
    if (mapDrawn(inputCount))
        return "";
    if (inputCount > kMaxMapInputs)
        return kMapTooLargeMessage;
    return inputCount == 1 ? kMapOneInputMessage : kMapNoInputMessage;
}

namespace {

// One input gets the two labels and any other count the four-label Gray sequence, so an axis is
// meant to hold one or two inputs.
KarnaughAxis axisOf(std::vector<int> inputs)
{
    KarnaughAxis axis;
    axis.inputs = std::move(inputs);
    if (axis.inputs.size() == 1)
        axis.labels = {"0", "1"};
    else
        axis.labels = {"00", "01", "11", "10"};
    return axis;
}

// The bits that place p of an axis gives to a table row.
int axisBits(const KarnaughAxis &axis, int p)
{
    // Place to Gray code: places 0, 1, 2, 3 give 0, 1, 3, 2. Example: p = 2 on inputs {4, 3} gives
    // code 3, which sets input 4 (bit 3) and input 3 (bit 2), so bits = 12.
    const int gray = p ^ (p >> 1);
    const int width = static_cast<int>(axis.inputs.size());
    int bits = 0;
    for (int d = 0; d < width; ++d) {
        // The first input is the most significant digit of the code.
        if ((gray >> (width - 1 - d)) & 1)
            bits |= 1 << (axis.inputs[static_cast<std::size_t>(d)] - 1);
    }
    return bits;
}

// The places of an axis that a cube covers, as runs [first, last] along it;
// a cube that wraps around gives two runs, the first beginning at place 0
// and the second ending at the last place.
struct Run {
    int first = 0;
    int last = 0;
    bool openBefore = false;
    bool openAfter = false;
};

// Example: column inputs {2, 1}, care = 1, value = 0 (input 1 must be 0) keeps places 0 (code 00)
// and 3 (code 10). That makes runs [0,0] and [3,3], which are then marked open as a wrap.
std::vector<Run> axisRuns(const KarnaughAxis &axis, int care, int value)
{
    const int size = axis.size();
    // Only the axis's own inputs decide along it.
    int mask = 0;
    for (int input : axis.inputs)
        mask |= 1 << (input - 1);
    // Without this mask, the bits of the other axis or of a sub-map input would wrongly drop
    // places.
    care &= mask;
    std::vector<bool> in(static_cast<std::size_t>(size));
    for (int p = 0; p < size; ++p)
        in[static_cast<std::size_t>(p)] = ((axisBits(axis, p) ^ value) & care) == 0;
    std::vector<Run> runs;
    for (int p = 0; p < size; ++p) {
        if (!in[static_cast<std::size_t>(p)])
            continue;
        if (!runs.empty() && runs.back().last == p - 1)
            runs.back().last = p;
        else
            runs.push_back({p, p});
    }
    // Two runs that touch both ends are one stretch that crosses the edge, so their outer sides
    // stay open.
    if (runs.size() == 2 && runs.front().first == 0 && runs.back().last == size - 1) {
        runs.front().openBefore = true;
        runs.back().openAfter = true;
    }
    return runs;
}

}  // namespace

int KarnaughMap::cellRow(int gridRow, int gridColumn) const
{
    const int rows = rowAxis.size(), columns = columnAxis.size();
    // The remainder is the place inside the sub-map, and the quotient (0 or 1) tells whether the
    // sub-map input is 1. Example, 5 inputs, grid column 6: place 2 sets inputs 2 and 1, and 6 / 4
    // = 1 sets input 5.
    int row = axisBits(rowAxis, gridRow % rows) | axisBits(columnAxis, gridColumn % columns);
    if (blockRowInput && gridRow / rows)
        row |= 1 << (blockRowInput - 1);
    if (blockColumnInput && gridColumn / columns)
        row |= 1 << (blockColumnInput - 1);
    return row;
}

std::uint8_t KarnaughMap::cellValue(int gridRow, int gridColumn) const
{
    const int row = cellRow(gridRow, gridColumn);
    // A row past the end of the stored column reads as 0.
    return row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)] : 0;
}

// A linear scan over every cell; it returns {-1, -1} when no cell holds the row, for example a row
// at or above 2^n.
std::pair<int, int> KarnaughMap::placeOfRow(int row) const
{
    for (int r = 0; r < gridRows(); ++r)
        for (int c = 0; c < gridColumns(); ++c)
            if (cellRow(r, c) == row)
                return {r, c};
    return {-1, -1};
}

// Each pair of row run and column run, in each sub-map the cube reaches, is one rectangle.
// Example: in a 5-input map with input 5 free, a cube that wraps across the column edge gives 2
// sub-maps × 2 column runs = 4 pieces.
std::vector<KarnaughPiece> groupPieces(const KarnaughMap &map, std::uint16_t care, std::uint16_t value)
{
    const std::vector<Run> rowRuns = axisRuns(map.rowAxis, care, value);
    const std::vector<Run> columnRuns = axisRuns(map.columnAxis, care, value);
    auto blocksOf = [&](int input, int count) {
        std::vector<int> blocks;
        for (int b = 0; b < count; ++b) {
            // Input 0 (no sub-map input) gives bit 0, so the test keeps every block; count is 1 in
            // that case.
            const int bit = input ? 1 << (input - 1) : 0;
            if (!(care & bit) || ((value & bit) != 0) == (b == 1))
                blocks.push_back(b);
        }
        return blocks;
    };
    std::vector<KarnaughPiece> pieces;
    for (int br : blocksOf(map.blockRowInput, map.blockRows))
        for (int bc : blocksOf(map.blockColumnInput, map.blockColumns))
            for (const Run &r : rowRuns)
                for (const Run &c : columnRuns) {
                    KarnaughPiece piece;
                    piece.row = br * map.rowAxis.size() + r.first;
                    piece.rowSpan = r.last - r.first + 1;
                    piece.column = bc * map.columnAxis.size() + c.first;
                    piece.columnSpan = c.last - c.first + 1;
                    piece.openTop = r.openBefore;
                    piece.openBottom = r.openAfter;
                    piece.openLeft = c.openBefore;
                    piece.openRight = c.openAfter;
                    pieces.push_back(piece);
                }
    return pieces;
}

KarnaughMap karnaughMap(int inputCount, const std::vector<std::uint8_t> &column,
                        const std::vector<std::string> &inputNames, bool productOfSums)
{
    KarnaughMap map;
    // Clamping keeps the grid valid even for counts outside the range. Extra column values are
    // dropped, missing ones stay 0, and missing names become empty strings.
    const int n = std::clamp(inputCount, kMinMapInputs, kMaxMapInputs);
    map.inputCount = n;
    map.productOfSums = productOfSums;
    map.inputNames = inputNames;
    map.inputNames.resize(static_cast<std::size_t>(n));
    map.column.assign(static_cast<std::size_t>(1 << n), 0);
    for (int r = 0; r < (1 << n) && r < static_cast<int>(column.size()); ++r)
        map.column[static_cast<std::size_t>(r)] = column[static_cast<std::size_t>(r)] ? 1 : 0;

    switch (n) {
    case 2:
        map.rowAxis = axisOf({2});
        map.columnAxis = axisOf({1});
        break;
    case 3:
        map.rowAxis = axisOf({3});
        map.columnAxis = axisOf({2, 1});
        break;
    default:
        map.rowAxis = axisOf({4, 3});
        map.columnAxis = axisOf({2, 1});
        break;
    }
    if (n >= 5) {
        map.blockColumns = 2;
        map.blockColumnInput = 5;
    }
    if (n == 6) {
        map.blockRows = 2;
        map.blockRowInput = 6;
    }

    // The rows and pieces follow cellValue, the cells the term marks, and not the term's own
    // value.
    auto addGroup = [&](std::uint16_t care, std::uint16_t value, std::uint16_t cellValue, std::string text) {
        KarnaughGroup g;
        g.care = care;
        g.value = value;
        g.text = std::move(text);
        for (int r = 0; r < (1 << n); ++r)
            if (((r ^ cellValue) & care) == 0)
                g.rows.push_back(r);
        g.pieces = groupPieces(map, care, cellValue);
        map.groups.push_back(std::move(g));
    };
    if (productOfSums) {
        const ProductOfSums pos = minimalProductOfSums(n, map.column);
        // Only the product-of-sums search reports this; the sum-of-products path keeps the
        // default, true.
        map.proven = pos.proven;
        map.expression = productOfSumsText(pos.sums, map.inputNames);
        for (const Sum &s : pos.sums)
            addGroup(s.care, s.value, static_cast<std::uint16_t>(~s.value & s.care), sumTermText(s, map.inputNames));
    } else {
        const std::vector<Product> sum = minimalSum(n, map.column);
        map.expression = sumText(sum, map.inputNames);
        for (const Product &p : sum)
            addGroup(p.care, p.value, p.value, sumText({p}, map.inputNames));
    }
    return map;
}

}  // namespace gvl
