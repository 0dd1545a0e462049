#pragma once
// The least cover of a set of rows by columns, each column covering some of
// the rows and having a weight: the fewest columns, and among covers of as
// few columns the least weight. Exact, by branch and bound.
//
// At each step of the search the table is first reduced as far as it goes:
// a row that only one column covers takes that column; a row whose columns
// include all those of another row is dropped (covering the other covers
// it); a column whose rows another column covers too, for less weight, or
// for as much and earlier, is dropped. Parts of the table that share no row
// and no column are then solved each on its own, and the search branches on
// the row with the fewest columns left, trying each of its columns.
//
// A branch is cut when its lower bounds reach the best cover found. The
// bounds come from prices put on the rows, one set for the number of
// columns and one for the weight: any cover pays each row at least once,
// and each column it takes adds what its own count or weight exceeds the
// prices of its rows by (which may be negative); the prices are raised
// step by step where rows are left unpaid, or set from rows that share no
// column (each then needs a column of its own) when that bounds the cover
// better. The same bounds leave out the
// columns whose taking would reach the best cover, and take those whose
// leaving out would.
//
// Among the least covers the one chosen is the one whose columns, in
// ascending order, come first (compared column by column): columns are
// decided one by one from the first, each taken when some least cover
// still takes it.
//
// The bounded search stops branching once its budget is spent (or it is
// cancelled) and keeps the cheapest cover found so far: the cover that
// takes, after the reductions, the column covering most rows, or a cheaper
// one the search met. A part of the table that the reductions and the
// bounds settle without branching is still solved exactly.

#include <vector>

#include "truthtable/search_budget.h"

namespace gvl {

struct CoverTable {
    int rowCount = 0;
    // The rows (0 .. rowCount - 1) each column covers, and its weight (>= 0).
    std::vector<std::vector<int>> columnRows;
    std::vector<long> columnWeight;
};

// The columns of the chosen least cover, in ascending order; empty when
// some row has no column at all.
std::vector<int> leastCover(const CoverTable &table);

// A cover, in ascending order, and whether it is proven to be a least
// cover (not proven: the budget ran out first).
struct BoundedCover {
    std::vector<int> columns;
    bool proven = true;
};

// The chosen least cover when the search ends within `budget`; otherwise
// the best cover found, not proven. Empty and proven when some row has no
// column at all.
BoundedCover leastCoverWithin(const CoverTable &table, const SearchBudget &budget);

}  // namespace gvl
