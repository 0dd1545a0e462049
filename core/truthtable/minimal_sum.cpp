#include "truthtable/minimal_sum.h"

#include <algorithm>
#include <bit>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "truthtable/truth_table.h"

namespace gvl {

namespace {

constexpr int kMaxRows = 1 << kMaxMinimalInputs;
using RowSet = std::bitset<kMaxRows>;

// A sum costs its products first, then its literals: one product weighs more
// than all the literals a sum of nine inputs can hold.
constexpr long kProductWeight = 1L << 13;

// The place of input k in the product order: 0 plain, 1 negated, 2 absent.
int digit(const Product &p, int k)
{
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << k);
    if (!(p.care & bit))
        return 2;
    return (p.value & bit) ? 0 : 1;
}

// The exact cover of the ones by prime implicants. Columns are the primes in
// the product order, so that a lower index is an earlier product. The search
// always branches on the earliest column still open, taking it first, which
// visits the covers in the order of their products; a cover replaces the
// best one only when it costs less, so the first cover of least cost wins.
class CoverSearch {
public:
    CoverSearch(const std::vector<Product> &primes, const std::vector<int> &ones) : primes_(primes)
    {
        for (const Product &p : primes) {
            RowSet s;
            for (int r : ones)
                if (p.covers(r))
                    s.set(static_cast<std::size_t>(r));
            cover_.push_back(s);
            cost_.push_back(kProductWeight + p.literals());
        }
        for (int r : ones)
            all_.set(static_cast<std::size_t>(r));
    }

    std::vector<int> solve()
    {
        std::vector<int> open(primes_.size());
        for (std::size_t c = 0; c < open.size(); ++c)
            open[c] = static_cast<int>(c);
        std::vector<int> chosen;
        search(all_, open, chosen, 0);
        // Among the covers of that least cost, the first in the product order.
        const long least = bestCost_;
        bestCost_ = least + 1;
        firstOnly_ = true;
        chosen.clear();
        search(all_, std::move(open), chosen, 0);
        std::sort(best_.begin(), best_.end());
        return best_;
    }

private:
    void search(RowSet uncovered, std::vector<int> open, std::vector<int> &chosen, long cost)
    {
        const std::size_t chosenBefore = chosen.size();
        if (reduce(uncovered, open, chosen, cost)) {
            if (uncovered.none()) {
                if (cost < bestCost_ && !found_) {
                    bestCost_ = cost;
                    best_ = chosen;
                    found_ = firstOnly_;
                }
            } else if (firstOnly_) {
                // The earliest open column, taken first: the covers come in
                // the order of their products.
                if (cost + lowerBound(uncovered, open) < bestCost_) {
                    const int c = open.front();
                    std::vector<int> rest(open.begin() + 1, open.end());
                    chosen.push_back(c);
                    search(uncovered & ~cover_[static_cast<std::size_t>(c)], rest, chosen,
                           cost + cost_[static_cast<std::size_t>(c)]);
                    chosen.pop_back();
                    if (!found_)
                        search(uncovered, std::move(rest), chosen, cost);
                }
            } else if (cost + lowerBound(uncovered, open) < bestCost_) {
                // The row with the fewest open columns, the earliest on a tie;
                // each of its columns in turn, the ones tried before it left out.
                std::size_t row = 0;
                std::size_t fewest = std::numeric_limits<std::size_t>::max();
                for (std::size_t r = uncovered._Find_first(); r < kMaxRows; r = uncovered._Find_next(r)) {
                    std::size_t count = 0;
                    for (int c : open)
                        count += cover_[static_cast<std::size_t>(c)].test(r);
                    if (count < fewest) {
                        fewest = count;
                        row = r;
                    }
                }
                std::vector<int> rest = open;
                for (int c : open) {
                    if (!cover_[static_cast<std::size_t>(c)].test(row))
                        continue;
                    std::erase(rest, c);
                    chosen.push_back(c);
                    search(uncovered & ~cover_[static_cast<std::size_t>(c)], rest, chosen,
                           cost + cost_[static_cast<std::size_t>(c)]);
                    chosen.pop_back();
                }
            }
        }
        chosen.resize(chosenBefore);
    }

