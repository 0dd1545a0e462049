// Karnaugh maps and minimal products of sums. The groups are checked on the
// map itself (each one a rectangle of 2^k cells under the map's adjacency,
// together exactly the ones, or the zeros), and their cost against least
// costs found without the program's search: for four inputs by a table of
// the least sum of products of each of the 65,536 functions, built up from
// smaller functions; above, against the minimal sum of the complemented
// column (a product of sums and the sum of its complements cost the same).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "truthtable/karnaugh_drawing.h"
#include "truthtable/karnaugh_map.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/product_of_sums.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

using Column = std::vector<std::uint8_t>;

struct Cost {
    int terms = 0;
    int literals = 0;
    auto operator<=>(const Cost &) const = default;
};

Column columnOf(int n, std::uint64_t bits)
{
    Column f(static_cast<std::size_t>(1 << n));
    for (int r = 0; r < (1 << n); ++r)
        f[static_cast<std::size_t>(r)] = (bits >> r) & 1;
    return f;
}

Column complement(const Column &f)
{
    Column g(f.size());
    for (std::size_t r = 0; r < f.size(); ++r)
        g[r] = f[r] ? 0 : 1;
    return g;
}

std::vector<std::string> names(int n)
{
    std::vector<std::string> out;
    for (int k = 0; k < n; ++k)
        out.push_back("E" + std::to_string(k));
    return out;
}

// The least cost of a sum of products of every function of four inputs.
// A least sum has no product it could do without, so taking a product p
// that holds the function's first one, the others cover a function g with
// f - p <= g < f; g is a smaller number than f and its cost is known.
const std::vector<Cost> &leastCostsOfFourInputs()
{
    static const std::vector<Cost> costs = [] {
        std::vector<Cost> best(65536, Cost{1000, 0});
        best[0] = Cost{0, 0};
        // Every product of four inputs as the set of its rows.
        std::vector<std::pair<std::uint16_t, int>> products;
        for (int code = 0; code < 81; ++code) {
            int c = code, care = 0, value = 0;
            for (int k = 0; k < 4; ++k, c /= 3) {
                if (c % 3 == 0)
                    continue;
                care |= 1 << k;
                if (c % 3 == 1)
                    value |= 1 << k;
            }
            std::uint16_t rows = 0;
            for (int r = 0; r < 16; ++r)
                if (((r ^ value) & care) == 0)
                    rows = static_cast<std::uint16_t>(rows | (1u << r));
            products.push_back({rows, std::popcount(static_cast<unsigned>(care))});
        }
        for (int f = 1; f < 65536; ++f) {
            const int first = std::countr_zero(static_cast<unsigned>(f));
            for (const auto &[rows, literals] : products) {
                if (!((rows >> first) & 1) || (rows & ~f))
                    continue;
                // g = (f - p) | s for every subset s of p.
                const int rest = f & ~rows;
                for (int s = rows;; s = (s - 1) & rows) {
                    const int g = rest | s;
                    if (g != f) {
                        const Cost c{best[static_cast<std::size_t>(g)].terms + 1,
                                     best[static_cast<std::size_t>(g)].literals + literals};
                        best[static_cast<std::size_t>(f)] = std::min(best[static_cast<std::size_t>(f)], c);
                    }
                    if (s == 0)
                        break;
                }
            }
        }
        return best;
    }();
    return costs;
}

Cost costOfMap(const KarnaughMap &map)
{
    Cost c{static_cast<int>(map.groups.size()), 0};
    for (const KarnaughGroup &g : map.groups)
        c.literals += std::popcount(static_cast<unsigned>(g.care));
    return c;
}

Cost costOfSum(const std::vector<Product> &sum)
{
    Cost c{static_cast<int>(sum.size()), 0};
    for (const Product &p : sum)
        c.literals += p.literals();
    return c;
}

// Whether a set of places 0..size-1 of an axis (as bits) is a run of 2^k
// places along it, going round from the last place to the first.
bool cyclicRunOfPowerOfTwo(unsigned places, int size)
{
    const int count = std::popcount(places);
    if (count == 0 || (count & (count - 1)))
        return false;
    if (count == size)
        return true;
    for (int start = 0; start < size; ++start) {
        unsigned run = 0;
        for (int k = 0; k < count; ++k)
            run |= 1u << ((start + k) % size);
        if (run == places)
            return true;
    }
    return false;
}

