/*
 * Writes a truth table as text. First comes one header line with the input headers and then the
 * value headers, each passed through csvField. Then comes one line per row, with each cell as a
 * single digit.
 */
#include "truthtable/table_csv.h"

#include "truthtable/truth_table.h"

namespace gvl {

std::string tableCsv(const TruthTable &table, char separator)
{
    std::string out;
    // Shared across both header lists, so a separator goes between the last input header and the
    // first value header, and never before the first header.
    bool first = true;
    for (const auto *headers : {&table.inputHeaders, &table.valueHeaders})
        for (const std::string &h : *headers) {
            if (!first)
                out += separator;
            out += csvField(h, separator);
            first = false;
        }
    out += '\n';
    for (int i = 0; i < table.tableRowCount(); ++i) {
        for (int k = 0; k < table.tableColumnCount(); ++k) {
            if (k > 0)
                out += separator;
            // The digit is '0' plus the cell's level, so a level of 1 gives "1".
            out += static_cast<char>('0' + table.cell(k, i));
        }
        out += '\n';
    }
    return out;
}

}  // namespace gvl
