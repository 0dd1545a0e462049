#pragma once
// The truth table as a screen reader reads it, cell by cell: the name of
// each column (the input or output it shows), the digit of each cell, what
// the table is, and the cell the keys move in the window. Both front ends
// take these texts from here; they draw the table as they like.

#include <string>

#include "truthtable/truth_table.h"

namespace gvl {

// What column k (0 from the left: inputs n .. 1, then the value columns)
// shows: "entrée", "sortie" or "segment".
std::string tableColumnKindText(const TruthTable &table, int column);

// The header of column k as the table shows it; a column whose input or
// output has no name reads by its number ("entrée 3", "sortie 2").
std::string tableColumnHeaderText(const TruthTable &table, int column);

// The digit of column k in row i (0 from the top): "0" or "1"; empty outside the table.
std::string tableCellText(const TruthTable &table, int column, int row);

// The whole of a cell for a listener: "ligne 3, entrée A : 1",
// "ligne 3, sortie S : 0", "ligne 3, segment a : 1".
std::string tableCellDescription(const TruthTable &table, int column, int row);

// The row's name: "ligne 3" for row 2 (rows count from 1 for the reader).
std::string tableRowText(int row);

// What the table is: "Table de vérité : 2 entrées, 2 sorties, 4 lignes",
// or for a display "Table de vérité de l'afficheur 1 : 3 entrées, 7 segments, 8 lignes".
std::string tableSummaryText(const TruthTable &table);

// The current cell of the table, moved by the keys.
struct TableCell {
    int column = 0;
    int row = 0;
    bool operator==(const TableCell &) const = default;
};

enum class TableMove {
    Left,      // a column to the left
    Right,     // a column to the right
    Up,        // a row up
    Down,      // a row down
    PageUp,    // a page of rows up
    PageDown,  // a page of rows down
    Home,      // the first row, same column
    End,       // the last row, same column
    RowStart,  // the first column, same row
    RowEnd,    // the last column, same row
};

// The cell a move leads to; it stops at the table's edges. `pageRows` is
// how many rows a page key moves (at least one).
TableCell moveTableCell(const TruthTable &table, TableCell from, TableMove move, int pageRows);

// A cell brought inside the table (the table may have shrunk since).
TableCell clampTableCell(const TruthTable &table, TableCell cell);

}  // namespace gvl
