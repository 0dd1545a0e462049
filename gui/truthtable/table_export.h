#pragma once
// "Exporter la table (CSV)..." of a truth-table window: the table shown,
// as comma-separated values, to a file chosen in the save dialog, written
// as carefully as a circuit file.

namespace gvl::gui {

class Dialogs;
class TruthTableWindow;

// False when the user cancelled or the file could not be written (the
// reason has then been shown).
bool exportTableCsv(TruthTableWindow &window, Dialogs &dialogs);

}  // namespace gvl::gui
