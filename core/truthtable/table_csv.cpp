#include "truthtable/table_csv.h"

#include "truthtable/truth_table.h"

namespace gvl {

std::string csvField(const std::string &text)
{
    const bool quoted = text.find_first_of(",\"\r\n") != std::string::npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted)
        return text;
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + "\"";
}

std::string tableCsv(const TruthTable &table)
{
    std::string out;
    bool first = true;
    for (const auto *headers : {&table.inputHeaders, &table.valueHeaders})
        for (const std::string &h : *headers) {
            out += (first ? "" : ",") + csvField(h);
            first = false;
        }
    out += '\n';
    for (int i = 0; i < table.tableRowCount(); ++i) {
        for (int k = 0; k < table.tableColumnCount(); ++k) {
            if (k > 0)
                out += ',';
            out += static_cast<char>('0' + table.cell(k, i));
        }
        out += '\n';
    }
    return out;
}

}  // namespace gvl
