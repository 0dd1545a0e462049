#include "truthtable/least_cover.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace gvl {

namespace {

// A set of small numbers (rows or columns), 64 to a word.
class Bits {
public:
    Bits() = default;
    explicit Bits(std::size_t size) : words_((size + 63) / 64, 0) {}

    void set(std::size_t i) { words_[i / 64] |= std::uint64_t{1} << (i % 64); }
    void reset(std::size_t i) { words_[i / 64] &= ~(std::uint64_t{1} << (i % 64)); }
    bool test(std::size_t i) const { return (words_[i / 64] >> (i % 64)) & 1; }

    bool none() const
    {
        return std::all_of(words_.begin(), words_.end(), [](std::uint64_t w) { return w == 0; });
    }
    int count() const
    {
        int n = 0;
        for (std::uint64_t w : words_)
            n += std::popcount(w);
        return n;
    }
    // The first member, or -1.
    int first() const
    {
        for (std::size_t k = 0; k < words_.size(); ++k)
            if (words_[k])
                return static_cast<int>(k * 64) + std::countr_zero(words_[k]);
        return -1;
    }
    bool within(const Bits &other) const
    {
        for (std::size_t k = 0; k < words_.size(); ++k)
            if (words_[k] & ~other.words_[k])
                return false;
        return true;
    }
    bool meets(const Bits &other) const
    {
        for (std::size_t k = 0; k < words_.size(); ++k)
            if (words_[k] & other.words_[k])
                return true;
        return false;
    }
    Bits &operator&=(const Bits &other)
    {
        for (std::size_t k = 0; k < words_.size(); ++k)
            words_[k] &= other.words_[k];
        return *this;
    }
    Bits &operator|=(const Bits &other)
    {
        for (std::size_t k = 0; k < words_.size(); ++k)
            words_[k] |= other.words_[k];
        return *this;
    }
    Bits &remove(const Bits &other)
    {
        for (std::size_t k = 0; k < words_.size(); ++k)
            words_[k] &= ~other.words_[k];
        return *this;
    }
    friend Bits operator&(Bits a, const Bits &b) { return a &= b; }

    // Calls f(i) for each member in ascending order (members added or
    // removed by f meanwhile may or may not be seen).
    template <typename F>
    void forEach(F f) const
    {
        for (std::size_t k = 0; k < words_.size(); ++k)
            for (std::uint64_t w = words_[k]; w; w &= w - 1)
                f(static_cast<int>(k * 64) + std::countr_zero(w));
    }

private:
    std::vector<std::uint64_t> words_;
};

// The two things a cover is measured by: its number of columns, then its
// weight. Row prices are kept for each.
enum class Measure { Columns, Weight };
using Prices = std::array<std::vector<double>, 2>;

// A table being searched: the rows still to cover, the columns still open,
// the columns taken and what they cost, and the row prices the bounds last
// settled on (a good start for the next bounds).
struct Node {
    Bits rows;
    Bits columns;
    std::vector<int> taken;
    long cost = 0;
    Prices prices;
};

class Search {
public:
    Search(const CoverTable &table, const SearchBudget &budget)
        : budget_(budget),
          rowCount_(table.rowCount),
          columnCount_(static_cast<int>(table.columnRows.size())),
          rowList_(table.columnRows),
          weight_(table.columnWeight)
    {
        rowsOf_.assign(static_cast<std::size_t>(columnCount_), Bits(static_cast<std::size_t>(rowCount_)));
        columnsOf_.assign(static_cast<std::size_t>(rowCount_), Bits(static_cast<std::size_t>(columnCount_)));
        for (int c = 0; c < columnCount_; ++c)
            for (int r : rowList_[static_cast<std::size_t>(c)]) {
                rowsOf_[static_cast<std::size_t>(c)].set(static_cast<std::size_t>(r));
                columnsOf_[static_cast<std::size_t>(r)].set(static_cast<std::size_t>(c));
            }
        weight_.resize(static_cast<std::size_t>(columnCount_), 0);
        // One column weighs more than all the weights together.
        for (long w : weight_)
            columnCost_ += std::max(0L, w);
    }