    // Takes the columns every cover of this branch needs and drops the ones
    // no least cover of it uses. False when some row can no longer be covered
    // or the branch already costs too much.
    bool reduce(RowSet &uncovered, std::vector<int> &open, std::vector<int> &chosen, long &cost)
    {
        for (;;) {
            if (cost >= bestCost_)
                return false;
            std::erase_if(open, [&](int c) { return (cover_[static_cast<std::size_t>(c)] & uncovered).none(); });
            if (uncovered.none())
                return true;

            // A row that only one open column covers makes that column necessary.
            bool took = false;
            std::vector<int> needed;
            // The open columns (by place in `open`) of every uncovered row.
            std::vector<std::vector<std::size_t>> columnsOf(kMaxRows);
            for (std::size_t k = 0; k < open.size(); ++k) {
                const RowSet reached = cover_[static_cast<std::size_t>(open[k])] & uncovered;
                for (std::size_t r = reached._Find_first(); r < kMaxRows; r = reached._Find_next(r))
                    columnsOf[r].push_back(k);
            }
            for (std::size_t r = uncovered._Find_first(); r < kMaxRows; r = uncovered._Find_next(r)) {
                if (columnsOf[r].empty())
                    return false;
                if (columnsOf[r].size() == 1)
                    needed.push_back(open[columnsOf[r].front()]);
            }
            for (int c : needed) {
                if (std::find(open.begin(), open.end(), c) == open.end())
                    continue;
                chosen.push_back(c);
                cost += cost_[static_cast<std::size_t>(c)];
                uncovered &= ~cover_[static_cast<std::size_t>(c)];
                std::erase(open, c);
                took = true;
            }
            if (took)
                continue;

            // A column whose rows another covers too, at no more cost (and, at
            // the same cost, as an earlier product), is never needed.
            std::vector<RowSet> rows;
            std::vector<std::size_t> counts;
            rows.reserve(open.size());
            for (int c : open) {
                rows.push_back(cover_[static_cast<std::size_t>(c)] & uncovered);
                counts.push_back(rows.back().count());
            }
            std::vector<bool> dropped(open.size(), false);
            bool dropAny = false;
            for (std::size_t j = 0; j < open.size(); ++j) {
                // Only a column that covers j's first row can cover all of j's.
                for (std::size_t i : columnsOf[rows[j]._Find_first()]) {
                    if (dropped[j])
                        break;
                    if (i == j || dropped[i] || counts[i] < counts[j])
                        continue;
                    const long ci = cost_[static_cast<std::size_t>(open[i])], cj = cost_[static_cast<std::size_t>(open[j])];
                    if (ci > cj || (ci == cj && open[i] > open[j]))
                        continue;
                    if ((rows[j] & ~rows[i]).none()) {
                        dropped[j] = true;
                        dropAny = true;
                    }
                }
            }
            if (!dropAny && !dropCoveredRows(uncovered, open))
                return true;
            if (!dropAny)
                continue;
            std::vector<int> kept;
            for (std::size_t k = 0; k < open.size(); ++k)
                if (!dropped[k])
                    kept.push_back(open[k]);
            open = std::move(kept);
        }
    }

    // A row whose columns include all the columns of another row is covered
    // whenever that one is: it no longer needs looking after. True when some
    // row was dropped.
    bool dropCoveredRows(RowSet &uncovered, const std::vector<int> &open) const
    {
        const std::size_t words = (open.size() + 63) / 64;
        std::vector<std::size_t> rows;
        std::vector<std::vector<std::uint64_t>> columns;
        for (std::size_t r = uncovered._Find_first(); r < kMaxRows; r = uncovered._Find_next(r)) {
            std::vector<std::uint64_t> set(words, 0);
            for (std::size_t k = 0; k < open.size(); ++k)
                if (cover_[static_cast<std::size_t>(open[k])].test(r))
                    set[k / 64] |= std::uint64_t{1} << (k % 64);
            rows.push_back(r);
            columns.push_back(std::move(set));
        }
        auto within = [&](std::size_t a, std::size_t b) {  // columns of a all among those of b
            for (std::size_t w = 0; w < words; ++w)
                if (columns[a][w] & ~columns[b][w])
                    return false;
            return true;
        };
        std::vector<bool> gone(rows.size(), false);
        bool dropped = false;
        for (std::size_t a = 0; a < rows.size(); ++a) {
            for (std::size_t b = 0; b < rows.size() && !gone[a]; ++b) {
                if (a == b || gone[b] || !within(b, a))
                    continue;
                // Equal column sets: the later row goes.
                if (within(a, b) && a < b)
                    continue;
                gone[a] = true;
                dropped = true;
                uncovered.reset(rows[a]);
            }
        }
        return dropped;
    }

