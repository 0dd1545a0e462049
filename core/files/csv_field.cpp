/*
 * Builds CSV fields and files. csvField quotes a field only when it must, and puts an apostrophe
 * inside the quotes of outside text that a spreadsheet would read as a formula. csvFile puts the
 * UTF-8 byte-order mark before the text.
 */
#include "files/csv_field.h"

namespace gvl {

namespace {

bool readAsFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

}  // namespace

std::string csvField(std::string_view text, char separator, CsvContent content)
{
    const bool neutralised = content == CsvContent::Text && readAsFormula(text);
    const bool quoted = neutralised || text.find_first_of(std::string{separator, '"', '\r', '\n'}) != text.npos ||
                        (!text.empty() && (text.front() == ' ' || text.back() == ' '));
    if (!quoted)
        return std::string(text);
    std::string out = neutralised ? "\"'" : "\"";
    for (char ch : text) {
        // Each double quote is doubled: a"b becomes "a""b".
        if (ch == '"')
            out += '"';
        out += ch;
    }
    return out + "\"";
}

std::string csvFile(std::string_view csv)
{
    std::string file(kUtf8ByteOrderMark);
    file += csv;
    return file;
}

}  // namespace gvl
