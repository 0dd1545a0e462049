// Minimal sums within a budget: columns whose exact search must branch (a
// "not all equal" of nine inputs, bit 1 of a count of nine inputs, random
// columns of nine inputs with most rows at 1) get, once the budget is spent,
// a sum that is still exactly their column, marked as not proven; columns
// that the reductions and bounds settle stay exact whatever the budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "truthtable/least_cover.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

using Column = std::vector<std::uint8_t>;

// A budget spent before the search starts.
SearchBudget spent() { return SearchBudget{std::chrono::steady_clock::time_point::min(), nullptr}; }

Column columnOf(int n, bool (*f)(int row))
{
    Column c(static_cast<std::size_t>(1 << n));
    for (int r = 0; r < (1 << n); ++r)
        c[static_cast<std::size_t>(r)] = f(r) ? 1 : 0;
    return c;
}

Column notAllEqual9()
{
    return columnOf(9, [](int r) { return r != 0 && r != 511; });
}
Column count9Bit1()
{
    return columnOf(9, [](int r) { return ((std::popcount(unsigned(r)) >> 1) & 1) != 0; });
}
Column mostlyOnes9(unsigned seed)
{
    std::mt19937 random(seed);
    Column c(512);
    for (auto &v : c)
        v = (random() % 8) != 0;
    return c;
}

Column valuesOf(int n, const std::vector<Product> &sum)
{
    Column v(static_cast<std::size_t>(1 << n), 0);
    for (int r = 0; r < (1 << n); ++r)
        for (const Product &p : sum)
            if (p.covers(r))
                v[static_cast<std::size_t>(r)] = 1;
    return v;
}

// What a sum must be, proven or not: exactly the column, made of its prime
// implicants in the product order, none of them needless.
void expectSoundSum(int n, const Column &f, const std::vector<Product> &sum, const std::string &what)
{
    EXPECT_EQ(valuesOf(n, sum), f) << what;
    const std::vector<Product> primes = primeImplicants(n, f);
    for (std::size_t k = 0; k < sum.size(); ++k) {
        EXPECT_NE(std::find(primes.begin(), primes.end(), sum[k]), primes.end()) << what;
        if (k > 0) {
            EXPECT_TRUE(productBefore(sum[k - 1], sum[k])) << what;
        }
        std::vector<Product> without = sum;
        without.erase(without.begin() + static_cast<std::ptrdiff_t>(k));
        EXPECT_NE(valuesOf(n, without), f) << what << ": product " << k << " is needless";
    }
}

}  // namespace

TEST(BoundedMinimalSum, HardColumnsPastTheirBudgetAreSoundButNotProven)
{
    struct Case {
        const char *name;
        Column column;
    };
    const Case cases[] = {
        {"not all equal", notAllEqual9()},
        {"bit 1 of the count", count9Bit1()},
        {"mostly ones 1", mostlyOnes9(1)},
        {"mostly ones 2", mostlyOnes9(2)},
    };
    std::atomic<bool> stop{true};
    const SearchBudget budgets[] = {spent(), SearchBudget{std::chrono::steady_clock::time_point::max(), &stop}};
    for (const Case &c : cases)
        for (const SearchBudget &budget : budgets) {
            const BoundedSum sum = minimalSumWithin(9, c.column, budget);
            EXPECT_FALSE(sum.proven) << c.name;
            expectSoundSum(9, c.column, sum.products, c.name);
        }
    // Nine products of two literals is the least a "not all equal" of nine
    // inputs takes; the cover found first is no worse.
    EXPECT_EQ(minimalSumWithin(9, notAllEqual9(), spent()).products.size(), 9u);
}

TEST(BoundedMinimalSum, ColumnsTheReductionsSettleAreExactWhateverTheBudget)
{
    const std::vector<std::pair<int, Column>> columns{
        {9, columnOf(9, [](int r) { return (r & 7) == 7 || (r & 0x38) == 0x38 || (r & 0x1c0) == 0x1c0; })},
        {3, Column{0, 0, 0, 1, 0, 1, 1, 1}},  // majority
        {2, Column{0, 1, 1, 0}},              // XOR
        {4, Column(16, 0)},
        {4, Column(16, 1)},
    };
    for (const auto &[n, f] : columns) {
        const BoundedSum sum = minimalSumWithin(n, f, spent());
        EXPECT_TRUE(sum.proven) << n;
        EXPECT_EQ(sum.products, minimalSum(n, f)) << n;
    }
}

