// Erase mode and undo: the tool-box button "Effacer" and the menu item
// "Effac" give the eraser, a click on a part image erases the part; the menu
// item "Annulation" and the button "Annuler" walk back the active circuit's
// history (core/editing/history.h), "Retablir" forward again.

#include "editing/editing_controller.h"

#include <QAction>
#include <QGraphicsLineItem>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/board_press.h"
#include "editing/command_states.h"
#include "editing/edit_state.h"
#include "editing/editing_shared.h"
#include "editing/editor.h"
#include "editing/history.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"
#include "exercise/exercise.h"

namespace gvl::gui {

using namespace editing;

void EditingController::enterEraseMode(CircuitWindow *window)
{
    // The core's editor enters erase mode, then every part image of the window takes pointer
    // picture 4; setUndoEnabled ignores its argument and refreshes the history commands.
    gvl::enterEraseMode(editor());
    showEraserPointerOnParts(window);
    setUndoEnabled(false);
}

void EditingController::eraseImage(CircuitWindow *window, gvl::ImageKind kind, int index)
{
    // The parts an exercise leaves on the board stay there (core/editing/board_press.h).
    const EraseOutcome out = eraseByClick(window->circuit(), editor(), kind, index, window->scene()->namesShown());
    // A non-empty refusal means the core changed nothing: it is shown as a warning under the
    // button's caption, and pointers and buttons stay as they are.
    if (!out.refusal.empty()) {
        window_.dialogs().message(QString::fromStdString(out.refusal), QStringLiteral("Effacer"), MessageButtons::Ok,
                                  MessageIcon::Warning);
        return;
    }
    const EditCommands &c = out.commands;
    // A click the core did not act on leaves the pointers and the pressed Effacer button as they
    // are.
    if (!c.acted)
        return;
    // After an erase the default pointers come back and the Effacer button is released, then the
    // main window hears of the removal and the help context is cleared.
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
    // The wait cursor is held until the method returns, across the pointer change on every part
    // image.
    const WaitCursor hourglass;
    enterEraseMode(w);
    setStatus(QString::fromUtf8(kPromptErase));
    w->helpContext = 27;
}

void EditingController::onUndo() { stepHistory(true); }

void EditingController::onRedo() { stepHistory(false); }

void EditingController::stepHistory(bool back)
{
    CircuitWindow *w = activeWindow();
    // No step during a test; an open edit box refuses it with a beep, an open truth table with its
    // own warning.
    if (!w || window_.testRunning())
        return;
    if (w->editBoxShown && w->editBoxShown()) {
        window_.dialogs().beep();
        return;
    }
    if (refusedForTruthTable(w))
        return;
    // The tool in hand goes first, with its pointers, buttons and prompt.
    EditState &s = editor().state;
    if (s.currentTool != kToolNone || s.eraseMode)
        cancelTool(w);
    const HistoryOutcome out = back ? undoStep(w->circuit(), editor(), w->scene()->namesShown())
                                    : redoStep(w->circuit(), editor(), w->scene()->namesShown());
    // A limit the core meets during the step is shown as the same error as when placing.
    if (out.commands.limitReached)
        showLimitReached(static_cast<int>(*out.commands.limitReached));
    if (out.commands.acted) {
        setEraseEnabled(out.commands.eraseEnabled);
        window_.afterPartRemoved();
        w->helpContext = 0;
    }
    if (out.namesChanged || out.titleChanged)
        emit window_.labelsChangedByHistory(w->windowCircuit());
    // Refreshed even when the step did nothing, so the commands' texts and states follow the
    // history.
    refreshHistoryCommands();
}

void EditingController::refreshHistoryCommands()
{
    // Enabled states come from the main window's command context; the texts from the active
    // circuit's history, or plain captions with no active circuit; the toolbar button follows Undo
    // and shows its text as status tip.
    CircuitWindow *w = activeWindow();
    const gvl::CommandContext context = window_.commandContext();
    const bool undo = gvl::commandState(gvl::Command::Undo, context).enabled;
    const bool redo = gvl::commandState(gvl::Command::Redo, context).enabled;
    QAction *annulation = window_.item(QStringLiteral("Annulation"));
    QAction *retablir = window_.item(QStringLiteral("Retablir"));
    annulation->setText(w ? QString::fromStdString(undoCommandText(editor(), w->circuit())) : QStringLiteral("Annuler"));
    retablir->setText(w ? QString::fromStdString(redoCommandText(editor(), w->circuit())) : QStringLiteral("Rétablir"));
    annulation->setEnabled(undo);
    retablir->setEnabled(redo);
    QAction *button = window_.item(QStringLiteral("Toolbar1:11"));
    button->setEnabled(undo);
    button->setStatusTip(annulation->text());
}

}  // namespace gvl::gui
