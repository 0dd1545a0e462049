/*
 * Prints a lab sheet, or the Karnaugh maps of a truth-table window, through a shared
 * PrintDocument. Each function gathers its data first and sets up the printer only if the document
 * has not begun. It then opens the first page and lets the drawing code ask for more pages through
 * a callback that reports whether newPage succeeded. A null first page means nothing was printed.
 */
#include "truthtable/lab_sheet_print.h"

#include <QPainter>
#include <QPrinter>

#include "app/wait_cursor.h"
#include "board/circuit.h"
#include "board_drawing.h"
#include "files/circuit_file.h"
#include "karnaugh_pages.h"
#include "lab_sheet.h"
#include "truthtable/printing.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

bool printLabSheet(TruthTableWindow &window, PrintDocument &document)
{
    const WaitCursor hourglass;
    const gvl::Circuit &circuit = window.circuit();
    gvl::sheet::LabSheet sheet;
    sheet.title = circuit.titleText;
    sheet.fileName = circuit.circuitFileName;
    sheet.table = window.table();
    sheet.equations = window.currentEquationLines();

    // The board as its file would hold it, rebuilt apart from the window's.
    gvl::sheet::BoardDrawing board;
    // Encoding and then decoding the circuit gives the board in its file form. If either step or
    // the build fails, sheet.board is not set here, and the sheet is drawn from its other fields.
    const gvl::EncodedCircuit encoded = gvl::encodeCircuitFile(circuit);
    if (encoded.ok()) {
        const gvl::CircuitFileRead read = gvl::decodeCircuitFile(encoded.bytes);
        if (read.ok() && board.build(read.data))
            sheet.board = &board;
    }

    if (!document.begun())
        prepareTablePrinter(document.printer());
    QPainter *painter = document.newPage();
    if (painter)
        gvl::sheet::drawLabSheet(*painter, [&document] { return document.newPage() != nullptr; }, sheet);
    return painter != nullptr;
}

bool printKarnaughMaps(TruthTableWindow &window, PrintDocument &document)
{
    const WaitCursor hourglass;
    const gvl::sheet::KarnaughPages pages = gvl::sheet::karnaughPages(
        window.table(), window.circuit().circuitFileName, window.karnaughProductOfSums());
    if (!document.begun())
        prepareTablePrinter(document.printer());
    QPainter *painter = document.newPage();
    if (painter)
        gvl::sheet::drawKarnaughPages(*painter, [&document] { return document.newPage() != nullptr; }, pages);
    return painter != nullptr;
}

}  // namespace gvl::gui
