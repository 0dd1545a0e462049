#pragma once
// What a press and a release of the left mouse button on the board do with
// the tool in hand, outside a test: the decision both front ends take, so
// that the desktop program and the web page place, refuse and start wires
// alike. The front end only draws the outcome (beep, pointer, buttons, status
// text, messages).

#include <string>

#include "board/circuit.h"
#include "editing/editor.h"
#include "editing/hover.h"
#include "editing/undo.h"

namespace gvl {

enum class PressAction {
    Nothing,      // no tool that acts on a press (or the probe)
    CancelTool,   // the last move left the board zone: the tool is dropped
    Beep,         // the place is not valid for the tool in hand
    Placed,       // the part of the tool was placed (or refused by its limit: see commands.limitReached)
    WireStarted,  // a wire drag began on a valid first hole: show toolPrompt(kToolWireEnd)
};

struct PressOutcome {
    PressAction action = PressAction::Nothing;
    EditCommands commands;  // Placed: what placeByHand answered
    Validity hover;         // the hover verdict at the press
};

// The press at board twips (x, y): the hover rules run at that point first
// (the press acts on the hole under the pointer, whatever the last move saw),
// then the tool in hand decides. A placed part ends the tool; CancelTool
// leaves no tool and no erase mode.
PressOutcome pressOnBoard(Circuit &circuit, Editor &editor, double x, double y, bool namesShown = true);

// Why the tool-box button of `tool` is refused now ("" when it is not): a
// fifth display. The refusal leaves no tool in hand.
std::string toolChoiceRefusal(const Circuit &circuit, int tool);

enum class ReleaseAction {
    Nothing,     // no wire was being dragged
    Beep,        // released over a hole that cannot end the wire: back to the first hole
    WireDrawn,   // the wire was drawn (or refused by its limit: see commands.limitReached)
};

struct ReleaseOutcome {
    ReleaseAction action = ReleaseAction::Nothing;
    EditCommands commands;
};

// The release at board twips (x, y) while a wire is dragged (tool 4): draws
// it when the last hole is valid. In every case the wire tool waits for the
// next first hole (tool 3) and the preview line is hidden.
ReleaseOutcome releaseOnBoard(Circuit &circuit, Editor &editor, double x, double y);

}  // namespace gvl
