#pragma once
// "Exporter la table (CSV)..." of a truth-table window: the table shown,
// as comma-separated values (a CSV file for a spreadsheet: the UTF-8
// byte-order mark first), to a file chosen in the save dialog, written as
// carefully as a circuit file.

#include <functional>
#include <string>

class QString;

namespace gvl::gui {

class Dialogs;
class TruthTableWindow;

// False when the user cancelled or the file could not be written (the
// reason has then been shown).
bool exportTableCsv(TruthTableWindow &window, Dialogs &dialogs);

// Why a file chosen in the save dialog may not be written to (a warning,
// after which the dialog opens again); empty when it may.
using PathRefusal = std::function<QString(const QString &path)>;

// A text written to a file chosen in the save dialog (a file the refusal
// turns down asked again, a file already there replaced only when the user
// says so, a read-only one asked again), through the careful save. False
// when cancelled or not written (the reason shown, titled "GRAVELUNE - Erreur").
bool exportTextFile(Dialogs &dialogs, const QString &title, const QString &filter, const QString &suffix,
                    const QString &suggestedName, const std::string &text, const PathRefusal &refusal = {});

}  // namespace gvl::gui