    // Rows that share no column each need a product of their own.
    long lowerBound(const RowSet &uncovered, const std::vector<int> &open) const
    {
        struct RowInfo {
            std::size_t row;
            int columns;
            long cheapest;
        };
        std::vector<RowInfo> infos;
        for (std::size_t r = uncovered._Find_first(); r < kMaxRows; r = uncovered._Find_next(r)) {
            RowInfo info{r, 0, std::numeric_limits<long>::max()};
            for (int c : open)
                if (cover_[static_cast<std::size_t>(c)].test(r)) {
                    ++info.columns;
                    info.cheapest = std::min(info.cheapest, cost_[static_cast<std::size_t>(c)]);
                }
            infos.push_back(info);
        }
        std::stable_sort(infos.begin(), infos.end(),
                         [](const RowInfo &a, const RowInfo &b) { return a.columns < b.columns; });
        RowSet reached;
        long bound = 0;
        for (const RowInfo &info : infos) {
            if (reached.test(info.row))
                continue;
            bound += info.cheapest;
            for (int c : open)
                if (cover_[static_cast<std::size_t>(c)].test(info.row))
                    reached |= cover_[static_cast<std::size_t>(c)];
        }
        // However large the open columns, enough of them to reach every row.
        std::vector<std::size_t> sizes;
        long cheapest = std::numeric_limits<long>::max();
        for (int c : open) {
            sizes.push_back((cover_[static_cast<std::size_t>(c)] & uncovered).count());
            cheapest = std::min(cheapest, cost_[static_cast<std::size_t>(c)]);
        }
        std::sort(sizes.begin(), sizes.end(), std::greater<>());
        std::size_t reachedRows = 0;
        long products = 0;
        for (std::size_t s : sizes) {
            if (reachedRows >= uncovered.count())
                break;
            reachedRows += s;
            ++products;
        }
        bound = std::max(bound, products * cheapest);
        return std::max(bound, shareBound(uncovered, open) * cheapest);
    }

    // A number of products no cover can go below: each row takes a share of
    // the columns it lies in, no column handing out more than one whole; the
    // shares add up to no more than any cover's count of products. Each row
    // starts with the smallest share per row of its columns, then takes what
    // its columns have left, rows with few columns first.
    long shareBound(const RowSet &uncovered, const std::vector<int> &open) const
    {
        std::vector<double> left(open.size());
        std::vector<std::size_t> size(open.size());
        for (std::size_t k = 0; k < open.size(); ++k) {
            left[k] = 1.0;
            size[k] = (cover_[static_cast<std::size_t>(open[k])] & uncovered).count();
        }
        struct RowColumns {
            std::size_t row;
            std::vector<std::size_t> columns;
        };
        std::vector<RowColumns> rows;
        for (std::size_t r = uncovered._Find_first(); r < kMaxRows; r = uncovered._Find_next(r)) {
            RowColumns rc{r, {}};
            for (std::size_t k = 0; k < open.size(); ++k)
                if (cover_[static_cast<std::size_t>(open[k])].test(r))
                    rc.columns.push_back(k);
            rows.push_back(std::move(rc));
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RowColumns &a, const RowColumns &b) { return a.columns.size() < b.columns.size(); });
        double total = 0;
        std::vector<double> share(rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            double s = std::numeric_limits<double>::max();
            for (std::size_t k : rows[i].columns)
                s = std::min(s, left[k] / static_cast<double>(size[k]));
            share[i] = s;
        }
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t k : rows[i].columns)
                left[k] -= share[i];
        for (std::size_t i = 0; i < rows.size(); ++i) {
            double more = std::numeric_limits<double>::max();
            for (std::size_t k : rows[i].columns)
                more = std::min(more, left[k]);
            more = std::max(more, 0.0);
            for (std::size_t k : rows[i].columns)
                left[k] -= more;
            share[i] += more;
            total += share[i];
        }
        return static_cast<long>(std::ceil(total - 1e-6));
    }

    const std::vector<Product> &primes_;
    std::vector<RowSet> cover_;
    std::vector<long> cost_;
    RowSet all_;
    long bestCost_ = std::numeric_limits<long>::max();
    bool firstOnly_ = false;  // the second pass: stop at the first cover of the least cost
    bool found_ = false;
    std::vector<int> best_;
};

}  // namespace

