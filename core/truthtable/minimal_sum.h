#pragma once
// The minimal sum of products of one truth-table column, for up to nine
// inputs: the prime implicants (Quine-McCluskey merging), then an exact
// cover of the column's ones by branch and bound. Exact: no sum of products
// of the column has fewer products, or as many products and fewer literals.
//
// Among several minimal sums the one chosen is always the same: products
// are ranked in the product order below, and the chosen sum is the one whose
// products, listed in that order, come first (compared product by product).
//
// Product order: fewer literals first; then input by input from input 1
// upwards, the first input where two products differ decides: a product
// with that input plain comes first, then one with it negated, then one
// without it.
//
// Text: the products in the product order joined by "+"; in a product the
// literals from input 1 upwards joined by "."; a negated input is written
// "-[" name "]". A column of zeros reads "0", a column of ones "1".
//
// Some columns of nine inputs make the exact search explode (bit 1 of a
// count of nine inputs, random columns with most rows at 1). The bounded search below gives, once its budget is
// spent, the best sum found so far, marked as not proven minimal; any sum it
// gives, proven or not, is a sum of prime implicants whose ones are exactly
// the column's.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "truthtable/equation_layout.h"
#include "truthtable/search_budget.h"

namespace gvl {

struct TruthTable;

inline constexpr int kMaxMinimalInputs = 9;

// A product of literals: bit k - 1 of `care` set when input k appears, and
// then bit k - 1 of `value` tells whether it appears plain (1) or negated (0).
struct Product {
    std::uint16_t care = 0;
    std::uint16_t value = 0;
    int literals() const;
    // Whether the product is 1 in row `row` (bit k - 1 of the row is input k).
    bool covers(int row) const { return ((row ^ value) & care) == 0; }
    bool operator==(const Product &) const = default;
};

// Whether a comes before b in the product order.
bool productBefore(const Product &a, const Product &b);

// The prime implicants of a column of 2^n values (n = 0..9; row i has
// input k at bit k - 1 of i), in the product order.
std::vector<Product> primeImplicants(int inputCount, const std::vector<std::uint8_t> &column);

// The chosen minimal sum, its products in the product order. Empty for a
// column of zeros; one product without literals for a column of ones.
std::vector<Product> minimalSum(int inputCount, const std::vector<std::uint8_t> &column);

// A sum of products and whether it is proven minimal.
struct BoundedSum {
    std::vector<Product> products;
    bool proven = true;
};

// The chosen minimal sum when the search ends within `budget`; otherwise
// the best sum found (no product of it can be left out), not proven.
BoundedSum minimalSumWithin(int inputCount, const std::vector<std::uint8_t> &column, const SearchBudget &budget);

// The time all the minimal sums of one table may take together, and what
// follows a sum that is not proven minimal.
inline constexpr std::chrono::milliseconds kMinimalSumsTime{1000};
inline constexpr char kNotProvenMark[] = " (minimale non garantie)";

// The budget of one table's minimal sums from now: kMinimalSumsTime.
SearchBudget tableBudget(const std::atomic<bool> *cancel = nullptr);
// One search's equal share of what is left of a budget shared by
// `searchesLeft` searches still to run (unused time carries over).
SearchBudget budgetShare(const SearchBudget &budget, std::size_t searchesLeft);

// The text of a sum; inputNames[k - 1] is the name of input k.
std::string sumText(const std::vector<Product> &sum, const std::vector<std::string> &inputNames);

// The minimal equations of a table, in the order of its structural equation
// lines: outputs 1 .. m, or segments a .. g. Exact, however long it takes.
std::vector<EquationLine> minimalEquationLines(const TruthTable &table);

// The minimal equations of a table within one budget for them all: each
// column that appears several times is searched once, and each column in
// turn may use an equal share of the time left. A sum not proven minimal
// is followed by kNotProvenMark. When the budget is cancelled the lines are
// complete sums all the same, but not worth showing.
std::vector<EquationLine> minimalEquationLinesWithin(const TruthTable &table, const SearchBudget &budget);

// Each structural line followed by its minimal one, marked light.
std::vector<EquationLine> withMinimalLines(const std::vector<EquationLine> &structural,
                                           const std::vector<EquationLine> &minimal);

}  // namespace gvl
