#pragma once
// The truth table for a screen reader: the picture "Table" answers as a
// table of cells, each with its column header (the input or output it
// shows), its digit and its row, and with the current cell as its focus.
// The texts are the core's (truthtable/table_reading.h).

#include "truthtable/table_reading.h"
#include "truthtable/truth_table.h"

namespace gvl::gui {

// Makes every TablePicture answer through its table interface; once is enough.
void installTableAccessibility();

// The index, among the table's accessible children, of a cell: the column
// headers come first, then the cells row by row.
int tableCellChildIndex(const gvl::TruthTable &table, gvl::TableCell cell);

}  // namespace gvl::gui