TEST(BoundedMinimalSum, AnAmpleBudgetGivesTheExactSum)
{
    std::mt19937 random(11);
    for (int k = 0; k < 40; ++k) {
        const int n = 3 + k % 5;
        Column f(static_cast<std::size_t>(1 << n));
        for (auto &v : f)
            v = random() & 1;
        const BoundedSum sum =
            minimalSumWithin(n, f, SearchBudget{std::chrono::steady_clock::now() + std::chrono::hours(1), nullptr});
        EXPECT_TRUE(sum.proven);
        EXPECT_EQ(sum.products, minimalSum(n, f)) << "column " << k;
    }
}

TEST(BoundedMinimalSum, LeastCoverPastItsBudgetStillCoversEveryRow)
{
    // Rows 0..11 around a ring, each column covering three neighbours: no
    // row and no column reduces away, so the search must branch.
    CoverTable ring;
    ring.rowCount = 12;
    for (int c = 0; c < 12; ++c) {
        ring.columnRows.push_back({c, (c + 1) % 12, (c + 2) % 12});
        ring.columnWeight.push_back(1);
    }
    const BoundedCover rushed = leastCoverWithin(ring, spent());
    EXPECT_FALSE(rushed.proven);
    std::vector<int> covered(12, 0);
    for (int c : rushed.columns)
        for (int r : ring.columnRows[static_cast<std::size_t>(c)])
            covered[static_cast<std::size_t>(r)] = 1;
    EXPECT_EQ(covered, std::vector<int>(12, 1));
    EXPECT_TRUE(std::is_sorted(rushed.columns.begin(), rushed.columns.end()));

    const BoundedCover exact = leastCoverWithin(ring, SearchBudget{});
    EXPECT_TRUE(exact.proven);
    EXPECT_EQ(exact.columns, leastCover(ring));
    EXPECT_EQ(exact.columns, (std::vector<int>{0, 3, 6, 9}));
}

TEST(BoundedMinimalSum, EquationLinesShareOneBudgetAndMarkWhatIsNotProven)
{
    // Four outputs: two alike and hard, one easy, one hard of another kind.
    TruthTable t;
    t.tableInputCount = 9;
    t.tableOutputColumns = 4;
    for (int k = 9; k >= 1; --k)
        t.inputHeaders.push_back("E" + std::to_string(k - 1));
    t.valueHeaders = {"S3", "S2", "S1", "S0"};
    const Column easy = columnOf(9, [](int r) { return (r & 3) == 3; });
    t.outputValues = {notAllEqual9(), easy, notAllEqual9(), count9Bit1()};
    std::vector<std::string> names;
    for (int k = 0; k < 9; ++k)
        names.push_back("E" + std::to_string(k));

    const std::vector<EquationLine> lines = minimalEquationLinesWithin(t, spent());
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        const BoundedSum sum = minimalSumWithin(9, t.outputValues[j], spent());
        EXPECT_EQ(lines[j].name, "S" + std::to_string(j));
        EXPECT_EQ(lines[j].expression, sumText(sum.products, names) + (sum.proven ? "" : kNotProvenMark));
    }
    EXPECT_EQ(lines[1].expression, "E0.E1");
    EXPECT_EQ(lines[0].expression, lines[2].expression);
    EXPECT_TRUE(lines[0].expression.ends_with(" (minimale non garantie)"));
    EXPECT_TRUE(lines[3].expression.ends_with(" (minimale non garantie)"));

    // Without a deadline the lines are the exact ones, with no mark.
    TruthTable small;
    small.tableInputCount = 2;
    small.tableOutputColumns = 2;
    small.inputHeaders = {"B", "A"};
    small.valueHeaders = {"Et", "Ou"};
    small.outputValues = {{0, 1, 1, 1}, {0, 1, 1, 1}};
    const std::vector<EquationLine> exact = minimalEquationLinesWithin(small, SearchBudget{});
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_EQ(exact[0].expression, "A+B");
    EXPECT_EQ(exact[1].expression, "A+B");
}

TEST(BoundedMinimalSum, TheTablesBudgetEndsWithinItsTime)
{
    const auto before = std::chrono::steady_clock::now();
    const SearchBudget budget = tableBudget();
    EXPECT_GE(budget.deadline, before + kMinimalSumsTime);
    EXPECT_LE(budget.deadline, std::chrono::steady_clock::now() + kMinimalSumsTime);
    EXPECT_EQ(budget.cancel, nullptr);
}
