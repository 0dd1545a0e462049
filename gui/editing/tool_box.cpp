// The tool box and its two pickers: choosing a tool, the prompts and
// pointers it brings, and leaving it (Escape, a right-click).

#include "editing/editing_controller.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QScopeGuard>
#include <QToolBar>
#include <QGraphicsLineItem>
#include <QKeyEvent>
#include <QMdiSubWindow>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/edit_state.h"
#include "editing/editing_shared.h"
#include "editing/board_press.h"
#include "editing/editor.h"
#include "editing/key_navigation.h"
#include "editing/picker_panel.h"
#include "editing/undo.h"
#include "exercise/exercise.h"
#include "exercise/exercise_commands.h"

namespace gvl::gui {

using namespace editing;

namespace {

// What a tool-box button does, by key.
enum class BoxAction { Gate, Chips, Placing, Link, Erase };

// One row per tool-box button: the key that the handlers match against, and what choosing that
// button does.
struct BoxButton {
    const char *key;
    int index;       // button index in the tool box
    BoxAction action;
    int code;        // gate type, or the tool code of a placing tool
    int helpTopic;   // topic in what's-this mode, also the window's help context
};

// Gate rows carry the gate type 1..8 as code, Placing rows carry a tool code, and the Chips, Link
// and Erase rows leave the code at 0 and do not use it.
const BoxButton kBoxButtons[] = {
    {"Porte ET", 1, BoxAction::Gate, 1, 22},
    {"Porte Non ET", 2, BoxAction::Gate, 2, 22},
    {"Porte OU", 3, BoxAction::Gate, 3, 22},
    {"Porte Non OU", 4, BoxAction::Gate, 4, 22},
    {"Porte OU Exclusif", 5, BoxAction::Gate, 5, 22},
    {"Porte Non OU Exclusif", 6, BoxAction::Gate, 6, 22},
    {"Porte OUI", 7, BoxAction::Gate, 7, 22},
    {"Porte NON", 8, BoxAction::Gate, 8, 22},
    {"CI", 10, BoxAction::Chips, 0, 28},
    {"Diode", 12, BoxAction::Placing, kToolLed, 23},
    {"Afficheur", 13, BoxAction::Placing, kToolDisplay, 24},
    {"Connexion", 15, BoxAction::Placing, kToolWireStart, 25},
    {"Vcc", 16, BoxAction::Link, 0, 26},
    {"Effacer", 18, BoxAction::Erase, 0, 27},
};

// Compares against each row's key in order; an unknown key gives null, and onToolBoxButton then
// does nothing.
const BoxButton *boxButton(const QString &key)
{
    for (const BoxButton &b : kBoxButtons)
        if (key == QString::fromUtf8(b.key))
            return &b;
    return nullptr;
}

}  // namespace

// Drops whatever is in hand: it hides the pickers and the wire preview line, restores the default
// pointers, clears the tool and erase mode, releases the buttons and shows the no-tool prompt.
// leaveTool uses it, as does the refusal of a placing tool.
void EditingController::cancelTool(CircuitWindow *window)
{
    window->hidePickers();
    window->scene()->ligne()->setVisible(false);
    window_.restoreDefaultPointers();
    editor().state.currentTool = kToolNone;
    editor().state.eraseMode = false;
    releaseButtons();
    setStatus(QString::fromUtf8(kPromptNoTool));
}

void EditingController::leaveTool(CircuitWindow *window)
{
    // What's-this mode is left before the tool, so Escape also ends a pending help click; the help
    // context is then reset to 0.
    if (window_.whatsThisMode())
        window_.leaveWhatsThisMode();
    cancelTool(window);
    window->helpContext = 0;
}

// Two kinds of watched object. A board widget gets its keys, focus-in and focus-out events handled
// here, then falls through to the base filter. Any other object is checked only for Escape, which
// can arrive on the circuit window or on its MDI sub-window.
bool EditingController::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *board = qobject_cast<BoardWidget *>(watched)) {
        auto *w = qobject_cast<CircuitWindow *>(board->parentWidget());
        if (w && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Board keys act only in the active window; when boardKey takes a key, the event stops
            // here.
            if (w == activeWindow() && boardKey(w, key->key(), key->modifiers()))
                return true;
            // Tab goes on from the board to the tool box.
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && toolBoxKeys_ &&
                window_.toolBox()->isVisible()) {
                // Tab leaves the board for the first tool-box button that can take the focus, but
                // only once attachToolBoxKeys has made toolBoxKeys_ and while the tool box is
                // shown.
                toolBoxKeys_->focusFirst();
                return true;
            }
        } else if (w && event->type() == QEvent::FocusIn) {
            // The board's cursor shows only while the board has the focus.
            showCursor(w, true);
        } else if (w && event->type() == QEvent::FocusOut) {
            showCursor(w, false);
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        auto *w = qobject_cast<CircuitWindow *>(watched);
        // For a sub-window, the circuit window inside it is the one that is checked.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched))
            w = qobject_cast<CircuitWindow *>(sub->widget());
        // Escape is ignored during a test run and while the window's edit box is shown;
        // editBoxShown is tested for being set before it is called.
        if (w && w == activeWindow() && !window_.testRunning() && !(w->editBoxShown && w->editBoxShown())) {
            leaveTool(w);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Help context 22 here is the same topic as the gate rows of kBoxButtons. The gate type is stored
// before the tool, so the prompt and later presses see both.
void EditingController::selectGateTool(int type)
{
    showPlacingPointerOnParts();
    setUndoEnabled(false);
    EditState &s = editor().state;
    s.currentGateType = type;
    s.currentTool = kToolGate;
    noteToolChosen(editor().undo, kToolGate);
    setStatus(QString::fromStdString(toolPrompt(kToolGate, type)));
    if (CircuitWindow *w = activeWindow())
        w->helpContext = 22;
}

// Shared by the tool box's placing rows and the picker buttons. It sets the tool, the pointer and
// the prompt, and leaves the help context and the undo button to the caller.
void EditingController::choosePlacingTool(int toolCode)
{
    editor().state.currentTool = toolCode;
    noteToolChosen(editor().undo, toolCode);
    showPlacingPointerOnParts();
    setStatus(QString::fromStdString(toolPrompt(toolCode)));
}

// The checks come in order before any state changes: no window or an unknown key does nothing; a
// shown edit box beeps; refusedForTruthTable may stop it; and an exercise refusal of a gate or
// placing tool beeps and shows why. Chips, Link and Erase skip the exercise check.
void EditingController::onToolBoxButton(const QString &key)
{
    CircuitWindow *w = activeWindow();
    const BoxButton *b = boxButton(key);
    if (!w || !b)
        return;
    if (w->editBoxShown && w->editBoxShown()) {
        window_.dialogs().beep();
        return;
    }
    if (refusedForTruthTable(w))
        return;
    // An exercise offers only the tools it allows (core/exercise).
    if (b->action == BoxAction::Gate || b->action == BoxAction::Placing) {
        const std::string why = b->action == BoxAction::Gate ? toolRefusal(w->circuit(), kToolGate, b->code)
                                                             : toolRefusal(w->circuit(), b->code, 0);
        if (!why.empty()) {
            window_.dialogs().beep();
            setStatus(QString::fromStdString(why));
            return;
        }
    }

    EditState &s = editor().state;
    // Erase mode is left before the new choice, so choosing another button never keeps erasing.
    if (s.eraseMode) {
        s.currentTool = kToolNone;
        s.eraseMode = false;
        window_.restoreDefaultPointers();
    }
    w->hidePickers();
    releaseButtons();
    // The wait cursor lasts until the function returns, through every branch below.
    const WaitCursor hourglass;

    // In what's-this mode the click shows the button's help topic, and no tool is chosen. This
    // return comes before the focus guard exists, so the focus does not move.
    if (window_.whatsThisMode()) {
        window_.leaveWhatsThisMode();
        helpFor(b->helpTopic);
        window_.restoreDefaultPointers();
        return;
    }

    // Chosen from the keyboard in the tool box: a picker takes the focus, a
    // tool gives it to the board, where the arrows and Enter use it.
    const QWidget *focus = QApplication::focusWidget();
    // byKeyboard is true only when the focus was inside the tool box at the click.
    const bool byKeyboard = focus && window_.toolBox()->isAncestorOf(focus);
    // The guard runs when the function returns, after the switch, so it sees which picker the
    // switch made visible. For example, CI chosen from the keyboard puts the focus on the chip
    // picker's first button, while Diode puts it on the board.
    const auto focusAfter = qScopeGuard([&] {
        if (!byKeyboard)
            return;
        if (w->menuchips()->isVisible())
            w->menuchips()->focusFirstButton();
        else if (w->menuliaison()->isVisible())
            w->menuliaison()->focusFirstButton();
        else
            w->board()->setFocus(Qt::OtherFocusReason);
    });

    switch (b->action) {
    case BoxAction::Gate:
        pressButton(b->index);
        selectGateTool(b->code);
        break;
    case BoxAction::Chips:
        // The picker opens, but no tool is in hand until one of its buttons is chosen, so the
        // pointers, tool, erase mode and undo are all reset.
        w->menuchips()->setVisible(true);
        w->menuchips()->raise();
        pressButton(b->index);
        window_.restoreDefaultPointers();
        s.currentTool = kToolNone;
        s.eraseMode = false;
        disableUndo(editor().undo);
        setUndoEnabled(false);
        setStatus(QString::fromUtf8(kPromptNoTool));
        w->helpContext = b->helpTopic;
        break;
    case BoxAction::Placing:
        // A second check, made only for placing tools, besides toolRefusal above. A refusal shows
        // an error box instead of a beep and leaves no tool at all.
        if (const std::string refusal = toolChoiceRefusal(w->circuit(), b->code); !refusal.empty()) {
            // The refusal leaves no tool: the one chosen before goes too.
            cancelTool(w);
            w->helpContext = 0;
            window_.dialogs().message(QString::fromStdString(refusal), kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
            break;
        }
        // Undo is disabled before the button is pressed and the tool is chosen.
        setUndoEnabled(false);
        pressButton(b->index);
        choosePlacingTool(b->code);
        w->helpContext = b->helpTopic;
        break;
    case BoxAction::Link:
        window_.restoreDefaultPointers();
        s.currentTool = kToolNone;
        s.eraseMode = false;
        // The link picker is shown only after the state is cleared, as in the Chips case but in
        // the other order.
        w->menuliaison()->setVisible(true);
        w->menuliaison()->raise();
        pressButton(b->index);
        disableUndo(editor().undo);
        setUndoEnabled(false);
        // No tool is in hand until a picker button is chosen: the prompt of no tool.
        setStatus(QString::fromUtf8(kPromptNoTool));
        w->helpContext = b->helpTopic;
        break;
    case BoxAction::Erase:
        // Erase mode is entered before its button is pressed, and its own prompt replaces the
        // placing prompt.
        enterEraseMode(w);
        pressButton(b->index);
        setStatus(QString::fromUtf8(kPromptErase));
        w->helpContext = b->helpTopic;
        break;
    }
}

// A refusal only beeps and shows the reason, so the tool in hand and the open picker stay.
// Otherwise the part becomes the tool and its picker closes.
void EditingController::onPickerButton(int toolCode)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    if (const std::string why = toolRefusal(w->circuit(), toolCode, 0); !why.empty()) {
        window_.dialogs().beep();
        setStatus(QString::fromStdString(why));
        return;
    }
    const WaitCursor hourglass;
    // Vcc and ground come from menuliaison, and every other code from menuchips; this decides
    // which picker closes.
    const bool link = toolCode == kToolVcc || toolCode == kToolGround;
    choosePlacingTool(toolCode);
    setUndoEnabled(false);
    // The picker closes once its part is chosen; chosen by keyboard, the
    // board takes the focus for the part to be placed.
    PickerPanel *picker = link ? w->menuliaison() : w->menuchips();
    const QWidget *focus = QApplication::focusWidget();
    // The focus is tested before the picker is hidden, because hiding the picker takes the focus
    // from its button.
    const bool byKeyboard = focus && picker->isAncestorOf(focus);
    picker->setVisible(false);
    if (byKeyboard)
        w->board()->setFocus(Qt::OtherFocusReason);
}

// The shortcut path looks through actions Toolbar2:1 to 18 for the one whose data equals the key,
// and triggers it as a click would, so the tool box's check marks stay in step.
void EditingController::takeToolByKeyboard(const QString &key)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    // The menu's own check marks are the tool box's: its button is clicked.
    for (int i = 1; i <= 18; ++i)
        if (QAction *a = window_.item(QStringLiteral("Toolbar2:%1").arg(i)); a && a->data().toString() == key) {
            // A disabled action shows its refusal text, or only beeps when none is set, then
            // returns with the tool in hand and the focus unchanged.
            if (!a->isEnabled()) {
                // A tool the exercise refuses, chosen by its key: why, and the tool in hand stays.
                const QString why = a->property(kRefusalProperty).toString();
                if (why.isEmpty())
                    window_.dialogs().beep();
                else
                    window_.dialogs().message(why, kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
                return;
            }
            a->trigger();
            break;
        }
    // The focus goes to the shown picker's first button, or else to the board if the window is
    // visible. This also runs when no action matched the key.
    if (w->menuchips()->isVisible())
        w->menuchips()->focusFirstButton();
    else if (w->menuliaison()->isVisible())
        w->menuliaison()->focusFirstButton();
    else if (w->isVisible())
        w->board()->setFocus(Qt::ShortcutFocusReason);
}

void EditingController::attachToolBoxKeys()
{
    auto *keys = new KeyNavigation(this);
    // toolBoxKeys_ is set before the tool bar is looked up, so without Toolbar2 the Tab handler
    // still finds a navigator, one with no buttons.
    toolBoxKeys_ = keys;
    QToolBar *box = window_.findChild<QToolBar *>(QStringLiteral("Toolbar2"));
    if (!box)
        return;
    // Buttons are added in the tool bar's order, and separators are skipped, so the arrows step
    // from one tool to the next.
    for (QAction *a : box->actions())
        if (!a->isSeparator())
            keys->add(qobject_cast<QAbstractButton *>(box->widgetForAction(a)));
}

}  // namespace gvl::gui
