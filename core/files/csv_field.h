#pragma once
// The fields of every CSV file the program writes (the truth table, the
// grade book, the chronogram), and what such a file starts with.
//
// A field holding the separator, a double quote, a line break or a blank at
// either end is written between double quotes, its double quotes doubled.
// A field of text from outside the program (a file name, a title, an input
// or output name, a problem that quotes one) that a spreadsheet would read
// as a formula, one starting with "=", "+", "-", "@", a tab or a carriage
// return, is written with an apostrophe before it, between double quotes:
// "=HYPERLINK(...)" becomes "'=HYPERLINK(...)", which a spreadsheet shows
// as text. Values the program writes itself (a mark such as "15,0", a
// count, a level) are only quoted as needed.

#include <string>
#include <string_view>

namespace gvl {

// French spreadsheet programs read a semicolon as the separator (the comma
// is their decimal mark); the separator is the caller's choice.
inline constexpr char kCsvComma = ',';
inline constexpr char kCsvSemicolon = ';';

// What a field holds.
enum class CsvContent {
    Text,   // text from outside the program: never read as a formula
    Value,  // a value the program writes itself: kept as it is
};

std::string csvField(std::string_view text, char separator = kCsvComma, CsvContent content = CsvContent::Text);

// A CSV file as it is saved for a spreadsheet: the UTF-8 byte-order mark,
// which tells a spreadsheet the file is UTF-8 (without it accented letters
// come out garbled), then the text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
std::string csvFile(std::string_view csv);

}  // namespace gvl