int Product::literals() const { return std::popcount(static_cast<unsigned>(care)); }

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
    const int n = std::clamp(inputCount, 0, kMaxMinimalInputs);
    const int rows = 1 << n;
    // Quine-McCluskey: the implicants with k free inputs are merged pairs of
    // those with k - 1 that differ in one input; one that merges into none is
    // prime. implicant[free][value] marks an implicant by its free inputs and
    // the values of the others (free bits of value 0).
    std::vector<std::vector<std::uint8_t>> implicant(static_cast<std::size_t>(rows),
                                                     std::vector<std::uint8_t>(static_cast<std::size_t>(rows), 0));
    for (int r = 0; r < rows && r < static_cast<int>(column.size()); ++r)
        implicant[0][static_cast<std::size_t>(r)] = column[static_cast<std::size_t>(r)] ? 1 : 0;

    std::vector<Product> primes;
    const std::uint16_t full = static_cast<std::uint16_t>(rows - 1);
    // Free sets in order of size, so a cube's halves are known before it is.
    std::vector<int> frees(static_cast<std::size_t>(rows));
    for (int f = 0; f < rows; ++f)
        frees[static_cast<std::size_t>(f)] = f;
    std::stable_sort(frees.begin(), frees.end(), [](int a, int b) { return std::popcount(unsigned(a)) < std::popcount(unsigned(b)); });
    for (int f : frees) {
        for (int v = 0; v < rows; ++v) {
            if (v & f)
                continue;
            if (f != 0) {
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
    std::sort(primes.begin(), primes.end(), productBefore);
    return primes;
}

std::vector<Product> minimalSum(int inputCount, const std::vector<std::uint8_t> &column)
{
    const int n = std::clamp(inputCount, 0, kMaxMinimalInputs);
    std::vector<int> ones;
    for (int r = 0; r < (1 << n) && r < static_cast<int>(column.size()); ++r)
        if (column[static_cast<std::size_t>(r)])
            ones.push_back(r);
    if (ones.empty())
        return {};
    const std::vector<Product> primes = primeImplicants(n, column);
    CoverSearch search(primes, ones);
    std::vector<Product> sum;
    for (int c : search.solve())
        sum.push_back(primes[static_cast<std::size_t>(c)]);
    return sum;
}

std::string sumText(const std::vector<Product> &sum, const std::vector<std::string> &inputNames)
{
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
        for (int k = 0; k < static_cast<int>(inputNames.size()); ++k) {
            const std::uint16_t bit = static_cast<std::uint16_t>(1u << k);
            if (!(p.care & bit))
                continue;
            if (!first)
                text += ".";
            first = false;
            const std::string &name = inputNames[static_cast<std::size_t>(k)];
            text += (p.value & bit) ? name : "-[" + name + "]";
        }
    }
    return text;
}

std::vector<EquationLine> minimalEquationLines(const TruthTable &table)
{
    const int n = table.tableInputCount, m = table.tableOutputColumns;
    // inputHeaders run from input n down to input 1.
    std::vector<std::string> names(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 1; k <= n && n - k < static_cast<int>(table.inputHeaders.size()); ++k)
        names[static_cast<std::size_t>(k - 1)] = table.inputHeaders[static_cast<std::size_t>(n - k)];

    auto lineOf = [&](int j, const std::string &name, bool segment) {
        const std::vector<std::uint8_t> empty;
        const auto &column = j >= 1 && j <= static_cast<int>(table.outputValues.size())
                                 ? table.outputValues[static_cast<std::size_t>(j - 1)]
                                 : empty;
        return EquationLine{name, sumText(minimalSum(n, column), names), segment};
    };
    std::vector<EquationLine> lines;
    // valueHeaders run from value column m down to column 1.
    auto header = [&](int j) {
        const int k = m - j;
        return k >= 0 && k < static_cast<int>(table.valueHeaders.size()) ? table.valueHeaders[static_cast<std::size_t>(k)]
                                                                          : std::string();
    };
    if (table.displayTableMode) {
        for (int s = 0; s < 7; ++s)
            lines.push_back(lineOf(7 - s, kSegmentLetters[s], true));
    } else {
        for (int j = 1; j <= m; ++j)
            lines.push_back(lineOf(j, header(j), false));
    }
    return lines;
}

std::vector<EquationLine> withMinimalLines(const std::vector<EquationLine> &structural,
                                           const std::vector<EquationLine> &minimal)
{
    std::vector<EquationLine> lines;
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
