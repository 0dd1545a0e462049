#pragma once
// The minimal product of sums of one truth-table column: the dual of the
// minimal sum of products. A product of sums is 0 exactly where one of its
// sums is 0, so its sums group the column's zeros as the products of a sum
// group its ones.
//
// It is found through the minimal sum of one column: the column complemented
// and read with every input inverted (row r takes the value of row
// ~r). A product of that column with input k plain is the sum of the
// original with input k plain, literal for literal, so the minimal sum's
// exactness carries over (no product of sums has fewer sums, or as many and
// fewer literals), and so does its tie rule: sums are ranked in the sum
// order, which is the product order read on the sums' literals (fewer
// literals first; then input by input from input 1, plain before negated
// before absent), and the chosen product is the one whose sums, in that
// order, come first.
//
// Text: the sums in the sum order joined by "."; a sum of several literals
// in parentheses, its literals from input 1 upwards joined by "+"; a negated
// input written "-[" name "]". A column of ones reads "1", a column of
// zeros "0".

#include <cstdint>
#include <string>
#include <vector>

#include "truthtable/equation_layout.h"
#include "truthtable/minimal_sum.h"

namespace gvl {

struct TruthTable;

// A sum of literals: bit k - 1 of `care` set when input k appears, and then
// bit k - 1 of `value` tells whether it appears plain (1) or negated (0).
struct Sum {
    std::uint16_t care = 0;
    std::uint16_t value = 0;
    int literals() const;
    // Whether the sum is 0 in row `row`: every literal is 0 there.
    bool zeroAt(int row) const { return ((row ^ ~value) & care) == 0; }
    bool operator==(const Sum &) const = default;
};

// Whether a comes before b in the sum order.
bool sumBefore(const Sum &a, const Sum &b);

struct ProductOfSums {
    // In the sum order. Empty for a column of ones; one sum without literals
    // for a column of zeros.
    std::vector<Sum> sums;
    // The search ran to its end: no product of sums is smaller.
    bool proven = true;
};

// The chosen minimal product of sums of a column of 2^n values (n = 0..9;
// row i has input k at bit k - 1 of i).
ProductOfSums minimalProductOfSums(int inputCount, const std::vector<std::uint8_t> &column);
// The same within a budget: past it, the best product found so far, not proven.
ProductOfSums minimalProductOfSumsWithin(int inputCount, const std::vector<std::uint8_t> &column,
                                         const SearchBudget &budget);

// The text of one sum ("E0+-[E1]", without parentheses; "0" without literals).
std::string sumTermText(const Sum &sum, const std::vector<std::string> &inputNames);

// The text of a product of sums; inputNames[k - 1] is the name of input k.
std::string productOfSumsText(const std::vector<Sum> &sums, const std::vector<std::string> &inputNames);

// The minimal products of sums of a table, in the order of its structural
// equation lines: outputs 1 .. m, or segments a .. g.
std::vector<EquationLine> minimalProductLines(const TruthTable &table);
// The same within one budget shared by the table's columns, each different
// column searched once; a product not proven minimal is followed by kNotProvenMark.
std::vector<EquationLine> minimalProductLinesWithin(const TruthTable &table, const SearchBudget &budget);

// The names of a table's inputs: element k - 1 is the name of input k.
std::vector<std::string> tableInputNames(const TruthTable &table);

// A value column of a table as the equation lines list them (outputs 1 .. m,
// or segments a .. g): its name, its values, whether it is a segment.
struct TableColumn {
    std::string name;
    int valueColumn = 0;  // j, 1 .. m: the values are outputValues[j - 1]
    bool segment = false;
};
std::vector<TableColumn> tableColumns(const TruthTable &table);
const std::vector<std::uint8_t> &columnValues(const TruthTable &table, int valueColumn);

}  // namespace gvl