// Checks a map's groups on the map: each one a rectangle of 2^k cells under
// its adjacency, its pieces those of the rectangle, the groups together the
// ones (or the zeros) and nothing else.
void checkGroupsOnTheMap(const KarnaughMap &map, const std::string &what)
{
    const int rows = map.rowAxis.size(), columns = map.columnAxis.size();
    const std::uint8_t grouped = map.productOfSums ? 0 : 1;
    std::vector<int> coveredTimes(map.column.size(), 0);
    for (const KarnaughGroup &g : map.groups) {
        SCOPED_TRACE(what + ", group " + g.text);
        // Its cells, from its pieces.
        std::set<std::pair<int, int>> cells;
        for (const KarnaughPiece &p : g.pieces) {
            ASSERT_GE(p.rowSpan, 1);
            ASSERT_GE(p.columnSpan, 1);
            // A piece lies in one sub-map, and is open only at its edges.
            ASSERT_EQ(p.row / rows, (p.row + p.rowSpan - 1) / rows);
            ASSERT_EQ(p.column / columns, (p.column + p.columnSpan - 1) / columns);
            EXPECT_TRUE(!p.openTop || p.row % rows == 0);
            EXPECT_TRUE(!p.openBottom || (p.row + p.rowSpan) % rows == 0);
            EXPECT_TRUE(!p.openLeft || p.column % columns == 0);
            EXPECT_TRUE(!p.openRight || (p.column + p.columnSpan) % columns == 0);
            for (int r = p.row; r < p.row + p.rowSpan; ++r)
                for (int c = p.column; c < p.column + p.columnSpan; ++c)
                    EXPECT_TRUE(cells.insert({r, c}).second) << "pieces overlap";
        }
        // The cells are the group's rows, 2^k of them, all ones (or zeros).
        std::vector<int> cellRows;
        for (const auto &[r, c] : cells)
            cellRows.push_back(map.cellRow(r, c));
        std::sort(cellRows.begin(), cellRows.end());
        EXPECT_EQ(cellRows, g.rows);
        const int free = map.inputCount - std::popcount(static_cast<unsigned>(g.care));
        EXPECT_EQ(static_cast<int>(g.rows.size()), 1 << free);
        for (int row : g.rows) {
            EXPECT_EQ(map.column[static_cast<std::size_t>(row)], grouped) << "row " << row;
            ++coveredTimes[static_cast<std::size_t>(row)];
        }
        // A rectangle under the adjacency: the same runs in every sub-map it
        // touches, and those sub-maps neighbours of one another.
        std::set<int> blocks;
        std::set<std::pair<unsigned, unsigned>> runs;
        for (int b = 0; b < map.blockRows * map.blockColumns; ++b) {
            const int br = b / map.blockColumns, bc = b % map.blockColumns;
            unsigned rowPlaces = 0, columnPlaces = 0;
            int inBlock = 0;
            for (const auto &[r, c] : cells)
                if (r / rows == br && c / columns == bc) {
                    rowPlaces |= 1u << (r % rows);
                    columnPlaces |= 1u << (c % columns);
                    ++inBlock;
                }
            if (!inBlock)
                continue;
            blocks.insert(b);
            runs.insert({rowPlaces, columnPlaces});
            EXPECT_EQ(inBlock, std::popcount(rowPlaces) * std::popcount(columnPlaces)) << "not a rectangle";
            EXPECT_TRUE(cyclicRunOfPowerOfTwo(rowPlaces, rows));
            EXPECT_TRUE(cyclicRunOfPowerOfTwo(columnPlaces, columns));
        }
        EXPECT_EQ(runs.size(), 1u);
        const bool diagonalOnly = blocks == std::set<int>{0, 3} || blocks == std::set<int>{1, 2};
        EXPECT_TRUE(blocks.size() == 1 || blocks.size() == 2 || blocks.size() == 4);
        EXPECT_FALSE(map.blockColumns == 2 && map.blockRows == 2 && diagonalOnly) << "sub-maps not neighbours";
    }
    for (std::size_t row = 0; row < map.column.size(); ++row)
        EXPECT_EQ(coveredTimes[row] > 0, map.column[row] == grouped) << what << ", row " << row;
}

}  // namespace

