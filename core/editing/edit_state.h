#pragma once
// The editing values: the tool in hand, the hole under the pointer, the wire
// being dragged, the index of the part of each kind created last, and the
// prompts the tools show. The editor (editing/editor.h) holds the one set of
// values of the running program.

#include <array>
#include <string>
#include <string_view>

#include "board/circuit.h"
#include "editing/tool_codes.h"

namespace gvl {

// ---- status-bar prompts
inline constexpr const char *kPromptNoTool = "Aide en ligne : F1";
inline constexpr const char *kPromptErase = "Cliquez sur l'élément à effacer (Aide: F1)";

struct ToolPrompt {
    int tool;
    const char *prompt;  // for the gate: the text before the gate's name
    int helpContext;     // 0: the tool leaves the window's help context alone
};
// One row per tool code that has a prompt, in code order.
extern const std::array<ToolPrompt, 16> kToolPrompts;

// The prompt of a tool; the gate prompt carries the name of `gateType`.
// "" for a tool without a prompt (20, unknown codes).
std::string toolPrompt(int tool, int gateType = 0);

// A prompt without its mention of the help key, for a front end that has no
// help to open: "Aide en ligne : F1" alone gives "", a tool's prompt loses
// its closing "(Aide : F1)". Any other text comes back as it is.
std::string promptWithoutHelpKey(const std::string &prompt);

// ---- the editing values
struct EditState {
    int currentTool = kToolNone;
    int currentGateType = 0;
    bool eraseMode = false;

    // The hole under the pointer and whether the current tool may use it.
    int cursorCol = 0;
    int cursorRow = 0;
    bool cursorValid = false;

    // The wire being dragged: first hole (and its snapped twips), last hole.
    int wireStartCol = 0;
    int wireStartRow = 0;
    int wireX1 = 0;
    int wireY1 = 0;
    int wireEndCol = 0;
    int wireEndRow = 0;
    int wireX2 = 0;
    int wireY2 = 0;

    // The pointer, rounded to whole twips, and whether the last move left
    // the board zone (the next press then cancels the tool).
    int mouseX = 0;
    int mouseY = 0;
    bool pointerOffBoard = false;

    // The wire last drawn or erased.
    int lastWireStartCol = 0;
    int lastWireStartRow = 0;
    int lastWireEndCol = 0;
    int lastWireEndRow = 0;

    // Control index of the part of each kind created last by hand or by undo
    // (currentGate, currentLed, currentWire ...).
    int &current(Kind k) { return current_[static_cast<int>(k)]; }
    int current(Kind k) const { return current_[static_cast<int>(k)]; }

private:
    std::array<int, kKindCount> current_{};
};

}  // namespace gvl
