#pragma once
// The Karnaugh maps of a truth table on A4 sheets, for the print box's
// "Tableaux de Karnaugh" and the lab sheet: a heading, then the map of every
// output (or segment) as the core draws it (karnaugh_drawing.h), one under
// the other, each at its own size or smaller when the sheet is too narrow,
// a new sheet when the next one does not fit. A table of more than 6 inputs
// gets the heading and the sentence that says why there is no map.

#include <functional>
#include <string>
#include <vector>

#include "truthtable/truth_table.h"

class QPainter;

namespace gvl::sheet {

struct KarnaughPages {
    std::string heading;            // "Tableaux de Karnaugh - " and the file name
    std::vector<std::string> maps;  // the SVG figures
    std::string message;            // instead of the maps, when there are none
};

KarnaughPages karnaughPages(const gvl::TruthTable &table, const std::string &fileName, bool productOfSums);

// Draws them from the top of the painter's current sheet; `newPage` goes on
// to the next sheet (false when the device cannot).
void drawKarnaughPages(QPainter &painter, const std::function<bool()> &newPage, const KarnaughPages &pages);

}  // namespace gvl::sheet
