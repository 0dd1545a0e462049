#pragma once
// A truth table held against a reference one, as a teacher grades a class:
// each of the reference's value columns is paired with one of the table's
// (pairColumns below); then the rows where a paired column differs, and the
// reference columns left without a pair.

#include <string>
#include <vector>

namespace gvl {

struct TruthTable;

// How the value columns of a table are paired with a reference's.
//
//   1. By name: a name found exactly once among the reference's columns and
//      exactly once among the table's pairs those two columns.
//   2. By number: the reference columns left over, from the first, are paired
//      with the table's columns left over, from the first. When every name is
//      paired in step 1 or no name is, this is column j with column j.
//
// A name that two columns share (two outputs named alike, or a name equal to
// another output's default name such as "S1") is never used to pair, on
// either side: both columns would go to the first.
struct ColumnPairing {
    // For each reference column j (at index j - 1): the table's column
    // paired with it (1..m), or 0 when none is left.
    std::vector<int> column;
    // For each reference column: paired in step 2, by number.
    std::vector<bool> byNumber;
    bool anyByNumber() const;
};

// The pairing of columns named `referenceNames` (column 1 first) with columns
// named `names`. Only the names are looked at: the front ends call it with
// the names of the columns of value of two tables.
ColumnPairing pairColumns(const std::vector<std::string> &referenceNames, const std::vector<std::string> &names);

// The names of a table's value columns, column 1 (output 1, or segment g) first.
std::vector<std::string> valueColumnNames(const TruthTable &table);

// A French note that says which reference columns were paired by number, for
// a grading line; "" when all were paired by name.
//   "sortie 2 appariée par numéro", "sorties 1 et 2 appariées par numéro",
//   "sorties 1 et 3 (avec la 2) appariées par numéro"
std::string pairingNote(const ColumnPairing &pairing);

struct TableComparison {
    int referenceInputs = 0;
    int inputs = 0;
    int rowCount = 0;  // the reference's rows
    ColumnPairing pairing;
    std::vector<std::string> missingColumns;  // reference names with no column to match
    std::vector<int> differingRows;           // row numbers, in order
    bool sameInputs() const { return referenceInputs == inputs; }
    bool matches() const { return sameInputs() && missingColumns.empty() && differingRows.empty(); }
    // The rows right, what a mark counts: none when the inputs differ.
    int rowsRight() const { return sameInputs() ? rowCount - static_cast<int>(differingRows.size()) : 0; }
};

// The rows that differ: a row differs where a paired column has another
// level, and every row differs when a reference column has no pair (an
// output that is not there is never right). With another number of inputs
// no row is compared. "Vérifier" and grading both count from it.
TableComparison compareTables(const TruthTable &reference, const TruthTable &table);

// The input digits of a row as the table shows them, input n first ("011").
std::string rowDigits(const TruthTable &table, int row);

}  // namespace gvl