    BoundedCover solve() const
    {
        Node root{Bits(static_cast<std::size_t>(rowCount_)), Bits(static_cast<std::size_t>(columnCount_)), {}, 0, {}};
        for (int r = 0; r < rowCount_; ++r)
            root.rows.set(static_cast<std::size_t>(r));
        for (int c = 0; c < columnCount_; ++c)
            root.columns.set(static_cast<std::size_t>(c));
        // Each row starts at the least share of a column it can take.
        for (Measure m : {Measure::Columns, Measure::Weight}) {
            std::vector<double> &prices = root.prices[static_cast<std::size_t>(m)];
            prices.assign(static_cast<std::size_t>(rowCount_), 0.0);
            for (int r = 0; r < rowCount_; ++r) {
                double share = std::numeric_limits<double>::infinity();
                columnsOf(r).forEach([&](int c) { share = std::min(share, price(m, c) / rowsOf(c).count()); });
                prices[static_cast<std::size_t>(r)] = std::isinf(share) ? 0.0 : share;
            }
        }
        if (!reduce(root))
            return {};
        BoundedCover cover{root.taken, true};
        for (Node &part : parts(root)) {
            const std::vector<int> more = earliestLeast(std::move(part));
            cover.columns.insert(cover.columns.end(), more.begin(), more.end());
        }
        std::sort(cover.columns.begin(), cover.columns.end());
        cover.proven = !unproven_;
        return cover;
    }

private:
    // Whether the search must stop branching: its budget is spent or it was
    // cancelled. Once true, stays true.
    bool outOfBudget() const
    {
        if (!stopped_ && budget_.spent())
            stopped_ = true;
        return stopped_;
    }

    const Bits &rowsOf(int c) const { return rowsOf_[static_cast<std::size_t>(c)]; }
    const Bits &columnsOf(int r) const { return columnsOf_[static_cast<std::size_t>(r)]; }
    long weight(int c) const { return weight_[static_cast<std::size_t>(c)]; }
    // A column and a weight in one number: columns first, then weights.
    long cost(int c) const { return columnCost_ + weight(c); }
    double price(Measure m, int c) const { return m == Measure::Columns ? 1.0 : static_cast<double>(weight(c)); }

    void take(Node &node, int c) const
    {
        node.taken.push_back(c);
        node.cost += cost(c);
        node.rows.remove(rowsOf(c));
        node.columns.reset(static_cast<std::size_t>(c));
    }

    // Whether a dominates b: a covers every row b still covers, for less,
    // or for as much and earlier.
    bool cheaperOrEarlier(int a, int b) const { return cost(a) < cost(b) || (cost(a) == cost(b) && a < b); }

    // Reduces the node as far as the rules go. False when some row can no
    // longer be covered.
    bool reduce(Node &node) const
    {
        for (;;) {
            // Rows left with a single column take it.
            bool took = false;
            bool stuck = false;
            node.rows.forEach([&](int r) {
                if (stuck || !node.rows.test(static_cast<std::size_t>(r)))
                    return;
                const Bits left = columnsOf(r) & node.columns;
                const int c = left.first();
                if (c < 0)
                    stuck = true;
                else if (left.count() == 1) {
                    take(node, c);
                    took = true;
                }
            });
            if (stuck)
                return false;
            if (took)
                continue;

            // Columns no least cover needs.
            bool dropped = false;
            node.columns.forEach([&](int j) {
                const Bits mine = rowsOf(j) & node.rows;
                const int r = mine.first();
                if (r < 0) {
                    node.columns.reset(static_cast<std::size_t>(j));
                    dropped = true;
                    return;
                }
                // Only a column of j's first row can cover all of j's rows.
                bool beaten = false;
                (columnsOf(r) & node.columns).forEach([&](int i) {
                    if (!beaten && i != j && cheaperOrEarlier(i, j) && mine.within(rowsOf(i)))
                        beaten = true;
                });
                if (beaten) {
                    node.columns.reset(static_cast<std::size_t>(j));
                    dropped = true;
                }
            });

            // Rows covered whenever another row is: only a row that shares a
            // column with row a can have all its columns among a's.
            std::vector<Bits> columns(static_cast<std::size_t>(rowCount_));
            std::vector<int> counts(static_cast<std::size_t>(rowCount_));
            node.rows.forEach([&](int r) {
                columns[static_cast<std::size_t>(r)] = columnsOf(r) & node.columns;
                counts[static_cast<std::size_t>(r)] = columns[static_cast<std::size_t>(r)].count();
            });
            const Bits before = node.rows;
            before.forEach([&](int a) {
                const Bits &mine = columns[static_cast<std::size_t>(a)];
                Bits near(static_cast<std::size_t>(rowCount_));
                mine.forEach([&](int c) { near |= rowsOf(c); });
                near &= node.rows;
                bool gone = false;
                near.forEach([&](int b) {
                    if (gone || b == a || counts[static_cast<std::size_t>(b)] > counts[static_cast<std::size_t>(a)] ||
                        !columns[static_cast<std::size_t>(b)].within(mine))
                        return;
                    // The same columns: the later row goes.
                    if (b > a && counts[static_cast<std::size_t>(b)] == counts[static_cast<std::size_t>(a)])
                        return;
                    gone = true;
                });
                if (gone) {
                    node.rows.reset(static_cast<std::size_t>(a));
                    dropped = true;
                }
            });
            if (!dropped)
                return true;
        }
    }

