// Minimal sums of products, checked against searches that share no code
// with the program's: every product or every prime found by trying all
// 3^n products, covers found by trying every set of them (up to five
// inputs), or by Petrick's method (above).

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "truthtable/minimal_sum.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

using Column = std::vector<std::uint8_t>;

struct Cost {
    int products = 0;
    int literals = 0;
    auto operator<=>(const Cost &) const = default;
};

Cost costOf(const std::vector<Product> &sum)
{
    Cost c{static_cast<int>(sum.size()), 0};
    for (const Product &p : sum)
        c.literals += p.literals();
    return c;
}

// Every product of n inputs: each input absent, plain or negated.
std::vector<Product> allProducts(int n)
{
    std::vector<Product> out;
    int total = 1;
    for (int k = 0; k < n; ++k)
        total *= 3;
    for (int code = 0; code < total; ++code) {
        Product p;
        int c = code;
        for (int k = 0; k < n; ++k, c /= 3) {
            if (c % 3 == 0)
                continue;
            p.care |= static_cast<std::uint16_t>(1u << k);
            if (c % 3 == 1)
                p.value |= static_cast<std::uint16_t>(1u << k);
        }
        out.push_back(p);
    }
    return out;
}

bool implies(const Product &p, const Column &f)
{
    for (std::size_t r = 0; r < f.size(); ++r)
        if (p.covers(static_cast<int>(r)) && !f[r])
            return false;
    return true;
}

// Products that imply f and stop implying it when any literal goes.
std::vector<Product> primesByTrial(int n, const Column &f)
{
    std::vector<Product> primes;
    for (const Product &p : allProducts(n)) {
        if (!implies(p, f))
            continue;
        bool prime = true;
        for (int k = 0; k < n && prime; ++k) {
            const std::uint16_t bit = static_cast<std::uint16_t>(1u << k);
            if (p.care & bit)
                prime = !implies(Product{static_cast<std::uint16_t>(p.care & ~bit), static_cast<std::uint16_t>(p.value & ~bit)}, f);
        }
        if (prime)
            primes.push_back(p);
    }
    return primes;
}

// The rows of f where a set of products is 1, as a bit set (up to five inputs).
std::uint32_t rowsOf(const Product &p, int n)
{
    std::uint32_t s = 0;
    for (int r = 0; r < (1 << n); ++r)
        if (p.covers(r))
            s |= 1u << r;
    return s;
}

std::uint32_t onesOf(const Column &f)
{
    std::uint32_t s = 0;
    for (std::size_t r = 0; r < f.size(); ++r)
        if (f[r])
            s |= 1u << r;
    return s;
}

// The least cost of any set of the candidates whose sum is exactly f, by
// trying every set.
Cost leastCostOfEverySet(int n, const Column &f, const std::vector<Product> &candidates)
{
    std::vector<std::uint32_t> rows;
    for (const Product &p : candidates)
        rows.push_back(rowsOf(p, n));
    const std::uint32_t target = onesOf(f);
    Cost best{1000, 0};
    // Depth-first over include / leave out, the union carried along.
    std::vector<int> literals;
    for (const Product &p : candidates)
        literals.push_back(p.literals());
    auto walk = [&](auto &&self, std::size_t k, std::uint32_t covered, Cost cost) -> void {
        if (k == candidates.size()) {
            if (covered == target && cost < best)
                best = cost;
            return;
        }
        self(self, k + 1, covered, cost);
        if ((rows[k] & ~target) == 0)
            self(self, k + 1, covered | rows[k], Cost{cost.products + 1, cost.literals + literals[k]});
    };
    walk(walk, 0, 0, Cost{});
    return best;
}

