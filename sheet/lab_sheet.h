#pragma once
// The lab sheet of a circuit: one A4 document with the circuit's title and
// file name, a picture of its board, its logic equations (and their minimal
// sums when asked) on the first sheet, then its truth table on as many
// sheets as the table print uses, and when asked its Karnaugh maps
// (karnaugh_pages.h). Drawn on any paged device (a PDF file or
// the program's printer).

#include <functional>
#include <string>
#include <vector>

#include "truthtable/equation_layout.h"
#include "truthtable/truth_table.h"

class QPagedPaintDevice;
class QPainter;

namespace gvl::sheet {

class BoardDrawing;

struct LabSheet {
    std::string title;     // the circuit's title; may be empty
    std::string fileName;  // circuitFileName
    const BoardDrawing *board = nullptr;  // none: the sheet says the board could not be drawn
    gvl::TruthTable table;
    std::vector<gvl::EquationLine> equations;  // the lines in order; minimal sums marked light
    bool karnaughMaps = false;                 // the maps after the table
    bool karnaughProductOfSums = false;        // their groups: the zeros' (else the ones')
};

// The heading of the first sheet: "Fiche de TP - " and the file name.
std::string labSheetHeading(const LabSheet &sheet);

// Sets a device to A4 portrait with 10 mm margins.
void prepareLabSheetDevice(QPagedPaintDevice &device);

// Draws the whole document; false when the device could not be painted on.
bool drawLabSheet(QPagedPaintDevice &device, const LabSheet &sheet);
// Draws it with a painter already on its first sheet of a paged device;
// `newPage` goes on to the next sheet (false when the device cannot).
void drawLabSheet(QPainter &painter, const std::function<bool()> &newPage, const LabSheet &sheet);

}  // namespace gvl::sheet
