/*
 * Finds the minimal product of sums by running the minimal-sum search on a dual column and reading
 * each product found as a sum of the same literals, then writes the result as text. The table
 * functions pair value columns with names and values, search each different column once with a
 * share of one budget, and build the lines in the columns' order.
 */
#include "truthtable/product_of_sums.h"

#include <algorithm>
#include <bit>

#include "truthtable/truth_table.h"

namespace gvl {

int Sum::literals() const { return std::popcount(static_cast<unsigned>(care)); }

bool sumBefore(const Sum &a, const Sum &b)
{
    // The sum order is the product order of the same literals.
    return productBefore(Product{a.care, a.value}, Product{b.care, b.value});
}

ProductOfSums minimalProductOfSums(int inputCount, const std::vector<std::uint8_t> &column)
{
    return minimalProductOfSumsWithin(inputCount, column, SearchBudget{});
}

ProductOfSums minimalProductOfSumsWithin(int inputCount, const std::vector<std::uint8_t> &column,
                                         const SearchBudget &budget)
{
    // full masks the n input bits, so full & ~r is row r with every input inverted.
    const int n = std::clamp(inputCount, 0, kMaxMinimalInputs);
    const int rows = 1 << n;
    const int full = rows - 1;
    // Row r of the dual column holds the complement of row ~r: a product of
    // the dual is 1 at r exactly where the sum of the same literals is 0 at ~r.
    std::vector<std::uint8_t> dual(static_cast<std::size_t>(rows), 0);
    // Example, n = 2 and column 0,1,1,1: only source row 0 is 0, and it lands at dual row 3. That
    // gives a product of both inputs plain, read back as input 1 + input 2.
    for (int r = 0; r < rows; ++r) {
        const int source = full & ~r;
        // Rows past the end of a short or empty column read as 0, so they are 1 in the dual.
        const bool one = source < static_cast<int>(column.size()) && column[static_cast<std::size_t>(source)];
        dual[static_cast<std::size_t>(r)] = one ? 0 : 1;
    }
    const BoundedSum found = minimalSumWithin(n, dual, budget);
    ProductOfSums result;
    result.proven = found.proven;
    // Bits are copied as they are: a plain literal of the product is a plain literal of the sum.
    for (const Product &p : found.products)
        result.sums.push_back(Sum{p.care, p.value});
    return result;
}

std::string sumTermText(const Sum &sum, const std::vector<std::string> &inputNames)
{
    if (sum.care == 0)
        return "0";
    std::string text;
    for (int k = 0; k < static_cast<int>(inputNames.size()); ++k) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << k);
        if (!(sum.care & bit))
            continue;
        if (!text.empty())
            text += "+";
        const std::string &name = inputNames[static_cast<std::size_t>(k)];
        text += (sum.value & bit) ? name : "-[" + name + "]";
    }
    return text;
}

std::string productOfSumsText(const std::vector<Sum> &sums, const std::vector<std::string> &inputNames)
{
    // The empty product is 1, the result for a column of ones; one sum without literals gives "0".
    if (sums.empty())
        return "1";
    std::string text;
    for (const Sum &s : sums) {
        if (!text.empty())
            text += ".";
        const std::string term = sumTermText(s, inputNames);
        // Only sums of two or more literals take parentheses: with names A, B, C, {A+B, -[C]}
        // reads "(A+B).-[C]".
        text += s.literals() > 1 ? "(" + term + ")" : term;
    }
    return text;
}

std::vector<std::string> tableInputNames(const TruthTable &table)
{
    const int n = table.tableInputCount;
    // inputHeaders run from input n down to input 1.
    std::vector<std::string> names(static_cast<std::size_t>(std::max(n, 0)));
    for (int k = 1; k <= n && n - k < static_cast<int>(table.inputHeaders.size()); ++k)
        names[static_cast<std::size_t>(k - 1)] = table.inputHeaders[static_cast<std::size_t>(n - k)];
    return names;
}

std::vector<TableColumn> tableColumns(const TruthTable &table)
{
    std::vector<TableColumn> columns;
    const int m = table.tableOutputColumns;
    if (table.displayTableMode) {
        // Segment a is value column 7, g is column 1.
        for (int s = 0; s < 7; ++s)
            columns.push_back({kSegmentLetters[s], 7 - s, true});
        return columns;
    }
    // valueHeaders run from value column m down to column 1.
    for (int j = 1; j <= m; ++j) {
        const int k = m - j;
        columns.push_back({k >= 0 && k < static_cast<int>(table.valueHeaders.size())
                               ? table.valueHeaders[static_cast<std::size_t>(k)]
                               : std::string(),
                           j, false});
    }
    return columns;
}

const std::vector<std::uint8_t> &columnValues(const TruthTable &table, int valueColumn)
{
    // Static so that an out-of-range column can still be returned by reference; it searches as a
    // column of zeros.
    static const std::vector<std::uint8_t> empty;
    return valueColumn >= 1 && valueColumn <= static_cast<int>(table.outputValues.size())
               ? table.outputValues[static_cast<std::size_t>(valueColumn - 1)]
               : empty;
}

std::vector<EquationLine> minimalProductLines(const TruthTable &table)
{
    return minimalProductLinesWithin(table, SearchBudget{});
}

std::vector<EquationLine> minimalProductLinesWithin(const TruthTable &table, const SearchBudget &budget)
{
    const std::vector<std::string> names = tableInputNames(table);
    const std::vector<TableColumn> columns = tableColumns(table);
    // Each different column searched once, with an equal share of the time left.
    std::vector<const std::vector<std::uint8_t> *> distinct;
    for (const TableColumn &c : columns) {
        const auto &values = columnValues(table, c.valueColumn);
        // Compared by value, so outputs with equal columns share one search.
        if (std::none_of(distinct.begin(), distinct.end(), [&](const auto *d) { return *d == values; }))
            distinct.push_back(&values);
    }
    std::vector<ProductOfSums> found;
    for (std::size_t k = 0; k < distinct.size(); ++k)
        found.push_back(
            minimalProductOfSumsWithin(table.tableInputCount, *distinct[k], budgetShare(budget, distinct.size() - k)));
    std::vector<EquationLine> lines;
    for (const TableColumn &c : columns) {
        const auto &values = columnValues(table, c.valueColumn);
        const auto k = static_cast<std::size_t>(
            std::find_if(distinct.begin(), distinct.end(), [&](const auto *d) { return *d == values; }) -
            distinct.begin());
        std::string text = productOfSumsText(found[k].sums, names);
        if (!found[k].proven)
            text += kNotProvenMark;
        lines.push_back(EquationLine{c.name, std::move(text), c.segment});
    }
    return lines;
}

}  // namespace gvl
