#pragma once
// The wire tool's press and release on the board. The hover rules have set
// cursorValid and the wire's holes; these routines move the tool between its
// two states (3: waiting for a first hole, 4: dragging to the last hole) and
// tell the window what to show.

#include <string>

#include "board/circuit.h"
#include "editing/edit_state.h"
#include "editing/editor.h"

namespace gvl {

// A press with tool 3. On a valid first hole the drag begins: tool 4,
// cursorValid false, and the caller shows toolPrompt(kToolWireEnd); returns
// true. Otherwise returns false and the caller beeps.
bool beginWireDrag(EditState &s);

struct WireReleaseOutcome {
    bool acted = false;          // the tool was 4; nothing else below applies otherwise
    bool beep = false;           // released over an invalid hole: no wire
    bool limitReached = false;   // no room for a wire: show limitReachedMessage(Kind::Wire)
    int wire = 0;                // index of the wire drawn, 0 when none
    bool enableUndoAndErase = false;  // "Annuler"/Annulation and "Effacer"/Effac
    bool defaultPointer = false;      // the circuit window's pointer back to the default
    std::string prompt;               // status-bar text; the preview line is hidden in every case
};

// The release of the mouse button on the board. With tool 4 and a valid last
// hole it draws the wire, records it as the last wire, marks the circuit
// modified and finds the outputs again; in every case the tool goes back to 3.
// The wire drawn is the editor's to undo.
WireReleaseOutcome endWireDrag(Circuit &k, Editor &editor);

}  // namespace gvl
