#include "truthtable/table_grading.h"

#include "truthtable/truth_table.h"

namespace gvl {

namespace {

// The name of value column j (1..m); the headers run from column m down to 1.
std::string columnName(const TruthTable &t, int j)
{
    const int k = t.tableOutputColumns - j;
    return k >= 0 && k < static_cast<int>(t.valueHeaders.size()) ? t.valueHeaders[static_cast<std::size_t>(k)]
                                                                   : std::string();
}

int valueAt(const TruthTable &t, int j, int row)
{
    if (j < 1 || j > static_cast<int>(t.outputValues.size()))
        return 0;
    const auto &column = t.outputValues[static_cast<std::size_t>(j - 1)];
    return row >= 0 && row < static_cast<int>(column.size()) ? column[static_cast<std::size_t>(row)] : 0;
}

}  // namespace

TableComparison compareTables(const TruthTable &reference, const TruthTable &table)
{
    TableComparison result;
    result.referenceInputs = reference.tableInputCount;
    result.inputs = table.tableInputCount;

    std::vector<int> matched;  // for each reference column, the column of `table`, 0 when none
    for (int j = 1; j <= reference.tableOutputColumns; ++j) {
        const std::string name = columnName(reference, j);
        int found = 0;
        for (int k = 1; k <= table.tableOutputColumns && !found; ++k)
            if (columnName(table, k) == name)
                found = k;
        if (!found && j <= table.tableOutputColumns)
            found = j;
        if (!found)
            result.missingColumns.push_back(name);
        matched.push_back(found);
    }
    result.matchedColumns = matched;
    if (!result.sameInputs())
        return result;
    for (int row = 0; row < reference.tableRowCount(); ++row) {
        for (int j = 1; j <= reference.tableOutputColumns; ++j) {
            const int k = matched[static_cast<std::size_t>(j - 1)];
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
    for (int k = 0; k < table.tableInputCount; ++k)
        digits += static_cast<char>('0' + table.cell(k, row));
    return digits;
}

}  // namespace gvl