    // What row prices tell of a measure (columns or weight) of any cover of
    // the node: each of its columns costs the prices of the rows it covers
    // plus what is left of the column's own measure; each row is paid at
    // least once, and no column leaves less than what is left negative.
    // Fills in `left` what each open column leaves.
    double priced(const Node &node, Measure m, const std::vector<double> &prices, std::vector<double> &left) const
    {
        double bound = 0;
        node.rows.forEach([&](int r) { bound += prices[static_cast<std::size_t>(r)]; });
        node.columns.forEach([&](int c) {
            double rest = price(m, c);
            for (int r : rowList_[static_cast<std::size_t>(c)])
                if (node.rows.test(static_cast<std::size_t>(r)))
                    rest -= prices[static_cast<std::size_t>(r)];
            left[static_cast<std::size_t>(c)] = rest;
            bound += std::min(rest, 0.0);
        });
        return bound;
    }

    // Prices from rows that share no column, taken greedily from the rows
    // with the fewest columns: each such row costs the cheapest of its
    // columns, the others nothing. Any cover pays each of those rows with a
    // column of its own, so these prices bound it, and no column is left
    // with a negative rest. (The rows that each need their own product are
    // what a "not all equal" of n inputs shows: n of them, one per input.)
    std::vector<double> packedPrices(const Node &node, Measure m) const
    {
        std::vector<double> prices(static_cast<std::size_t>(rowCount_), 0.0);
        std::vector<std::pair<int, int>> order;  // (open columns, row)
        node.rows.forEach([&](int r) { order.emplace_back((columnsOf(r) & node.columns).count(), r); });
        std::sort(order.begin(), order.end());
        Bits used(static_cast<std::size_t>(columnCount_));
        for (const auto &[count, r] : order) {
            const Bits mine = columnsOf(r) & node.columns;
            if (count == 0 || mine.meets(used))
                continue;
            used |= mine;
            double least = std::numeric_limits<double>::infinity();
            mine.forEach([&](int c) { least = std::min(least, price(m, c)); });
            prices[static_cast<std::size_t>(r)] = least;
        }
        return prices;
    }

    // Better prices, step by step from the node's own: a row that no column
    // leaving a negative rest covers gets dearer, a row that several cover
    // cheaper, by steps aimed at `target` that shrink while the bound stops
    // rising; stops early once `enough` is reached. Keeps the best prices in
    // the node and returns their bound, what each column leaves in `left`.
    double settle(Node &node, Measure m, double target, double enough, int steps, std::vector<double> &left) const
    {
        std::vector<double> &kept = node.prices[static_cast<std::size_t>(m)];
        std::vector<double> prices = kept;
        std::vector<int> covers(static_cast<std::size_t>(rowCount_));
        double best = -std::numeric_limits<double>::infinity();
        double pace = 1.0;
        int stale = 0;
        for (int step = 0;; ++step) {
            const double bound = priced(node, m, prices, left);
            if (bound > best + 1e-9) {
                best = bound;
                kept = prices;
                stale = 0;
            } else if (++stale == 3) {
                pace /= 2;
                stale = 0;
            }
            if (step == steps || best >= enough)
                break;
            node.rows.forEach([&](int r) { covers[static_cast<std::size_t>(r)] = 0; });
            node.columns.forEach([&](int c) {
                if (left[static_cast<std::size_t>(c)] < 0)
                    for (int r : rowList_[static_cast<std::size_t>(c)])
                        ++covers[static_cast<std::size_t>(r)];
            });
            double norm = 0;
            node.rows.forEach([&](int r) {
                const std::size_t k = static_cast<std::size_t>(r);
                if (covers[k] != 1 && (covers[k] == 0 || prices[k] > 0))
                    norm += (1.0 - covers[k]) * (1.0 - covers[k]);
            });
            if (norm == 0)
                break;  // the columns leaving a negative rest cover each row once: no cover does better
            const double move = pace * std::max(target - bound, 1e-3) / norm;
            node.rows.forEach([&](int r) {
                const std::size_t k = static_cast<std::size_t>(r);
                prices[k] = std::max(0.0, prices[k] + move * (1.0 - covers[k]));
            });
        }
        // Rows that share no column may give a bound the steps are slow to reach.
        if (std::vector<double> packed = packedPrices(node, m); priced(node, m, packed, left) > best + 1e-9) {
            kept = std::move(packed);
            best = priced(node, m, kept, left);
        }
        priced(node, m, kept, left);
        return best;
    }