// Petrick's method: the product over the ones of the sum of the primes that
// cover each, multiplied out with absorption; the cheapest term is a least cover.
Cost leastCostByPetrick(int n, const Column &f, const std::vector<Product> &primes)
{
    using Term = std::vector<bool>;
    std::vector<std::vector<int>> clauses;
    for (int r = 0; r < (1 << n); ++r) {
        if (!f[static_cast<std::size_t>(r)])
            continue;
        std::vector<int> clause;
        for (std::size_t k = 0; k < primes.size(); ++k)
            if (primes[k].covers(r))
                clause.push_back(static_cast<int>(k));
        clauses.push_back(clause);
    }
    std::sort(clauses.begin(), clauses.end(), [](const auto &a, const auto &b) { return a.size() < b.size(); });
    std::set<Term> terms{Term(primes.size(), false)};
    for (const std::vector<int> &clause : clauses) {
        std::set<Term> next;
        for (const Term &t : terms) {
            if (std::any_of(clause.begin(), clause.end(), [&](int k) { return t[static_cast<std::size_t>(k)]; })) {
                next.insert(t);
                continue;
            }
            for (int k : clause) {
                Term u = t;
                u[static_cast<std::size_t>(k)] = true;
                next.insert(u);
            }
        }
        // Absorption: a term that holds another is never the cheaper one.
        std::vector<Term> list(next.begin(), next.end());
        std::sort(list.begin(), list.end(), [](const Term &a, const Term &b) {
            return std::count(a.begin(), a.end(), true) < std::count(b.begin(), b.end(), true);
        });
        std::vector<Term> kept;
        for (const Term &t : list) {
            bool absorbed = false;
            for (const Term &k : kept) {
                bool within = true;
                for (std::size_t i = 0; i < t.size() && within; ++i)
                    within = !k[i] || t[i];
                if (within) {
                    absorbed = true;
                    break;
                }
            }
            if (!absorbed)
                kept.push_back(t);
        }
        terms = std::set<Term>(kept.begin(), kept.end());
    }
    Cost best{1000, 0};
    for (const Term &t : terms) {
        Cost c;
        for (std::size_t k = 0; k < t.size(); ++k)
            if (t[k]) {
                ++c.products;
                c.literals += primes[k].literals();
            }
        best = std::min(best, c);
    }
    return best;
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

void expectInProductOrder(const std::vector<Product> &sum)
{
    for (std::size_t k = 1; k < sum.size(); ++k)
        EXPECT_TRUE(productBefore(sum[k - 1], sum[k]));
}

}  // namespace

TEST(MinimalSum, EveryFunctionOfThreeInputsAgainstEverySumOfProducts)
{
    const std::vector<Product> products = allProducts(3);
    for (int code = 0; code < 256; ++code) {
        Column f(8);
        for (int r = 0; r < 8; ++r)
            f[static_cast<std::size_t>(r)] = (code >> r) & 1;
        const std::vector<Product> sum = minimalSum(3, f);
        EXPECT_EQ(valuesOf(3, sum), f) << "function " << code;
        EXPECT_EQ(costOf(sum), leastCostOfEverySet(3, f, products)) << "function " << code;
        expectInProductOrder(sum);
        EXPECT_EQ(minimalSum(3, f), sum);
    }
}

TEST(MinimalSum, RandomFunctionsOfFourToNineInputs)
{
    std::mt19937 random(20261213);
    for (int k = 0; k < 200; ++k) {
        const int n = 4 + k % 6;
        Column f(static_cast<std::size_t>(1 << n), 0);
        if (n <= 7 && k % 2 == 0) {
            // Any column at all.
            for (auto &v : f)
                v = random() & 1;
        } else {
            // The kind a circuit makes: a few products of a few inputs.
            const int terms = 1 + static_cast<int>(random() % static_cast<unsigned>(2 * n));
            for (int t = 0; t < terms; ++t) {
                Product p;
                for (int i = 0; i < n; ++i) {
                    const unsigned d = random() % 3;
                    if (d == 0)
                        continue;
                    p.care |= static_cast<std::uint16_t>(1u << i);
                    if (d == 1)
                        p.value |= static_cast<std::uint16_t>(1u << i);
                }
                for (int r = 0; r < (1 << n); ++r)
                    if (p.covers(r))
                        f[static_cast<std::size_t>(r)] = 1;
            }
        }
        const std::vector<Product> sum = minimalSum(n, f);
        ASSERT_EQ(valuesOf(n, sum), f) << "function " << k << " of " << n << " inputs";
        expectInProductOrder(sum);
        const std::vector<Product> primes = primesByTrial(n, f);
        for (const Product &p : sum)
            EXPECT_NE(std::find(primes.begin(), primes.end(), p), primes.end());
        const Cost least = n <= 5 ? leastCostOfEverySet(n, f, primes) : leastCostByPetrick(n, f, primes);
        EXPECT_EQ(costOf(sum), least) << "function " << k << " of " << n << " inputs";
    }
}

