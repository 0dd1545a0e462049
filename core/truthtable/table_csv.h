#pragma once
// A truth table as comma-separated values (UTF-8): a header line with the
// column names as the table shows them (inputs n .. 1, then outputs m .. 1
// or the segments a .. g), then one line of 0 and 1 per row, row 0 first.
// The names are fields of text (files/csv_field.h): quoted as needed, and
// never read as a formula. Lines end with a line feed. The separator is the
// caller's choice, the comma by default; a file saved for a spreadsheet
// goes through csvFile.

#include <string>

#include "files/csv_field.h"

namespace gvl {

struct TruthTable;

std::string tableCsv(const TruthTable &table, char separator = kCsvComma);

}  // namespace gvl
