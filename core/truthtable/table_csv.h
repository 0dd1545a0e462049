#pragma once
// A truth table as comma-separated values (UTF-8): a header line with the
// column names as the table shows them (inputs n .. 1, then outputs m .. 1
// or the segments a .. g), then one line of 0 and 1 per row, row 0 first.
// A name holding a comma, a double quote, a line break or a blank at
// either end is written between double quotes, its double quotes doubled.
// Lines end with a line feed. French spreadsheet programs read a semicolon
// as the separator (the comma is their decimal mark): the separator is the
// caller's choice, the comma by default.

#include <string>

namespace gvl {

struct TruthTable;

inline constexpr char kCsvComma = ',';
inline constexpr char kCsvSemicolon = ';';

std::string csvField(const std::string &text, char separator = kCsvComma);
std::string tableCsv(const TruthTable &table, char separator = kCsvComma);

}  // namespace gvl
