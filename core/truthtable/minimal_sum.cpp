/*
 * Derives, for each output column of a truth table, a sum of products with the fewest products and
 * then the fewest literals, and formats it as an equation line. primeImplicants finds the prime
 * cubes of a column. minimalSumWithin makes the column's ones the rows and the primes the weighted
 * columns of a least-cover problem, so the cover's earliest-first choice becomes the earliest sum
 * in the product order. minimalEquationLinesWithin solves each distinct column once, splitting the
 * time left with budgetShare, and sumText renders the results that withMinimalLines interleaves
 * with structural lines.
 */
#include "truthtable/minimal_sum.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "truthtable/least_cover.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

// The place of input k in the product order: 0 plain, 1 negated, 2 absent.
int digit(const Product &p, int k)
{
    // Plain comes before negated, which comes before absent, so at the first input where two
    // products of equal length differ, the one using that input plainly sorts first.
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << k);
    if (!(p.care & bit))
        return 2;
    return (p.value & bit) ? 0 : 1;
}

// Leaves out of a sum that covers `ones` each product whose ones the others
// cover too, the longest products first; keeps the product order.
void dropRedundant(std::vector<Product> &sum, const std::vector<int> &ones)
{
    // times[k] counts how many products of the sum cover ones[k]; a product is needed exactly when
    // it covers some one whose count is 1.
    std::vector<int> times(ones.size(), 0);
    for (const Product &p : sum)
        for (std::size_t k = 0; k < ones.size(); ++k)
            times[k] += p.covers(ones[k]);
    // Walking from the back visits the products with the most literals first, since the sum is in
    // product order; each removal lowers the counts, so a product visited later may become needed.
    // Erasing at i leaves the earlier indices valid.
    for (std::size_t i = sum.size(); i-- > 0;) {
        const Product p = sum[i];
        bool needed = false;
        for (std::size_t k = 0; k < ones.size() && !needed; ++k)
            needed = p.covers(ones[k]) && times[k] == 1;
        if (needed)
            continue;
        for (std::size_t k = 0; k < ones.size(); ++k)
            times[k] -= p.covers(ones[k]);
        sum.erase(sum.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

// One literal per cared-for input, plain or negated.
int Product::literals() const { return std::popcount(static_cast<unsigned>(care)); }

// Orders by literal count, then input by input from input 0 by digit; equal products compare
// false, which keeps this a strict weak order for sorting.
bool productBefore(const Product &a, const Product &b)
{
    if (a.literals() != b.literals())
        return a.literals() < b.literals();
    for (int k = 0; k < 16; ++k) {
        const int da = digit(a, k), db = digit(b, k);
        if (da != db)
            return da < db;
    }
    return false;
}

std::vector<Product> primeImplicants(int inputCount, const std::vector<std::uint8_t> &column)
{
    // The input count is clamped to 0..kMaxMinimalInputs, and rows past the column's length count
    // as zeros.
    const int n = std::clamp(inputCount, 0, kMaxMinimalInputs);
    const int rows = 1 << n;
    // Quine-McCluskey: the implicants with k free inputs are merged pairs of
    // those with k - 1 that differ in one input; one that merges into none is
    // prime. implicant[free][value] marks an implicant by its free inputs and
    // the values of the others (free bits of value 0).
    std::vector<std::vector<std::uint8_t>> implicant(static_cast<std::size_t>(rows),
                                                     std::vector<std::uint8_t>(static_cast<std::size_t>(rows), 0));
    // Cube (0, r), with no free inputs, is an implicant exactly when row r is a one.
    for (int r = 0; r < rows && r < static_cast<int>(column.size()); ++r)
        implicant[0][static_cast<std::size_t>(r)] = column[static_cast<std::size_t>(r)] ? 1 : 0;

    std::vector<Product> primes;
    // full has one bit per input; a prime's care is every input that is not free.
    const std::uint16_t full = static_cast<std::uint16_t>(rows - 1);
    // Free sets in order of size, so a cube's halves are known before it is.
    std::vector<int> frees(static_cast<std::size_t>(rows));
    for (int f = 0; f < rows; ++f)
        frees[static_cast<std::size_t>(f)] = f;
    // stable_sort keeps free sets of equal size in ascending order.
    std::stable_sort(frees.begin(), frees.end(), [](int a, int b) { return std::popcount(unsigned(a)) < std::popcount(unsigned(b)); });
    for (int f : frees) {
        for (int v = 0; v < rows; ++v) {
            // Only values with zeros at the free bits name a cube; the other entries stay 0.
            if (v & f)
                continue;
            if (f != 0) {
                // f & -f isolates the lowest set bit. Example: f = 6 (inputs 1 and 2 free) gives
                // low = 2, so cube (6, v) is an implicant when (4, v) and (4, v|2) both are; set 4
                // has fewer bits, so it was filled earlier.
                const int low = f & -f;  // split on the lowest free input
                const auto &half = implicant[static_cast<std::size_t>(f ^ low)];
                implicant[static_cast<std::size_t>(f)][static_cast<std::size_t>(v)] =
                    half[static_cast<std::size_t>(v)] && half[static_cast<std::size_t>(v | low)];
            }
        }
    }
    for (int f : frees) {
        for (int v = 0; v < rows; ++v) {
            if ((v & f) || !implicant[static_cast<std::size_t>(f)][static_cast<std::size_t>(v)])
                continue;
            bool prime = true;
            // A cube is prime when no fixed input k can be freed, that is, when cube (f|bit, v
            // with bit k cleared) is not an implicant. Example: n = 2 with ones at rows 1 and 3
            // merges (0,1) and (0,3) into (2,1), which is the only prime; it becomes care 1, value
            // 1, input 0 plain.
            for (int k = 0; k < n && prime; ++k) {
                const int bit = 1 << k;
                if (f & bit)
                    continue;
                if (implicant[static_cast<std::size_t>(f | bit)][static_cast<std::size_t>(v & ~bit)])
                    prime = false;
            }
            if (prime)
                primes.push_back({static_cast<std::uint16_t>(full & ~f), static_cast<std::uint16_t>(v)});
        }
    }
    // Sorted so that the column indices in the cover table follow the product order.
    std::sort(primes.begin(), primes.end(), productBefore);
    return primes;
}

std::vector<Product> minimalSum(int inputCount, const std::vector<std::uint8_t> &column)
{
    return minimalSumWithin(inputCount, column, SearchBudget{}).products;
}

BoundedSum minimalSumWithin(int inputCount, const std::vector<std::uint8_t> &column, const SearchBudget &budget)
{
    const int n = std::clamp(inputCount, 0, kMaxMinimalInputs);
    std::vector<int> ones;
    for (int r = 0; r < (1 << n) && r < static_cast<int>(column.size()); ++r)
        if (column[static_cast<std::size_t>(r)])
            ones.push_back(r);
    // A column with no ones gives an empty sum, which sumText renders as "0".
    if (ones.empty())
        return BoundedSum{};
    // The ones to cover by the primes; the primes are in the product order,
    // so the earliest cover of least cost is the chosen sum.
    const std::vector<Product> primes = primeImplicants(n, column);
    // Row k is ones[k] and column c is primes[c], weighted by its literal count, so a least cover
    // means the fewest products and then the fewest literals.
    CoverTable table;
    table.rowCount = static_cast<int>(ones.size());
    for (const Product &p : primes) {
        std::vector<int> rows;
        for (std::size_t k = 0; k < ones.size(); ++k)
            if (p.covers(ones[k]))
                rows.push_back(static_cast<int>(k));
        table.columnRows.push_back(std::move(rows));
        table.columnWeight.push_back(p.literals());
    }
    const BoundedCover cover = leastCoverWithin(table, budget);
    BoundedSum sum;
    sum.proven = cover.proven;
    for (int c : cover.columns)
        sum.products.push_back(primes[static_cast<std::size_t>(c)]);
    // An unproven cover may hold products that others make redundant; dropping them keeps every
    // one covered, since only products whose ones stay covered are removed.
    if (!sum.proven)
        dropRedundant(sum.products, ones);
    return sum;
}

SearchBudget budgetShare(const SearchBudget &budget, std::size_t searchesLeft)
{
    SearchBudget share = budget;
    const auto now = std::chrono::steady_clock::now();
    // Gives this search an equal part of the time left. Example: 9 s left with 3 searches to go
    // sets a deadline 3 s from now; time a search leaves unused passes to later ones. A passed
    // deadline or zero searches leaves the budget unchanged.
    if (!budget.unbounded() && budget.deadline > now && searchesLeft > 0)
        share.deadline = now + (budget.deadline - now) / static_cast<long>(searchesLeft);
    return share;
}

SearchBudget tableBudget(const std::atomic<bool> *cancel)
{
    // Deadline set kMinimalSumsTime from now, with the cancel flag passed through.
    return SearchBudget{std::chrono::steady_clock::now() + kMinimalSumsTime, cancel};
}

std::string sumText(const std::vector<Product> &sum, const std::vector<std::string> &inputNames)
{
    // An empty sum is the constant 0, and a product with no literals is the constant 1.
    if (sum.empty())
        return "0";
    std::string text;
    for (const Product &p : sum) {
        if (!text.empty())
            text += "+";
        if (p.care == 0) {
            text += "1";
            continue;
        }
        bool first = true;
        // Bit k of a product maps to inputNames[k]; inputs past the end of the names get no
        // literal.
        for (int k = 0; k < static_cast<int>(inputNames.size()); ++k) {
            const std::uint16_t bit = static_cast<std::uint16_t>(1u << k);
            if (!(p.care & bit))
                continue;
            if (!first)
                text += ".";
            first = false;
            const std::string &name = inputNames[static_cast<std::size_t>(k)];
            // Example: care 3, value 1, names A and B gives "A.-[B]".
            text += (p.value & bit) ? name : "-[" + name + "]";
        }
    }
    return text;
}

std::vector<EquationLine> minimalEquationLines(const TruthTable &table)
{
    return minimalEquationLinesWithin(table, SearchBudget{});
}

std::vector<EquationLine> minimalEquationLinesWithin(const TruthTable &table, const SearchBudget &budget)
{
    const int n = table.tableInputCount, m = table.tableOutputColumns;
    // inputHeaders run from input n down to input 1.
    std::vector<std::string> names(static_cast<std::size_t>(std::max(n, 0)));
    // Example: n = 3 with headers [C, B, A] gives names [A, B, C], so input 0 (bit 0 of a row)
    // takes the last header.
    for (int k = 1; k <= n && n - k < static_cast<int>(table.inputHeaders.size()); ++k)
        names[static_cast<std::size_t>(k - 1)] = table.inputHeaders[static_cast<std::size_t>(n - k)];
    // valueHeaders run from value column m down to column 1.
    auto header = [&](int j) {
        // Value column j is valueHeaders[m - j]; an index out of range gives an empty name.
        const int k = m - j;
        return k >= 0 && k < static_cast<int>(table.valueHeaders.size()) ? table.valueHeaders[static_cast<std::size_t>(k)]
                                                                          : std::string();
    };

    // The lines' names and value columns, in the order of the structural lines.
    struct Wanted {
        std::string name;
        int column;
        bool segment;
    };
    std::vector<Wanted> wanted;
    if (table.displayTableMode) {
        // Segment s reads value column 7 - s.
        for (int s = 0; s < 7; ++s)
            wanted.push_back({kSegmentLetters[s], 7 - s, true});
    } else {
        for (int j = 1; j <= m; ++j)
            wanted.push_back({header(j), j, false});
    }
    // A value column outside outputValues reads as this empty column, which yields the sum "0".
    const std::vector<std::uint8_t> empty;
    auto columnOf = [&](int j) -> const std::vector<std::uint8_t> & {
        return j >= 1 && j <= static_cast<int>(table.outputValues.size())
                   ? table.outputValues[static_cast<std::size_t>(j - 1)]
                   : empty;
    };

    // Each different column once, each with an equal share of the time left.
    std::vector<const std::vector<std::uint8_t> *> distinct;
    // Columns are compared by content, so identical outputs share one search and one result.
    for (const Wanted &w : wanted) {
        const auto &c = columnOf(w.column);
        if (std::none_of(distinct.begin(), distinct.end(), [&](const auto *d) { return *d == c; }))
            distinct.push_back(&c);
    }
    std::vector<BoundedSum> sums;
    for (std::size_t k = 0; k < distinct.size(); ++k) {
        // distinct.size() - k counts this search and every one after it.
        sums.push_back(minimalSumWithin(n, *distinct[k], budgetShare(budget, distinct.size() - k)));
    }

    std::vector<EquationLine> lines;
    for (const Wanted &w : wanted) {
        const auto &c = columnOf(w.column);
        // The search always finds a match, since every wanted column was put into distinct.
        const std::size_t k = static_cast<std::size_t>(
            std::find_if(distinct.begin(), distinct.end(), [&](const auto *d) { return *d == c; }) - distinct.begin());
        std::string text = sumText(sums[k].products, names);
        // kNotProvenMark flags a sum taken when the budget ran out before the cover was proven
        // least.
        if (!sums[k].proven)
            text += kNotProvenMark;
        lines.push_back(EquationLine{w.name, std::move(text), w.segment});
    }
    return lines;
}

std::vector<EquationLine> withMinimalLines(const std::vector<EquationLine> &structural,
                                           const std::vector<EquationLine> &minimal)
{
    std::vector<EquationLine> lines;
    // Each structural line is followed by the minimal line of the same index, marked light;
    // minimal lines beyond the structural count are dropped.
    for (std::size_t k = 0; k < structural.size(); ++k) {
        lines.push_back(structural[k]);
        if (k < minimal.size()) {
            lines.push_back(minimal[k]);
            lines.back().light = true;
        }
    }
    return lines;
}

}  // namespace gvl
