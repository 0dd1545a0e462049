#pragma once
// The Karnaugh map written out, for the command-line tool, the desktop
// program and the lab sheet alike.
//
// As text: a heading, the grid of each sub-map (its inputs on its edges, the
// Gray codes along them, the column's values in the cells), then the whole
// minimal expression and one line per group: its product (or its sum, in
// parentheses when it has several literals), a tab, and the rows of its
// cells.
//
// As SVG: the same map as a figure to put in a course. Each sub-map has
// its inputs named in its corner, across a diagonal, and the Gray codes
// along its edges; each cell its value and, small, its row number. Each
// group is a rounded outline in its own colour and dash pattern, open
// where it goes on across an edge; its product (or sum) is written beside
// the map in the same colour after a sample of its line, and the whole
// expression under the map. Negated inputs carry a bar, as in the program's
// equations. The colours are those of the Okabe-Ito palette, which readers
// with any common colour blindness tell apart; the dash patterns keep the
// groups apart on a black-and-white print.

#include <string>

#include "truthtable/karnaugh_map.h"
#include "truthtable/minimal_sum.h"  // kNotProvenMark, after an expression that is not a proven minimum

namespace gvl {

// "Somme de produits" or "Produit de sommes".
const char *mapKindName(bool productOfSums);

std::string karnaughText(const KarnaughMap &map, const std::string &outputName);

std::string karnaughSvg(const KarnaughMap &map, const std::string &outputName);

// The outline colour ("#rrggbb") and SVG dash pattern ("" for a solid line)
// of group g (0-based).
std::string groupColour(int g);
std::string groupDashes(int g);

}  // namespace gvl
