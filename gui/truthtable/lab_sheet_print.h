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

}  // namespace gvl::gui
