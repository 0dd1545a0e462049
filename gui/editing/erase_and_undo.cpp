// Erase mode and undo: the tool-box button "Effacer" and the menu item
// "Effac" give the eraser, a click on a part image erases the part; the menu
// item "Annulation" and the button "Annuler" undo the last placement or
// erasure.

#include "editing/editing_controller.h"

#include <QGraphicsLineItem>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/edit_state.h"
#include "editing/editing_shared.h"
#include "editing/editor.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"
#include "exercise/exercise.h"

namespace gvl::gui {

using namespace editing;

void EditingController::enterEraseMode(CircuitWindow *window)
{
    gvl::enterEraseMode(editor());
    showEraserPointerOnParts(window);
    setUndoEnabled(false);
}

void EditingController::eraseImage(CircuitWindow *window, gvl::ImageKind kind, int index)
{
    // The parts an exercise leaves on the board stay there (core/exercise).
    if (const std::optional<PartRef> part = partOfImage(kind, index)) {
        const std::string why = eraseRefusal(window->circuit(), part->kind, part->index);
        if (!why.empty()) {
            window_.dialogs().message(QString::fromStdString(why), QStringLiteral("Effacer"), MessageButtons::Ok,
                                      MessageIcon::Warning);
            return;
        }
    }
    const EditCommands c = erasePartOfImage(window->circuit(), editor(), kind, index, window->scene()->namesShown());
    if (!c.acted)
        return;
    window_.restoreDefaultPointers();
    setUndoEnabled(c.undoEnabled);
    pressButton(kEraseButton, false);
    window_.afterPartRemoved();
    window->helpContext = 0;
}

void EditingController::onEraseMenu()
{
    CircuitWindow *w = activeWindow();
    if (!w || refusedForTruthTable(w))
        return;
    const WaitCursor hourglass;
    enterEraseMode(w);
    setStatus(QString::fromUtf8(kPromptErase));
    w->helpContext = 27;
}

void EditingController::onUndo()
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    EditState &s = editor().state;
    const bool toolInHand = s.currentTool != kToolNone || s.eraseMode;
    const bool undoingErasure = editor().undo.undoAction == kUndoErased;
    const EditCommands c = undoLastAction(w->circuit(), editor(), w->scene()->namesShown());
    if (toolInHand && !c.acted)
        cancelTool(w);  // nothing to undo: only the tool is released
    setUndoEnabled(false);
    if (c.limitReached)
        showLimitReached(static_cast<int>(*c.limitReached));
    if (c.acted) {
        if (undoingErasure) {
            setEraseEnabled(true);
        } else {
            setEraseEnabled(c.eraseEnabled);
            window_.afterPartRemoved();
        }
    }
    if (c.endWireTool) {
        w->scene()->ligne()->setVisible(false);
        window_.restoreDefaultPointers();
        w->board()->viewport()->setCursor(Qt::ArrowCursor);
        pressButton(kWireButton, false);
    }
}

}  // namespace gvl::gui
