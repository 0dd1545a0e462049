#pragma once
// A truth table held against a reference one, as a teacher grades a class:
// each of the reference's value columns is matched with the column of the
// same name, or failing that with the column of the same number; the rows
// where a matched column differs, and the columns that have no match.

#include <string>
#include <vector>

namespace gvl {

struct TruthTable;

struct TableComparison {
    int referenceInputs = 0;
    int inputs = 0;
    std::vector<std::string> missingColumns;  // reference names with no column to match
    std::vector<int> differingRows;           // row numbers, in order
    std::vector<int> matchedColumns;          // for reference column j (1..m) at j - 1: its match, 0 for none
    bool sameInputs() const { return referenceInputs == inputs; }
    bool matches() const { return sameInputs() && missingColumns.empty() && differingRows.empty(); }
};

TableComparison compareTables(const TruthTable &reference, const TruthTable &table);

// The input digits of a row as the table shows them, input n first ("011").
std::string rowDigits(const TruthTable &table, int row);

}  // namespace gvl