    static long roundUp(double bound) { return static_cast<long>(std::ceil(bound - 1e-6)); }

    // The bounds of a node: how many more columns and how much more weight
    // any cover of it takes, with what each open column leaves of each.
    struct Bounds {
        double columns = 0;
        double weight = 0;
        std::vector<double> columnsLeft;
        std::vector<double> weightLeft;
        // The least cost of a cover with these bounds, shifted by the
        // leftovers of taking (`sign` 1) or leaving out (-1) one column.
        long cost(long columnCost, double columnsShift = 0, double weightShift = 0) const
        {
            return columnCost * roundUp(columns + columnsShift) + roundUp(weight + weightShift);
        }
    };

    // Settles both kinds of prices; the weight only matters once the
    // columns alone cannot tell the node from the budget.
    Bounds bounds(Node &node, long budget, int steps) const
    {
        Bounds b;
        b.columnsLeft.resize(static_cast<std::size_t>(columnCount_));
        b.weightLeft.resize(static_cast<std::size_t>(columnCount_));
        const long room = budget - node.cost;
        const long columnsRoom = room / columnCost_;
        b.columns = settle(node, Measure::Columns, static_cast<double>(columnsRoom + 1),
                           static_cast<double>(columnsRoom) + 1e-3, steps, b.columnsLeft);
        const bool tight = roundUp(b.columns) >= columnsRoom;
        const double weightRoom = static_cast<double>(room - columnCost_ * roundUp(b.columns));
        b.weight = settle(node, Measure::Weight, weightRoom, weightRoom, tight ? steps : 0, b.weightLeft);
        return b;
    }

    // The node split into parts that share no row and no column; each part
    // starts with nothing taken.
    std::vector<Node> parts(const Node &node) const
    {
        std::vector<Node> out;
        Bits rowsLeft = node.rows;
        for (int start = rowsLeft.first(); start >= 0; start = rowsLeft.first()) {
            Bits rows(static_cast<std::size_t>(rowCount_)), columns(static_cast<std::size_t>(columnCount_));
            Bits fresh = rows;
            fresh.set(static_cast<std::size_t>(start));
            while (!fresh.none()) {
                rows |= fresh;
                Bits reached(static_cast<std::size_t>(columnCount_));
                fresh.forEach([&](int r) { reached |= columnsOf(r); });
                reached &= node.columns;
                reached.remove(columns);
                columns |= reached;
                Bits next(static_cast<std::size_t>(rowCount_));
                reached.forEach([&](int c) { next |= rowsOf(c); });
                next &= node.rows;
                next.remove(rows);
                fresh = std::move(next);
            }
            rowsLeft.remove(rows);
            out.push_back(Node{std::move(rows), std::move(columns), {}, 0, node.prices});
        }
        return out;
    }

    // The cheapest completion of the parts of a node costing less than
    // `budget` in all, if any: each part on its own, with what the bounds of
    // the others leave it.
    std::optional<Node> cheapestOfParts(Node node, std::vector<Node> split, long budget) const
    {
        std::vector<long> least;
        long rest = 0;
        for (Node &part : split) {
            least.push_back(std::max(0L, bounds(part, budget - node.cost, 0).cost(columnCost_)));
            rest += least.back();
        }
        for (std::size_t k = 0; k < split.size(); ++k) {
            rest -= least[k];
            const std::optional<Node> done = cheapest(std::move(split[k]), budget - node.cost - rest);
            if (!done)
                return std::nullopt;
            node.taken.insert(node.taken.end(), done->taken.begin(), done->taken.end());
            node.cost += done->cost;
        }
        node.rows = Bits(static_cast<std::size_t>(rowCount_));
        return node;
    }