TEST(KarnaughMap, NeighbouringCellsDifferInOneInput)
{
    for (int n = kMinMapInputs; n <= kMaxMapInputs; ++n) {
        const KarnaughMap map = karnaughMap(n, Column(static_cast<std::size_t>(1 << n), 0), names(n), false);
        const int rows = map.rowAxis.size(), columns = map.columnAxis.size();
        ASSERT_EQ(map.gridRows() * map.gridColumns(), 1 << n);
        std::set<int> seen;
        for (int r = 0; r < map.gridRows(); ++r)
            for (int c = 0; c < map.gridColumns(); ++c) {
                const int row = map.cellRow(r, c);
                seen.insert(row);
                EXPECT_EQ(map.placeOfRow(row), std::make_pair(r, c));
                // The next cell down and to the right in the same sub-map, round the edge.
                const int down = (r / rows) * rows + (r % rows + 1) % rows;
                const int right = (c / columns) * columns + (c % columns + 1) % columns;
                EXPECT_EQ(std::popcount(static_cast<unsigned>(row ^ map.cellRow(down, c))), rows > 1 ? 1 : 0);
                EXPECT_EQ(std::popcount(static_cast<unsigned>(row ^ map.cellRow(r, right))), 1);
                // The same place in the next sub-map across and down.
                if (map.blockColumns == 2) {
                    const int across = map.cellRow(r, (c + columns) % map.gridColumns());
                    EXPECT_EQ(std::popcount(static_cast<unsigned>(row ^ across)), 1);
                }
                if (map.blockRows == 2) {
                    const int below = map.cellRow((r + rows) % map.gridRows(), c);
                    EXPECT_EQ(std::popcount(static_cast<unsigned>(row ^ below)), 1);
                }
            }
        EXPECT_EQ(static_cast<int>(seen.size()), 1 << n) << n << " inputs";
    }
}

