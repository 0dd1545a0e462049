#pragma once
// What a press and a release of the left mouse button on the board do with
// the tool in hand, and what the keyboard's press at its cursor hole does:
// the one decision every front end takes, so that the desktop program (by
// mouse or by keyboard) and the web page place, refuse, erase and start
// wires alike. The front end only draws the outcome (beep, pointer, buttons,
// status text, messages, pickers hidden).

#include <optional>
#include <string>

#include "board/circuit.h"
#include "editing/editor.h"
#include "editing/hover.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"

namespace gvl {

// What the front end knows of the moment of the press besides the editor.
struct PressContext {
    bool namesShown = true;      // labels are shown (a placed LED's output label)
    bool testRunning = false;    // the test answers the board itself
    bool whatsThisMode = false;  // the next press asks for a part's help
    bool editBoxOpen = false;    // a name or title box is open on the board
};

enum class ReleaseAction {
    Nothing,    // no wire was being dragged
    Beep,       // released over a hole that cannot end the wire: back to the first hole
    WireDrawn,  // the wire was drawn (or refused by its limit: see commands.limitReached)
};

struct ReleaseOutcome {
    ReleaseAction action = ReleaseAction::Nothing;
    EditCommands commands;
};

enum class PressAction {
    Nothing,         // a test runs, or no tool that acts on a press (the probe)
    CancelTool,      // the last move left the board zone: the tool is dropped
    Beep,            // the place is not valid for the tool in hand (or an edit box is open)
    Placed,          // the part of the tool was placed (or refused by its limit: see commands.limitReached)
    WireStarted,     // a wire drag began on a valid first hole: show toolPrompt(kToolWireEnd)
    Deselect,        // no tool in hand: the pickers close
    LeaveWhatsThis,  // what's-this mode and no part asked about: the mode ends
    Ask,             // what's-this mode at a part (a press at a hole): its help topic, see `part`
    Erase,           // erase mode at a part (a press at a hole): the part goes as if its image was clicked
    WireEnded,       // the wire tool while a wire is dragged (a press at a hole): see `release`
};

struct PressOutcome {
    PressAction action = PressAction::Nothing;
    EditCommands commands;        // Placed: what placeByHand answered
    Validity hover;               // the hover verdict at the press, when the hover rules ran
    std::optional<PartRef> part;  // Ask, Erase: the part at the hole
    ReleaseOutcome release;       // WireEnded: the release at the hole
};

// The mouse's press at board twips (x, y) where no part image took it: the
// hover rules run at that point first (the press acts on the hole under the
// pointer, whatever the last move saw), then the tool in hand decides. A
// placed part ends the tool; CancelTool leaves no tool and no erase mode.
PressOutcome pressOnBoard(Circuit &circuit, Editor &editor, double x, double y, const PressContext &context = {});

// The keyboard's press at hole (c, r): what a left click at that hole does,
// the part there answering as its image would (Ask, Erase; a press in erase
// mode on a hole without a part beeps), and the wire dragged ending there.
PressOutcome pressAtHole(Circuit &circuit, Editor &editor, Hole at, const PressContext &context = {});

// A click on a part image in erase mode (the keyboard's Erase too): the part
// goes, unless the exercise keeps it on the board; then `refusal` is the
// message to show (titled "Effacer") and nothing changes.
struct EraseOutcome {
    std::string refusal;
    EditCommands commands;  // acted: the part went
};
EraseOutcome eraseByClick(Circuit &circuit, Editor &editor, ImageKind image, int index, bool namesShown = true);

// Why the tool-box button of `tool` is refused now ("" when it is not): a
// fifth display. The refusal leaves no tool in hand.
std::string toolChoiceRefusal(const Circuit &circuit, int tool);

// The release at board twips (x, y) while a wire is dragged (tool 4): draws
// it when the last hole is valid. In every case the wire tool waits for the
// next first hole (tool 3) and the preview line is hidden.
ReleaseOutcome releaseOnBoard(Circuit &circuit, Editor &editor, double x, double y);

}  // namespace gvl
