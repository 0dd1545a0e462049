/*
 * Grades one truth table against a reference. The value columns are first paired by names that are
 * unique on both sides, then the leftovers are paired in order. Missing columns and differing rows
 * are gathered into a TableComparison, and pairingNote writes the French note on by-number
 * pairings. Column numbers here run from 1, and a 0 in the pairing means no column.
 */
#include "truthtable/table_grading.h"

#include <algorithm>
#include <map>

#include "truthtable/truth_table.h"

namespace gvl {

namespace {

// Reads column j (1-based) at a row. Any column or row outside the stored values reads as level 0
// instead of failing.
int valueAt(const TruthTable &t, int j, int row)
{
    if (j < 1 || j > static_cast<int>(t.outputValues.size()))
        return 0;
    const auto &column = t.outputValues[static_cast<std::size_t>(j - 1)];
    return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)] : 0;
}

// Counts how many times each name occurs. A count of 1 is what allows a name to pair.
std::map<std::string, int> nameCounts(const std::vector<std::string> &names)
{
    std::map<std::string, int> counts;
    for (const std::string &n : names)
        ++counts[n];
    return counts;
}

}  // namespace

bool ColumnPairing::anyByNumber() const { return std::find(byNumber.begin(), byNumber.end(), true) != byNumber.end(); }

ColumnPairing pairColumns(const std::vector<std::string> &referenceNames, const std::vector<std::string> &names)
{
    const std::size_t m = referenceNames.size();
    ColumnPairing pairing;
    pairing.column.assign(m, 0);
    pairing.byNumber.assign(m, false);
    const std::map<std::string, int> referenceCounts = nameCounts(referenceNames);
    const std::map<std::string, int> counts = nameCounts(names);
    std::vector<bool> taken(names.size(), false);

    for (std::size_t j = 0; j < m; ++j) {
        const std::string &name = referenceNames[j];
        const auto found = counts.find(name);
        // A name is skipped unless it occurs exactly once in each list. The at() call cannot
        // throw, because the name comes from referenceNames itself.
        if (referenceCounts.at(name) != 1 || found == counts.end() || found->second != 1)
            continue;
        // Since the count is 1, find returns the only column with this name.
        const auto k = static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        pairing.column[j] = static_cast<int>(k) + 1;
        taken[k] = true;
    }
    // next only moves forward, so leftovers pair in order. For example, reference [A, B, C]
    // against table [C, X, Y]: C pairs with 1 by name, then A gets 2 and B gets 3 by number.
    std::size_t next = 0;
    for (std::size_t j = 0; j < m; ++j) {
        if (pairing.column[j] != 0)
            continue;
        while (next < names.size() && taken[next])
            ++next;
        // When the table's columns run out, the remaining reference columns keep 0, and
        // compareTables lists them as missing.
        if (next == names.size())
            break;
        pairing.column[j] = static_cast<int>(next) + 1;
        pairing.byNumber[j] = true;
        taken[next] = true;
    }
    return pairing;
}

std::vector<std::string> valueColumnNames(const TruthTable &t)
{
    // The headers run from column m down to 1.
    std::vector<std::string> names(t.valueHeaders.rbegin(), t.valueHeaders.rend());
    // Cuts extra headers, or pads with "", to exactly tableOutputColumns names. Padded empty names
    // that share "" never pair by name.
    names.resize(static_cast<std::size_t>(std::max(t.tableOutputColumns, 0)));
    return names;
}

std::string pairingNote(const ColumnPairing &pairing)
{
    std::vector<std::string> items;
    for (std::size_t j = 0; j < pairing.column.size(); ++j) {
        if (!pairing.byNumber[j])
            continue;
        std::string item = std::to_string(j + 1);
        // "(avec la k)" is added only when the paired column is not column j itself.
        if (pairing.column[j] != static_cast<int>(j) + 1)
            item += " (avec la " + std::to_string(pairing.column[j]) + ")";
        items.push_back(item);
    }
    if (items.empty())
        return {};
    if (items.size() == 1)
        return "sortie " + items[0] + " appariée par numéro";
    std::string list;
    for (std::size_t k = 0; k < items.size(); ++k)
        list += (k == 0 ? "" : k + 1 == items.size() ? " et " : ", ") + items[k];
    return "sorties " + list + " appariées par numéro";
}

TableComparison compareTables(const TruthTable &reference, const TruthTable &table)
{
    TableComparison result;
    result.referenceInputs = reference.tableInputCount;
    result.inputs = table.tableInputCount;
    result.rowCount = reference.tableRowCount();

    const std::vector<std::string> referenceNames = valueColumnNames(reference);
    result.pairing = pairColumns(referenceNames, valueColumnNames(table));
    for (std::size_t j = 0; j < referenceNames.size(); ++j)
        if (result.pairing.column[j] == 0)
            result.missingColumns.push_back(referenceNames[j]);
    // With a different input count, the result returns with no differing rows, and rowsRight then
    // gives 0.
    if (!result.sameInputs())
        return result;
    const bool columnMissing = !result.missingColumns.empty();
    for (int row = 0; row < result.rowCount; ++row) {
        // A missing output makes every row wrong, without comparing any values.
        if (columnMissing) {
            result.differingRows.push_back(row);
            continue;
        }
        for (int j = 1; j <= reference.tableOutputColumns; ++j) {
            const int k = result.pairing.column[static_cast<std::size_t>(j - 1)];
            // At the first differing column, the row is recorded once and the scan moves to the
            // next row.
            if (k && valueAt(reference, j, row) != valueAt(table, k, row)) {
                result.differingRows.push_back(row);
                break;
            }
        }
    }
    return result;
}

std::string rowDigits(const TruthTable &table, int row)
{
    std::string digits;
    // Only the first tableInputCount columns are read; these are the input cells, with input n
    // leftmost.
    for (int k = 0; k < table.tableInputCount; ++k)
        digits += static_cast<char>('0' + table.cell(k, row));
    return digits;
}

}  // namespace gvl
