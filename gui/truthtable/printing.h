#pragma once
// The printer set-up, print jobs, and the drawing of printed pages: the
// equations page (twips, at its own size in the page's top left corner) and
// the picture of a window. The sheets of a truth table are drawn as the lab
// sheet draws them (table_page.h), in the printer's fonts.

#include <QFont>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "truthtable/equations_print.h"
#include "truthtable/print_layout.h"
#include "truthtable/text_measure.h"

class QPainter;
class QPrinter;
class QWidget;

namespace gvl::gui {

class Dialogs;

// The printer that the printer set-up edits; its choices last for the
// program's life. Nothing is ever printed on it: each print takes a new
// printer with the same choices, so that a print that failed leaves nothing
// behind for the next one.
QPrinter &programPrinter();

// Whether the system has a printer. Tests give their own answer; an empty
// function asks the system again.
bool printerInstalled();
void setPrinterInstalledCheck(std::function<bool()> check);

// Where the next print goes, as the print box shows it: the file chosen in
// the printer set-up, the printer's name, or, with no printer installed, a
// PDF file that the user names at each print.
QString printDestination();
inline constexpr const char *kPdfAskedAtPrint = "Fichier PDF (à nommer)";

// One print job: a printer of its own, set as the printer set-up chose, and
// the document on it, which begins at its first page. With no printer
// installed and no file chosen, the first page asks for the name of a PDF
// file (the user may cancel).
class PrintDocument {
public:
    // suggestedName: the file offered when a PDF file must be named ("carte.pdf").
    PrintDocument(Dialogs &dialogs, const QString &suggestedName);
    ~PrintDocument();
    PrintDocument(const PrintDocument &) = delete;
    PrintDocument &operator=(const PrintDocument &) = delete;

    QPrinter &printer() { return *printer_; }
    bool begun() const { return begun_; }
    // A painter on a new sheet, or null when the printer cannot print or no
    // file name was given.
    QPainter *newPage();
    int pages() const { return pages_; }
    // The printer could not start, or stopped.
    bool failed() const { return failed_; }
    // Ends the document. A printer that could not print is reported in a
    // message titled "GRAVELUNE - Erreur"; nothing else changes. True when
    // pages were printed.
    bool finish();

private:
    Dialogs &dialogs_;
    QString suggestedName_;
    std::unique_ptr<QPrinter> printer_;
    QPainter *painter_ = nullptr;
    bool begun_ = false;
    bool failed_ = false;
    bool finished_ = false;
    int pages_ = 0;
};

// The message of a print that could not start or go on: a file that
// cannot be written, or a printer.
QString printFailedMessage(const QString &destination, bool toFile);

// A truth table goes on A4 portrait sheets.
void prepareTablePrinter(QPrinter &printer);

// The printer font of a page font ("Courier New" falls back on another fixed-pitch font).
QFont printerFont(const gvl::TextFont &font);
// Text sizes in twips as the printer sets them.
gvl::MeasureText printerMeasure(QPrinter &printer);

// The printable area of a sheet in twips.
QSize printableTwips(const QPrinter &printer);
// One sheet of the equations print, at its own size from the printable area's top left.
void drawEquationsPage(QPainter &painter, QPrinter &printer, const gvl::EquationsPrintPage &page);

// The part of a window's client area that its picture shows, in window
// pixels: the whole area, or for a circuit window the board as the window
// shows it (a maximised window shows nothing but its background beyond it).
QRect windowPictureArea(QWidget *window);
// Draws that part of a window as it is shown, at its screen size, from the
// painter's origin, on a device of the given resolution. A circuit window's
// board is drawn from its scene at that resolution, never from a picture of
// the screen.
void drawWindowPicture(QPainter &painter, QWidget *window, double dotsPerInch);
// Prints the client area of a window on one page, in the page's top left
// corner (smaller only when the page cannot hold it); false when nothing was printed.
bool printWindowPicture(PrintDocument &document, QWidget *window);

}  // namespace gvl::gui
