#pragma once
// The program's one printer and the drawing of printed pages on it: the
// sheets of a truth table (millimetres), the equations page (twips, at its
// own size in the page's top left corner) and the picture of a window.

#include <QFont>

#include "truthtable/equations_print.h"
#include "truthtable/print_layout.h"
#include "truthtable/text_measure.h"

class QPainter;
class QPrinter;
class QWidget;

namespace gvl::gui {

// The printer every print uses; the printer set-up changes it for the rest
// of the program's life.
QPrinter &programPrinter();

// One printed document: it begins at its first page and ends when this goes.
// A printer that cannot start gives no page.
class PrintDocument {
public:
    explicit PrintDocument(QPrinter &printer);
    ~PrintDocument();
    PrintDocument(const PrintDocument &) = delete;
    PrintDocument &operator=(const PrintDocument &) = delete;

    QPrinter &printer() { return printer_; }
    bool begun() const { return begun_; }
    // A painter on a new sheet, or null when the printer cannot print.
    QPainter *newPage();
    int pages() const { return pages_; }

private:
    QPrinter &printer_;
    QPainter *painter_ = nullptr;
    bool begun_ = false;
    bool failed_ = false;
    int pages_ = 0;
};

// A truth table goes on A4 portrait sheets.
void prepareTablePrinter(QPrinter &printer);

// The printer font of a page font ("Courier New" falls back on another fixed-pitch font).
QFont printerFont(const gvl::TextFont &font);
// Text sizes in twips as the printer sets them.
gvl::MeasureText printerMeasure(QPrinter &printer);

void drawTablePage(QPainter &painter, QPrinter &printer, const gvl::PrintPage &page);
void drawEquationsPage(QPainter &painter, QPrinter &printer, const gvl::EquationsPrintPage &page);

// Prints the client area of a window as it is shown, on one page; false
// when nothing was printed.
bool printWindowPicture(QPrinter &printer, QWidget *window);

}  // namespace gvl::gui