TEST(MinimalSum, PrimeImplicantsAreThoseFoundByTrial)
{
    std::mt19937 random(7);
    for (int n = 1; n <= 9; ++n) {
        Column f(static_cast<std::size_t>(1 << n));
        for (auto &v : f)
            v = (random() % 4) != 0;
        std::vector<Product> expected = primesByTrial(n, f);
        std::sort(expected.begin(), expected.end(), productBefore);
        EXPECT_EQ(primeImplicants(n, f), expected) << n << " inputs";
    }
}

TEST(MinimalSum, TextInTheProgramsNotation)
{
    const std::vector<std::string> names{"E0", "E1", "ABC"};
    struct Case {
        std::vector<std::uint8_t> column;
        const char *text;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, "0"},
        {{1, 1, 1, 1, 1, 1, 1, 1}, "1"},
        // E0 XOR E1 whatever ABC is: two products of two literals.
        {{0, 1, 1, 0, 0, 1, 1, 0}, "E0.-[E1]+-[E0].E1"},
        // Majority: three products, fewer literals never; E0.E1 first in the order.
        {{0, 0, 0, 1, 0, 1, 1, 1}, "E0.E1+E0.ABC+E1.ABC"},
        // NOT ABC.
        {{1, 1, 1, 1, 0, 0, 0, 0}, "-[ABC]"},
        // Odd parity of three: four products of three literals.
        {{0, 1, 1, 0, 1, 0, 0, 1}, "E0.E1.ABC+E0.-[E1].-[ABC]+-[E0].E1.-[ABC]+-[E0].-[E1].ABC"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sumText(minimalSum(3, c.column), names), c.text);
}

TEST(MinimalSum, TiesTakeTheEarliestProducts)
{
    // The cycle of six ones around a cube of three inputs has two least
    // covers of three products; the one with E0.-[E1] comes first.
    const Column f{0, 1, 1, 1, 1, 1, 1, 0};
    const std::vector<std::string> names{"A", "B", "C"};
    EXPECT_EQ(sumText(minimalSum(3, f), names), "A.-[B]+-[A].C+B.-[C]");
}

TEST(MinimalSum, EquationLinesFollowTheTablesColumns)
{
    TruthTable t;
    t.tableInputCount = 2;
    t.tableOutputColumns = 2;
    t.inputHeaders = {"B", "A"};       // input 2, input 1
    t.valueHeaders = {"Et", "Ou"};     // output 2, output 1
    t.outputValues = {{0, 1, 1, 1}, {0, 0, 0, 1}};  // output 1 = A + B, output 2 = A.B
    const std::vector<EquationLine> lines = minimalEquationLines(t);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "Ou");
    EXPECT_EQ(lines[0].expression, "A+B");
    EXPECT_EQ(lines[1].name, "Et");
    EXPECT_EQ(lines[1].expression, "A.B");

    // A display's lines run from segment a (value column 7) to g (column 1).
    TruthTable d;
    d.tableInputCount = 1;
    d.tableOutputColumns = 7;
    d.displayTableMode = true;
    d.inputHeaders = {"E0"};
    d.valueHeaders = {"a", "b", "c", "d", "e", "f", "g"};
    d.outputValues = {{1, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {0, 1}};
    const std::vector<EquationLine> segments = minimalEquationLines(d);
    ASSERT_EQ(segments.size(), 7u);
    EXPECT_EQ(segments[0].name, "a");
    EXPECT_EQ(segments[0].expression, "E0");
    EXPECT_TRUE(segments[0].segment);
    EXPECT_EQ(segments[1].expression, "1");
    EXPECT_EQ(segments[6].name, "g");
    EXPECT_EQ(segments[6].expression, "-[E0]");
}
