// The wire tool: the press on a first hole begins the drag (board_mouse.cpp),
// the release on the last hole draws the wire (the preview line follows the
// pointer meanwhile).

#include "editing/editing_controller.h"

#include <QGraphicsLineItem>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/board_press.h"
#include "editing/edit_state.h"
#include "editing/editing_shared.h"
#include "editing/editor.h"
#include "editing/undo.h"
#include "editing/wire_drag.h"

namespace gvl::gui {

using namespace editing;

void EditingController::onBoardMouseUp(QPointF twips)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    EditState &s = editor().state;
    if (s.currentTool != kToolWireEnd)
        return;
    // The release acts on the hole under the pointer now; the core decides.
    showRelease(w, releaseOnBoard(w->circuit(), editor(), twips.x(), twips.y()));
}

void EditingController::showRelease(CircuitWindow *w, const ReleaseOutcome &out)
{
    if (out.action == ReleaseAction::Nothing)
        return;
    const QString startPrompt = QString::fromStdString(toolPrompt(kToolWireStart));
    w->scene()->ligne()->setVisible(false);
    if (out.action == ReleaseAction::Beep) {
        window_.dialogs().beep();
        setStatus(startPrompt);
        return;
    }
    const EditCommands &c = out.commands;
    w->board()->viewport()->unsetCursor();
    if (c.limitReached)
        showLimitReached(static_cast<int>(*c.limitReached));
    if (c.acted) {
        setUndoEnabled(c.undoEnabled);
        setEraseEnabled(true);
        showPlacingPointerOnParts();  // the new wire too: the wire tool goes on
    }
    setStatus(startPrompt);
}

}  // namespace gvl::gui
