#pragma once
// What a mouse move over the board means for the tool in hand: the hole under
// the pointer, whether the tool may use it, the pointer to show and, while a
// wire is dragged, where the preview line goes. Nothing is written to the
// board; only the editing values change.

#include "board/circuit.h"
#include "editing/edit_state.h"

namespace gvl {

// The pointer the circuit window shows after a move.
enum class HoverPointer {
    Unchanged,  // no tool: leave the pointer alone
    Arrow,      // the standard arrow (outside the board zone)
    Valid,      // picture 1 of the pointer list
    Invalid,    // picture 2
    Eraser,     // picture 5 (erase mode)
};

struct Validity {
    bool valid = false;                         // the place is valid (cursorValid)
    HoverPointer pointer = HoverPointer::Unchanged;
    int refusedBy = 0;                          // first refusing rule of the tool, 0 when none ran or none refused
    bool previewMoved = false;                  // tool 4: draw the preview line and show it
    Point previewFrom;                          // (wireX1, wireY1)
    Point previewTo;                            // (wireX2, wireY2)
};

// Bounds on the rounded pointer position of each placing tool: x in
// (xFrom, xTo], y in (yFrom, yTo]. The gate tool has one row for types 1..6
// and one for types 7, 8.
struct ToolBounds {
    int tool;
    int gateInputs;  // gate tool only: 2 for types 1..6, 1 for types 7, 8; else 0
    int xFrom, xTo, yFrom, yTo;
};
const ToolBounds *toolBounds(int tool, int gateType);

// The board's mouse move, outside a test (the test mode handles its own
// moves). x and y are board twips.
Validity evaluateHover(const Circuit &k, EditState &s, double x, double y);

// True when the pointer at (x, y) catches a pin hole (a connection hole,
// holeState 1) while a placing tool is in hand. A part image lying over such
// a hole then leaves the mouse to the board, so that the tool's rules decide
// (a display's frame covers its ground pin, for one).
bool pinHoleOpenToTool(const Circuit &k, const EditState &s, double x, double y);

}  // namespace gvl
