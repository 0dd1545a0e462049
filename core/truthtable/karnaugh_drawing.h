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
// its inputs named in its corner, on either side of a diagonal, and the Gray
// codes along its edges; each cell its value and, small, its row number.
// Each group is a rounded outline in its own colour and dash pattern, open
// where it goes on across an edge; its product (or sum) is written beside
// the map in the same colour after a sample of its line, and the whole
// expression under the map. Negated inputs carry a bar, as in the program's
// equations. The colours are those of the Okabe-Ito palette, which readers
// with any common colour blindness tell apart; the dash patterns keep the
// groups apart on a black-and-white print.
//
// The outlines keep off every text: a cell keeps a band along its edges for
// them, and its digit and row number in the room the band leaves. Each
// group has a ring of the band, the rings stepping in from the cell edge;
// groups that share a cell take different rings, so the band grows with the
// rings a map needs. An output named as an input is shown as "Z (sortie)".

#include <string>
#include <utility>
#include <vector>

#include "truthtable/karnaugh_map.h"
#include "truthtable/minimal_sum.h"  // kNotProvenMark, after an expression that is not a proven minimum

namespace gvl {

// "Somme de produits" or "Produit de sommes".
const char *mapKindName(bool productOfSums);

std::string karnaughText(const KarnaughMap &map, const std::string &outputName);

std::string karnaughSvg(const KarnaughMap &map, const std::string &outputName);

// The figure of karnaughSvg with what it drew where, in SVG units: the room
// each text's glyphs may take (generously, for any common font), and the
// line of each drawn outline, its rounded corners as short chords.
struct FigureBox {
    double left = 0, top = 0, right = 0, bottom = 0;
};
struct FigureText {
    std::string text;
    FigureBox box;
};
struct FigureStroke {
    std::vector<std::pair<double, double>> points;  // a line through them, in order
    double width = 0;
};
struct KarnaughFigure {
    std::string svg;
    double width = 0, height = 0;
    std::vector<FigureText> texts;
    std::vector<FigureStroke> outlines;   // the groups' pieces
    std::vector<int> outlineGroups;       // the group of each (0-based)
    std::vector<FigureStroke> diagonals;  // the corner line of each sub-map
    int ringCount = 1;                    // the rings of the cells' band
};
KarnaughFigure karnaughFigure(const KarnaughMap &map, const std::string &outputName);

// The ring of each group (0: the outermost): the lowest one that no earlier
// group sharing a cell with it has.
std::vector<int> groupRings(const KarnaughMap &map);

// The outline colour ("#rrggbb") and SVG dash pattern ("" for a solid line)
// of group g (0-based).
std::string groupColour(int g);
std::string groupDashes(int g);

}  // namespace gvl