    // The cheapest completion of the node costing less than `budget`, if any.
    std::optional<Node> cheapest(Node node, long budget, int steps = 30) const
    {
        Bounds b;
        for (;;) {
            if (!reduce(node) || node.cost >= budget)
                return std::nullopt;
            if (node.rows.none())
                return node;
            std::vector<Node> split = parts(node);
            if (split.size() > 1)
                return cheapestOfParts(std::move(node), std::move(split), budget);
            b = bounds(node, budget, steps);
            if (node.cost + b.cost(columnCost_) >= budget)
                return std::nullopt;
            // A column whose taking would lift the bound to the budget is
            // left out; one whose leaving out would, is taken.
            std::vector<int> out, in;
            node.columns.forEach([&](int c) {
                const double columns = b.columnsLeft[static_cast<std::size_t>(c)];
                const double weight = b.weightLeft[static_cast<std::size_t>(c)];
                if (node.cost + b.cost(columnCost_, std::max(columns, 0.0), std::max(weight, 0.0)) >= budget)
                    out.push_back(c);
                else if (node.cost + b.cost(columnCost_, -std::min(columns, 0.0), -std::min(weight, 0.0)) >= budget)
                    in.push_back(c);
            });
            if (out.empty() && in.empty())
                break;
            for (int c : out)
                node.columns.reset(static_cast<std::size_t>(c));
            for (int c : in)
                take(node, c);
        }

        // Branching is what may take long: none once the budget is spent.
        if (outOfBudget())
            return std::nullopt;

        // The row with the fewest columns; its columns, the cheapest at the
        // prices first.
        int row = -1, fewest = std::numeric_limits<int>::max();
        node.rows.forEach([&](int r) {
            const int n = (columnsOf(r) & node.columns).count();
            if (n < fewest) {
                fewest = n;
                row = r;
            }
        });
        std::vector<std::tuple<double, double, int>> choices;
        (columnsOf(row) & node.columns).forEach([&](int c) {
            choices.emplace_back(b.columnsLeft[static_cast<std::size_t>(c)], b.weightLeft[static_cast<std::size_t>(c)], c);
        });
        std::sort(choices.begin(), choices.end());

        std::optional<Node> best;
        for (const auto &[columns, weight, c] : choices) {
            Node with = node;
            take(with, c);
            if (std::optional<Node> done = cheapest(std::move(with), budget)) {
                budget = done->cost;
                best = std::move(done);
            }
            // The later branches leave this column out.
            node.columns.reset(static_cast<std::size_t>(c));
            if (outOfBudget())
                break;
        }
        return best;
    }

    // A cover taking, after the reductions, the column that covers the most
    // rows, the lightest of those, until all are covered.
    Node greedyCover(Node node) const
    {
        while (reduce(node) && !node.rows.none()) {
            int pick = -1;
            std::pair<int, long> most{0, 0};
            node.columns.forEach([&](int c) {
                const std::pair<int, long> worth{(rowsOf(c) & node.rows).count(), -weight(c)};
                if (worth > most) {
                    most = worth;
                    pick = c;
                }
            });
            take(node, pick);
        }
        return node;
    }

    // The chosen least cover of a part: its columns decided from the first,
    // each taken when a cover of least cost still can take it.
    std::vector<int> earliestLeast(Node node) const
    {
        const Node greedy = greedyCover(node);
        const std::optional<Node> any = cheapest(node, greedy.cost + 1, 300);
        if (stopped_) {
            unproven_ = true;
            return any ? any->taken : greedy.taken;  // the best cover met, not proven least
        }
        if (!any)
            return {};
        const long least = any->cost;
        // A least cover that agrees with every decision so far: a column it
        // takes can be taken without a search.
        std::vector<int> witness = any->taken;
        for (;;) {
            reduce(node);
            const int c = node.columns.first();
            if (node.rows.none() || c < 0)
                return node.taken;
            Node with = node;
            take(with, c);
            if (std::find(witness.begin(), witness.end(), c) != witness.end()) {
                node = std::move(with);
            } else if (std::optional<Node> done = cheapest(with, least + 1)) {
                witness = done->taken;
                node = std::move(with);
            } else if (stopped_) {
                // A least cover all the same, if not the chosen one.
                return witness;
            } else {
                node.columns.reset(static_cast<std::size_t>(c));
            }
        }
    }

    const SearchBudget &budget_;
    mutable bool stopped_ = false;
    mutable bool unproven_ = false;  // some part's cover is not proven least
    int rowCount_;
    int columnCount_;
    std::vector<std::vector<int>> rowList_;  // the rows of each column
    std::vector<long> weight_;
    long columnCost_ = 1;
    std::vector<Bits> rowsOf_;
    std::vector<Bits> columnsOf_;
};

}  // namespace

std::vector<int> leastCover(const CoverTable &table) { return Search(table, SearchBudget{}).solve().columns; }

BoundedCover leastCoverWithin(const CoverTable &table, const SearchBudget &budget)
{
    return Search(table, budget).solve();
}

}  // namespace gvl
