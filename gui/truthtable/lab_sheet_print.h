#pragma once
// The lab sheet of a truth-table window's circuit on the program's printer
// ("Fiche complète" in its print box): title and file name, the board drawn
// from the circuit as it stands, the equations shown (with their minimal
// sums when "Equations simplifiées" is checked) and the table shown.

namespace gvl::gui {

class PrintDocument;
class TruthTableWindow;

// False when the printer printed nothing.
bool printLabSheet(TruthTableWindow &window, PrintDocument &document);

// The Karnaugh maps of the table shown ("Tableaux de Karnaugh"), drawn as on
// the lab sheet (karnaugh_pages.h), with the groups the map window's switch
// asks for; false when the printer printed nothing.
bool printKarnaughMaps(TruthTableWindow &window, PrintDocument &document);

}  // namespace gvl::gui
