#include "truthtable/truth_table.h"

namespace gvl {

namespace {

int valueAt(const std::vector<std::vector<std::uint8_t>> &columns, int column, int row)
{
    if (column < 0 || column >= static_cast<int>(columns.size()))
        return 0;
    const auto &c = columns[column];
    return row >= 0 && row < static_cast<int>(c.size()) ? c[row] : 0;
}

}  // namespace

int TruthTable::cell(int column, int row) const
{
    if (column < tableInputCount)
        return valueAt(inputValues, tableInputCount - 1 - column, row);
    return valueAt(outputValues, tableOutputColumns - 1 - (column - tableInputCount), row);
}

}  // namespace gvl
