#pragma once
// Printing: the main window's printer set-up ("Configuration de
// l'impression") and its print of the active window ("Imprimer..." and the
// toolbar's "Imprimer"), and the truth-table window's two prints run by its
// print box.

#include <QObject>
#include <QString>
#include <string>

namespace gvl::gui {

class Dialogs;
class MainWindow;
class PrintDocument;
class TruthTableWindow;

// The sheets of the table shown, after the sheet-count question (OK and
// Cancel); false when the user cancelled or the printer printed nothing.
bool printTruthTable(TruthTableWindow &window, Dialogs &dialogs, PrintDocument &document);
// The page of logic equations of the table shown; false when the printer printed nothing.
bool printEquations(TruthTableWindow &window, PrintDocument &document);

// The PDF file offered for a circuit's print: its file name with ".pdf".
QString pdfNameFor(const std::string &circuitFileName);

class PrintCommands : public QObject {
    Q_OBJECT
public:
    explicit PrintCommands(MainWindow &window);

    // The printer set-up dialog; a cancel or failure changes nothing.
    void printerSetup();
    // The client area of the active window on one page; a printer that
    // cannot print says so.
    void printActiveWindow();

private:
    MainWindow &window_;
};

}  // namespace gvl::gui
