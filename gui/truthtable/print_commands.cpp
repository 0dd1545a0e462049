/*
 * Provides the two truth-table prints that the print panel runs, and PrintCommands, which ties the
 * main window's printer set-up and print-active-window commands to the printing layer. The table
 * and equation prints write into a PrintDocument that their caller opens and finishes, so several
 * prints can share one document. printActiveWindow opens and finishes its own document holding a
 * single picture of the active sub-window.
 */
#include "truthtable/print_commands.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "table_page.h"
#include "truthtable/equations_print.h"
#include "truthtable/print_layout.h"
#include "truthtable/printing.h"
#include "truthtable/table_menu.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

bool printTruthTable(TruthTableWindow &window, Dialogs &dialogs, PrintDocument &document)
{
    const gvl::TruthTable &table = window.table();
    const std::string &fileName = window.circuit().circuitFileName;
    // The A4 portrait layout is applied only while the document has no page yet.
    if (!document.begun())
        prepareTablePrinter(document.printer());
    // The sheet count depends on the input count and the output columns, and is shown in the
    // question before anything prints.
    const gvl::PrintTableSizes sizes = gvl::printTableSizes(table.tableInputCount, table.tableOutputColumns);
    // Any answer but OK returns false before a page is requested, leaving the document untouched.
    if (dialogs.message(QString::fromStdString(gvl::printSheetQuestion(sizes.pageCount)),
                        QString::fromStdString(gvl::printQuestionTitle(fileName)), MessageButtons::OkCancel,
                        MessageIcon::Question) != Answer::Ok)
        return false;

    const WaitCursor hourglass;
    for (const gvl::PrintPage &page : gvl::printTablePages(table, fileName)) {
        // A null page means the printer failed or no PDF file was named; the document remembers
        // that, so the loop simply stops.
        QPainter *painter = document.newPage();
        if (!painter)
            return false;
        gvl::sheet::drawTablePage(*painter, page, printerFont);
    }
    return true;
}

bool printEquations(TruthTableWindow &window, PrintDocument &document)
{
    const WaitCursor hourglass;
    const gvl::TableChoice choice = window.choice();
    // The equation pages are laid out for the document's own printer, in twips, so their lines
    // wrap to that sheet's printable area.
    const QSize area = printableTwips(document.printer());
    const std::vector<gvl::EquationsPrintPage> pages = gvl::equationsPrintPages(
        window.currentEquationLines(), window.circuit().circuitFileName, choice.displayTableMode,
        choice.tableDisplayNumber, printerMeasure(document.printer()), area.width(), area.height());
    for (const gvl::EquationsPrintPage &page : pages) {
        QPainter *painter = document.newPage();
        if (!painter)
            return false;
        drawEquationsPage(*painter, document.printer(), page);
    }
    return true;
}

PrintCommands::PrintCommands(MainWindow &window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("PrintCommands"));
    // Both menu items and the toolbar's "Imprimer" key lead to the same slots.
    connect(window.item(QStringLiteral("Config")), &QAction::triggered, this, &PrintCommands::printerSetup);
    connect(window.item(QStringLiteral("mnuFilePrint")), &QAction::triggered, this, &PrintCommands::printActiveWindow);
    connect(&window, &MainWindow::toolbarCommand, this, [this](const QString &key) {
        if (key == QLatin1String("Imprimer"))
            printActiveWindow();
    });
}

void PrintCommands::printerSetup() { window_.dialogs().printerSetup(programPrinter()); }

QString pdfNameFor(const std::string &circuitFileName)
{
    const QString base = QFileInfo(QString::fromStdString(circuitFileName)).completeBaseName();
    // completeBaseName drops only the last suffix: "carte.cir" gives "carte.pdf", "a.b.cir" gives
    // "a.b.pdf", and a name with no base gives "GRAVELUNE.pdf".
    return (base.isEmpty() ? QStringLiteral("GRAVELUNE") : base) + QStringLiteral(".pdf");
}

void PrintCommands::printActiveWindow()
{
    QMdiSubWindow *sub = window_.currentChild();
    // With no active sub-window nothing is printed and no document is created.
    if (!sub)
        return;
    QString name = QStringLiteral("GRAVELUNE.pdf");
    // Only a circuit window's file name is used; any other window keeps the default name.
    if (CircuitWindow *w = qobject_cast<CircuitWindow *>(sub->widget()))
        name = pdfNameFor(gvl::circuitFileNameOf(w->circuit().circuitPath));
    PrintDocument document(window_.dialogs(), name);
    {
        // The wait cursor is scoped so it is gone before finish shows a possible error message.
        const WaitCursor hourglass;
        printWindowPicture(document, sub->widget());
    }
    document.finish();
}

}  // namespace gvl::gui
