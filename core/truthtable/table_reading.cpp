/*
 * Builds the French texts that describe a truth table, its columns and its cells, and moves a
 * cursor cell around the table with its position clamped. A column number runs over the inputs
 * first and then the value columns, while the shown numbering counts down within each group.
 */
#include "truthtable/table_reading.h"

#include <algorithm>

namespace gvl {

namespace {

bool inTable(const TruthTable &t, int column, int row)
{
    return column >= 0 && column < t.tableColumnCount() && row >= 0 && row < t.tableRowCount();
}

// The number of the input or output of column k: inputs n .. 1 from the
// left, then the values m .. 1.
int columnNumber(const TruthTable &t, int column)
{
    // For example, with 3 inputs and 2 outputs, columns 0..4 give 3, 2, 1, 2, 1.
    return column < t.tableInputCount ? t.tableInputCount - column
                                      : t.tableOutputColumns - (column - t.tableInputCount);
}

std::string plural(int count, const char *word)
{
    // Adds "s" only above 1, so 0 gives "0 entrée".
    return std::to_string(count) + " " + word + (count > 1 ? "s" : "");
}

}  // namespace

std::string tableColumnKindText(const TruthTable &table, int column)
{
    if (column < table.tableInputCount)
        return "entrée";
    return table.displayTableMode ? "segment" : "sortie";
}

std::string tableColumnHeaderText(const TruthTable &table, int column)
{
    if (column < 0 || column >= table.tableColumnCount())
        return {};
    const bool input = column < table.tableInputCount;
    const std::size_t k = static_cast<std::size_t>(input ? column : column - table.tableInputCount);
    const std::vector<std::string> &headers = input ? table.inputHeaders : table.valueHeaders;
    // A header that is missing or made only of blanks falls back to the column kind and its
    // number, such as "sortie 2".
    if (k < headers.size() && headers[k].find_first_not_of(' ') != std::string::npos)
        return headers[k];
    return tableColumnKindText(table, column) + " " + std::to_string(columnNumber(table, column));
}

std::string tableCellText(const TruthTable &table, int column, int row)
{
    if (!inTable(table, column, row))
        return {};
    return std::to_string(table.cell(column, row));
}

std::string tableRowText(int row) { return "ligne " + std::to_string(row + 1); }

std::string tableCellDescription(const TruthTable &table, int column, int row)
{
    if (!inTable(table, column, row))
        return {};
    std::string header = tableColumnHeaderText(table, column);
    const std::string kind = tableColumnKindText(table, column);
    // A header that already says what the column is ("entrée 3") is not said twice.
    if (header.rfind(kind + " ", 0) != 0)
        header = kind + " " + header;
    return tableRowText(row) + ", " + header + " : " + tableCellText(table, column, row);
}

std::string tableSummaryText(const TruthTable &table)
{
    std::string text = "Table de vérité";
    if (table.displayTableMode)
        text += " de l'afficheur " + std::to_string(table.tableDisplayNumber);
    text += " : " + plural(table.tableInputCount, "entrée") + ", ";
    text += plural(table.tableOutputColumns, table.displayTableMode ? "segment" : "sortie");
    text += ", " + plural(table.tableRowCount(), "ligne");
    return text;
}

TableCell clampTableCell(const TruthTable &table, TableCell cell)
{
    // The max(0, …) makes an empty table give cell (0, 0) instead of an inverted clamp range.
    cell.column = std::clamp(cell.column, 0, std::max(0, table.tableColumnCount() - 1));
    cell.row = std::clamp(cell.row, 0, std::max(0, table.tableRowCount() - 1));
    return cell;
}

TableCell moveTableCell(const TruthTable &table, TableCell from, TableMove move, int pageRows)
{
    // The start cell is clamped first, so an out-of-range start cell moves from the nearest valid
    // cell.
    TableCell to = clampTableCell(table, from);
    // A page is at least one row, even when pageRows is 0 or negative.
    const int page = std::max(1, pageRows);
    switch (move) {
    case TableMove::Left: --to.column; break;
    case TableMove::Right: ++to.column; break;
    case TableMove::Up: --to.row; break;
    case TableMove::Down: ++to.row; break;
    case TableMove::PageUp: to.row -= page; break;
    case TableMove::PageDown: to.row += page; break;
    case TableMove::Home: to.row = 0; break;
    case TableMove::End: to.row = table.tableRowCount() - 1; break;
    case TableMove::RowStart: to.column = 0; break;
    case TableMove::RowEnd: to.column = table.tableColumnCount() - 1; break;
    }
    // Moves past an edge stop at the edge and never wrap around.
    return clampTableCell(table, to);
}

}  // namespace gvl