TEST(KarnaughMap, LayoutByNumberOfInputs)
{
    struct Case {
        int n;
        std::vector<int> rowInputs, columnInputs;
        int blockRows, blockColumns, blockRowInput, blockColumnInput;
    };
    const Case cases[] = {
        {2, {2}, {1}, 1, 1, 0, 0},       {3, {3}, {2, 1}, 1, 1, 0, 0},    {4, {4, 3}, {2, 1}, 1, 1, 0, 0},
        {5, {4, 3}, {2, 1}, 1, 2, 0, 5}, {6, {4, 3}, {2, 1}, 2, 2, 6, 5},
    };
    for (const Case &c : cases) {
        const KarnaughMap map = karnaughMap(c.n, Column(static_cast<std::size_t>(1 << c.n), 0), names(c.n), false);
        EXPECT_EQ(map.rowAxis.inputs, c.rowInputs);
        EXPECT_EQ(map.columnAxis.inputs, c.columnInputs);
        EXPECT_EQ(map.blockRows, c.blockRows);
        EXPECT_EQ(map.blockColumns, c.blockColumns);
        EXPECT_EQ(map.blockRowInput, c.blockRowInput);
        EXPECT_EQ(map.blockColumnInput, c.blockColumnInput);
    }
    // Four inputs: rows E3 E2 and columns E1 E0 in the order 00 01 11 10.
    const KarnaughMap map = karnaughMap(4, Column(16, 0), names(4), false);
    EXPECT_EQ(map.columnAxis.labels, (std::vector<std::string>{"00", "01", "11", "10"}));
    const int expected[4][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {12, 13, 15, 14}, {8, 9, 11, 10}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(map.cellRow(r, c), expected[r][c]);
    // Six inputs: the sub-map of E5 = 1, E4 = 0 at the bottom left.
    const KarnaughMap six = karnaughMap(6, Column(64, 0), names(6), false);
    EXPECT_EQ(six.cellRow(4, 0), 32);
    EXPECT_EQ(six.cellRow(0, 4), 16);
    EXPECT_EQ(six.cellRow(7, 6), 32 + 16 + 8 + 3);
}

TEST(KarnaughMap, EveryFunctionOfFourInputs)
{
    const std::vector<Cost> &least = leastCostsOfFourInputs();
    for (int code = 0; code < 65536; ++code) {
        const Column f = columnOf(4, static_cast<std::uint64_t>(code));
        const KarnaughMap sop = karnaughMap(4, f, names(4), false);
        const KarnaughMap pos = karnaughMap(4, f, names(4), true);
        const std::string what = "function " + std::to_string(code);
        checkGroupsOnTheMap(sop, what + " (sum)");
        checkGroupsOnTheMap(pos, what + " (product)");
        ASSERT_EQ(costOfMap(sop), least[static_cast<std::size_t>(code)]) << what;
        ASSERT_EQ(costOfMap(pos), least[static_cast<std::size_t>(code ^ 0xFFFF)]) << what;
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(KarnaughMap, RandomFunctionsOfFiveAndSixInputs)
{
    std::mt19937_64 random(20261213);
    for (int n = 5; n <= 6; ++n) {
        for (int k = 0; k < 2000; ++k) {
            std::uint64_t bits = random();
            // Some with few ones, some with few zeros, most half and half.
            if (k % 5 == 1)
                bits &= random() & random();
            else if (k % 5 == 2)
                bits |= random() | random();
            const Column f = columnOf(n, bits);
            const KarnaughMap sop = karnaughMap(n, f, names(n), false);
            const KarnaughMap pos = karnaughMap(n, f, names(n), true);
            const std::string what = std::to_string(n) + " inputs, function " + std::to_string(k);
            checkGroupsOnTheMap(sop, what + " (sum)");
            checkGroupsOnTheMap(pos, what + " (product)");
            ASSERT_EQ(costOfMap(sop), costOfSum(minimalSum(n, f))) << what;
            ASSERT_EQ(costOfMap(pos), costOfSum(minimalSum(n, complement(f)))) << what;
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(ProductOfSums, EveryFunctionOfThreeInputsIsItsColumn)
{
    for (int code = 0; code < 256; ++code) {
        const Column f = columnOf(3, static_cast<std::uint64_t>(code));
        const ProductOfSums pos = minimalProductOfSums(3, f);
        EXPECT_TRUE(pos.proven);
        for (int r = 0; r < 8; ++r) {
            const bool zero = std::any_of(pos.sums.begin(), pos.sums.end(), [&](const Sum &s) { return s.zeroAt(r); });
            EXPECT_EQ(!zero, f[static_cast<std::size_t>(r)] != 0) << "function " << code << ", row " << r;
        }
        for (std::size_t k = 1; k < pos.sums.size(); ++k)
            EXPECT_TRUE(sumBefore(pos.sums[k - 1], pos.sums[k]));
        Cost c{static_cast<int>(pos.sums.size()), 0};
        for (const Sum &s : pos.sums)
            c.literals += s.literals();
        EXPECT_EQ(c, leastCostsOfFourInputs()[static_cast<std::size_t>((code | code << 8) ^ 0xFFFF)])
            << "function " << code;
    }
}

TEST(ProductOfSums, TextInTheProgramsNotation)
{
    const std::vector<std::string> inputs{"E0", "E1", "ABC"};
    struct Case {
        Column column;
        const char *text;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, "0"},
        {{1, 1, 1, 1, 1, 1, 1, 1}, "1"},
        // E0 XOR E1: two sums of two literals, plain E0 first.
        {{0, 1, 1, 0, 0, 1, 1, 0}, "(E0+E1).(-[E0]+-[E1])"},
        // Majority.
        {{0, 0, 0, 1, 0, 1, 1, 1}, "(E0+E1).(E0+ABC).(E1+ABC)"},
        // NOT ABC: a sum of one literal has no parentheses.
        {{1, 1, 1, 1, 0, 0, 0, 0}, "-[ABC]"},
        // E0.E1: two sums of one literal.
        {{0, 0, 0, 1, 0, 0, 0, 1}, "E0.E1"},
        // The cycle of six zeros: two least products; the earliest sums are taken.
        {{1, 0, 0, 0, 0, 0, 0, 1}, "(E0+-[E1]).(-[E0]+ABC).(E1+-[ABC])"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(productOfSumsText(minimalProductOfSums(3, c.column).sums, inputs), c.text);
}

TEST(ProductOfSums, EquationLinesFollowTheTablesColumns)
{
    TruthTable t;
    t.tableInputCount = 2;
    t.tableOutputColumns = 2;
    t.inputHeaders = {"B", "A"};
    t.valueHeaders = {"Et", "Ou"};
    t.outputValues = {{0, 1, 1, 1}, {0, 0, 0, 1}};
    const std::vector<EquationLine> lines = minimalProductLines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "Ou");
    EXPECT_EQ(lines[0].expression, "(A+B)");
    EXPECT_EQ(lines[1].name, "Et");
    EXPECT_EQ(lines[1].expression, "A.B");
}

TEST(KarnaughMap, PiecesOfAGroupRoundTheEdges)
{
    // Four inputs, the four corners: -[E0].-[E2] in four pieces, each open
    // towards the edges it crosses.
    Column f(16, 0);
    for (int r : {0, 2, 8, 10})
        f[static_cast<std::size_t>(r)] = 1;
    const KarnaughMap map = karnaughMap(4, f, names(4), false);
    ASSERT_EQ(map.groups.size(), 1u);
    EXPECT_EQ(map.groups[0].text, "-[E0].-[E2]");
    const std::vector<KarnaughPiece> expected{
        {0, 0, 1, 1, true, false, true, false},
        {0, 3, 1, 1, true, false, false, true},
        {3, 0, 1, 1, false, true, true, false},
        {3, 3, 1, 1, false, true, false, true},
    };
    EXPECT_EQ(map.groups[0].pieces, expected);

    // Six inputs: -[E0].E1 in a column run of every sub-map, one piece each.
    Column g(64, 0);
    for (int r = 0; r < 64; ++r)
        g[static_cast<std::size_t>(r)] = (r & 3) == 2;
    const KarnaughMap six = karnaughMap(6, g, names(6), false);
    ASSERT_EQ(six.groups.size(), 1u);
    EXPECT_EQ(six.groups[0].pieces.size(), 4u);
    for (const KarnaughPiece &p : six.groups[0].pieces) {
        EXPECT_EQ(p.rowSpan, 4);
        EXPECT_EQ(p.columnSpan, 1);
        EXPECT_EQ(p.column % 4, 3);
    }
}

TEST(KarnaughMap, TheMapAsText)
{
    // S = E0 XOR E1 whatever E2 is.
    const Column f{0, 1, 1, 0, 0, 1, 1, 0};
    const std::vector<std::string> inputs{"A", "B", "C"};
    EXPECT_EQ(karnaughText(karnaughMap(3, f, inputs, false), "S"),
              "S : Somme de produits\n"
              "\n"
              "C \\ B A  00  01  11  10\n"
              "      0   0   1   0   1\n"
              "      1   0   1   0   1\n"
              "\n"
              "S = A.-[B]+-[A].B\n"
              "A.-[B]\t1 5\n"
              "-[A].B\t2 6\n");
    EXPECT_EQ(karnaughText(karnaughMap(3, f, inputs, true), "S"),
              "S : Produit de sommes\n"
              "\n"
              "C \\ B A  00  01  11  10\n"
              "      0   0   1   0   1\n"
              "      1   0   1   0   1\n"
              "\n"
              "S = (A+B).(-[A]+-[B])\n"
              "(A+B)\t0 4\n"
              "(-[A]+-[B])\t3 7\n");
    // Five inputs: the two sub-maps side by side under their headings.
    Column five(32, 0);
    five[31] = 1;
    const std::string text = karnaughText(karnaughMap(5, five, names(5), false), "T");
    EXPECT_NE(text.find("E4 = 0                           E4 = 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("T = E0.E1.E2.E3.E4\nE0.E1.E2.E3.E4\t31\n"), std::string::npos) << text;
    // A constant column: no group.
    EXPECT_EQ(karnaughMap(2, Column{0, 0, 0, 0}, inputs, false).groups.size(), 0u);
    EXPECT_EQ(karnaughMap(2, Column{1, 1, 1, 1}, inputs, true).expression, "1");
    EXPECT_EQ(karnaughMap(2, Column{1, 1, 1, 1}, inputs, false).groups[0].rows, (std::vector<int>{0, 1, 2, 3}));
}

TEST(KarnaughMap, TheSvgHoldsTheFigure)
{
    const Column f{0, 1, 1, 1};
    const std::vector<std::string> inputs{"A&B", "<C>"};
    const std::string svg = karnaughSvg(karnaughMap(2, f, inputs, false), "S\"1");
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
    // Names escaped, never raw.
    EXPECT_EQ(svg.find("A&B"), std::string::npos);
    EXPECT_NE(svg.find("A&amp;B"), std::string::npos);
    EXPECT_NE(svg.find("&lt;C&gt;"), std::string::npos);
    EXPECT_NE(svg.find("S&quot;1"), std::string::npos);
    // Two groups (A, <C>): the first in blue and solid, the second in vermilion and dashed.
    EXPECT_NE(svg.find("stroke=\"#0072B2\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>"), std::string::npos);
    EXPECT_NE(svg.find("stroke=\"#D55E00\" stroke-width=\"2.5\" stroke-linecap=\"round\" stroke-dasharray=\"9 4\""),
              std::string::npos);
    // Colours and dash patterns differ between neighbouring groups.
    for (int g = 1; g < 42; ++g)
        EXPECT_TRUE(groupColour(g) != groupColour(g - 1) && groupDashes(g) != groupDashes(g - 1));
}

namespace {

// Whether a stroke of this width along segment a-b touches the box:
// the box grown by half the width, met by the segment (clipped to it).
bool strokeTouches(std::pair<double, double> a, std::pair<double, double> b, double width, const FigureBox &box)
{
    const double grow = width / 2;
    const double left = box.left - grow, right = box.right + grow, top = box.top - grow, bottom = box.bottom + grow;
    double t0 = 0, t1 = 1;
    const double dx = b.first - a.first, dy = b.second - a.second;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.first - left, right - a.first, a.second - top, bottom - a.second};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// The text of the figure that a stroke touches, "" when none.
std::string touchedText(const FigureStroke &stroke, const KarnaughFigure &figure)
{
    for (std::size_t k = 1; k < stroke.points.size(); ++k)
        for (const FigureText &t : figure.texts)
            if (strokeTouches(stroke.points[k - 1], stroke.points[k], stroke.width, t.box))
                return "\"" + t.text + "\" at (" + std::to_string(t.box.left) + ", " + std::to_string(t.box.top) + ")";
    return {};
}

}  // namespace

TEST(KarnaughDrawing, NoOutlineCrossesADigitOrALabel)
{
    // Maps of 2 to 6 inputs whose groups overlap a lot: parities (a group
    // per one), functions whose minimal sum has many groups sharing cells,
    // groups round the corners, and random columns of both kinds.
    std::vector<std::pair<int, Column>> columns;
    for (int n = kMinMapInputs; n <= 4; ++n) {
        Column parity(static_cast<std::size_t>(1 << n));
        for (int r = 0; r < (1 << n); ++r)
            parity[static_cast<std::size_t>(r)] = std::popcount(static_cast<unsigned>(r)) & 1;
        columns.emplace_back(n, parity);
    }
    // Three inputs: the majority (three groups over the cell 111); four
    // inputs: the corners with the middle, and "at least two of four".
    columns.emplace_back(3, Column{0, 0, 0, 1, 0, 1, 1, 1});
    columns.emplace_back(4, columnOf(4, (1u << 0) | (1u << 2) | (1u << 8) | (1u << 10) | (1u << 5) | (1u << 7) |
                                            (1u << 13) | (1u << 15) | (1u << 1)));
    {
        Column twoOfFour(16);
        for (int r = 0; r < 16; ++r)
            twoOfFour[static_cast<std::size_t>(r)] = std::popcount(static_cast<unsigned>(r)) >= 2;
        columns.emplace_back(4, twoOfFour);
    }
    std::mt19937_64 random(20261214);
    // Random columns, half, a quarter or an eighth of them ones.
    for (int n = kMinMapInputs; n <= kMaxMapInputs; ++n)
        for (int k = 0; k < 45; ++k) {
            std::uint64_t bits = random();
            for (int thinner = 0; thinner < k % 3; ++thinner)
                bits &= random();
            columns.emplace_back(n, columnOf(n, bits));
        }

    int mostRings = 0, mostGroups = 0;
    for (const auto &[n, column] : columns)
        for (bool productOfSums : {false, true}) {
            const KarnaughMap map = karnaughMap(n, column, names(n), productOfSums);
            if (map.groups.size() > 8)
                continue;
            const KarnaughFigure figure = karnaughFigure(map, "S0");
            SCOPED_TRACE(std::to_string(n) + " inputs, " + map.expression);
            ASSERT_EQ(figure.svg, karnaughSvg(map, "S0"));
            mostGroups = std::max(mostGroups, static_cast<int>(map.groups.size()));
            mostRings = std::max(mostRings, figure.ringCount);
            // Every cell has its digit and its row number among the texts.
            EXPECT_GE(figure.texts.size(), 2 * map.column.size());
            // Groups over a same cell are on different rings.
            const std::vector<int> rings = groupRings(map);
            for (std::size_t a = 0; a < map.groups.size(); ++a)
                for (std::size_t b = 0; b < a; ++b) {
                    std::vector<int> shared;
                    std::set_intersection(map.groups[a].rows.begin(), map.groups[a].rows.end(),
                                          map.groups[b].rows.begin(), map.groups[b].rows.end(),
                                          std::back_inserter(shared));
                    if (!shared.empty()) {
                        EXPECT_NE(rings[a], rings[b]) << map.groups[a].text << " and " << map.groups[b].text;
                    }
                }
            std::size_t pieces = 0;
            for (const KarnaughGroup &g : map.groups)
                pieces += g.pieces.size();
            ASSERT_EQ(figure.outlines.size(), pieces);
            for (std::size_t k = 0; k < figure.outlines.size(); ++k) {
                const std::string hit = touchedText(figure.outlines[k], figure);
                EXPECT_EQ(hit, "") << "group " << map.groups[static_cast<std::size_t>(figure.outlineGroups[k])].text;
                for (const auto &[x, y] : figure.outlines[k].points) {
                    EXPECT_TRUE(x > 0 && x < figure.width && y > 0 && y < figure.height) << x << ", " << y;
                }
            }
            ASSERT_EQ(figure.diagonals.size(), static_cast<std::size_t>(map.blockRows * map.blockColumns));
            for (const FigureStroke &d : figure.diagonals)
                EXPECT_EQ(touchedText(d, figure), "") << "corner diagonal";
            if (::testing::Test::HasFailure())
                return;
        }
    // The maps above put several groups over some cells, and up to 8 groups on a map.
    EXPECT_GE(mostRings, 4);
    EXPECT_EQ(mostGroups, 8);
}

TEST(KarnaughDrawing, LongNamesKeepTheCornerClear)
{
    // Three-letter names on both axes of every size of map.
    for (int n = kMinMapInputs; n <= kMaxMapInputs; ++n) {
        std::vector<std::string> inputs;
        for (int k = 0; k < n; ++k)
            inputs.push_back(std::string("WM") + static_cast<char>('A' + k));
        Column f(static_cast<std::size_t>(1 << n));
        for (int r = 0; r < (1 << n); ++r)
            f[static_cast<std::size_t>(r)] = (r % 3) == 0;
        const KarnaughFigure figure = karnaughFigure(karnaughMap(n, f, inputs, false), "WWW");
        for (const FigureStroke &d : figure.diagonals)
            EXPECT_EQ(touchedText(d, figure), "") << n << " inputs";
        for (const FigureStroke &o : figure.outlines)
            EXPECT_EQ(touchedText(o, figure), "") << n << " inputs";
    }
}

TEST(KarnaughMap, AnOutputNamedAsAnInputIsToldApart)
{
    // Z = A XOR Z, the output named as its second input.
    const KarnaughMap map = karnaughMap(2, Column{0, 1, 1, 0}, {"A", "Z"}, false);
    const std::string text = karnaughText(map, "Z");
    EXPECT_EQ(text.rfind("Z (sortie) : Somme de produits\n", 0), 0u) << text;
    EXPECT_NE(text.find("\nZ (sortie) = A.-[Z]+-[A].Z\n"), std::string::npos) << text;
    const std::string svg = karnaughSvg(map, "Z");
    EXPECT_NE(svg.find("<title>Tableau de Karnaugh de Z (sortie)</title>"), std::string::npos);
    EXPECT_NE(svg.find(">Z (sortie) : Somme de produits</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Z (sortie) = </text>"), std::string::npos);
    // Any other name stays as it is.
    EXPECT_EQ(karnaughText(map, "S").rfind("S : Somme de produits\n", 0), 0u);
}

TEST(KarnaughMap, TheSentenceInPlaceOfAMap)
{
    const struct {
        int inputs;
        const char *message;
    } cases[] = {
        {0, kMapNoInputMessage},  {1, kMapOneInputMessage}, {2, ""}, {6, ""},
        {7, kMapTooLargeMessage}, {9, kMapTooLargeMessage},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(noMapMessage(c.inputs), c.message) << c.inputs;
    EXPECT_STREQ(kMapOneInputMessage,
                 "Un tableau de Karnaugh n'est dessiné que pour 2 à 6 entrées : ce circuit n'en a qu'une.");
}
