#include "editing/editing_controller.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QGraphicsLineItem>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/editing_shared.h"
#include "editing/editor.h"
#include "editing/hover.h"
#include "editing/picker_panel.h"
#include "editing/history.h"
#include "editing/undo.h"

namespace gvl::gui {

using namespace editing;

EditingController::EditingController(MainWindow &window) : QObject(&window), window_(window)
{
    for (int i = 1; i <= 18; ++i) {
        const QString name = QStringLiteral("Toolbar2:%1").arg(i);
        QAction *a = window_.item(name);
        if (!a || a->isSeparator())
            continue;
        const QString key = a->data().toString();
        connect(a, &QAction::triggered, this, [this, a, key] {
            // The click toggled the button; the handler decides what stays pressed.
            a->setChecked(!a->isChecked());
            onToolBoxButton(key);
        });
    }
    connect(window_.item(QStringLiteral("Annulation")), &QAction::triggered, this, &EditingController::onUndo);
    connect(window_.item(QStringLiteral("Retablir")), &QAction::triggered, this, &EditingController::onRedo);
    connect(&window_, &MainWindow::historyChanged, this, &EditingController::refreshHistoryCommands);
    // A closed circuit takes its history with it.
    connect(&window_, &MainWindow::circuitClosing, this, [this](int index) { forgetHistory(editor(), index); });
    connect(window_.item(QStringLiteral("Effac")), &QAction::triggered, this, &EditingController::onEraseMenu);
    connect(&window_, &MainWindow::toolbarCommand, this, [this](const QString &key) {
        // In what's-this mode the button asks for its help topic instead.
        if (key == QLatin1String("Annuler") && !window_.whatsThisMode())
            onUndo();
        // A tool taken from the menu "Outils" (or its shortcut): as a click on its button.
        if (key.startsWith(QLatin1String("Outil:")))
            takeToolByKeyboard(key.mid(6));
    });
    connect(&window_, &MainWindow::circuitActivated, this, &EditingController::onActivated);
    attachToolBoxKeys();
    // "Affichage ▸ Couleurs adaptées": every board takes the palette.
    connect(&window_, &MainWindow::adaptedColoursChanged, this, [this](bool on) {
        for (QMdiSubWindow *sub : window_.mdiArea()->subWindowList())
            if (auto *w = qobject_cast<CircuitWindow *>(sub->widget()))
                w->scene()->setAdaptedColours(on);
    });
    connect(&window_, &MainWindow::toolCancelled, this, &EditingController::onToolCancelled);
}

CircuitWindow *EditingController::activeWindow() const { return window_.activeCircuitWindow(); }

gvl::Editor &EditingController::editor() const { return window_.editor(); }

void EditingController::attach(CircuitWindow *window)
{
    if (!window || window->property("editingAttached").toBool())
        return;
    window->setProperty("editingAttached", true);
    window->scene()->setAdaptedColours(window_.item(QStringLiteral("CouleursAdaptees"))->isChecked());
    auto ifActive = [this, window] { return window == activeWindow(); };
    BoardWidget *board = window->board();
    connect(board, &BoardWidget::boardPressed, this, [this, ifActive](QPointF p, Qt::MouseButton button) {
        if (ifActive())
            onBoardMouseDown(p, button);
    });
    connect(board, &BoardWidget::boardMoved, this, [this, ifActive](QPointF p) {
        if (ifActive())
            onBoardMouseMove(p);
    });
    connect(board, &BoardWidget::boardReleased, this, [this, ifActive](QPointF p, Qt::MouseButton) {
        if (ifActive())
            onBoardMouseUp(p);
    });
    connect(window->scene(), &BoardScene::imageClicked, this, [this, ifActive](gvl::ImageKind kind, int index) {
        if (ifActive())
            onImageClicked(kind, index);
    });
    connect(window->scene(), &BoardScene::errorMessage, this, [this](const QString &title, const QString &text) {
        window_.dialogs().message(text, title, MessageButtons::Ok, MessageIcon::Error);
    });
    // A pin hole under a part image is the board's while a placing tool is in hand.
    window->scene()->pinHoleOpen = [this, window](QPointF p) {
        return window == activeWindow() && !window_.testRunning() && !window_.whatsThisMode() &&
               pinHoleOpenToTool(window->circuit(), editor().state, p.x(), p.y());
    };
    // Escape that no part of the window used leaves the tool.
    window->installEventFilter(this);
    attachKeyboard(window);
    for (PickerPanel *picker : {window->menuchips(), window->menuliaison()})
        connect(picker, &PickerPanel::toolChosen, this, [this, ifActive](int code) {
            if (ifActive())
                onPickerButton(code);
        });
}

void EditingController::onActivated(int circuitIndex)
{
    CircuitWindow *window = window_.circuitWindow(circuitIndex);
    attach(window);
    // The window's frame may hold the keyboard focus: Escape is heard there too.
    if (window && window->parentWidget())
        window->parentWidget()->installEventFilter(this);
    // The main window has dropped the tool; the one-action record goes, the
    // circuit's history stays.
    clearUndoRecord(editor().undo);
    if (window) {
        window->scene()->ligne()->setVisible(false);
        // The board takes the keyboard: its cursor is at hand at once.
        window->board()->setFocus(Qt::OtherFocusReason);
        // A description of the hole under the cursor of the circuit left
        // behind speaks of this one's hole instead.
        if (!cursorStatus_.isEmpty() && window_.status() == cursorStatus_)
            reportCursor(window);
    }
    refreshHistoryCommands();
}

void EditingController::onToolCancelled()
{
    // The main window has dropped the tool; its traces on the board go too.
    if (CircuitWindow *w = activeWindow()) {
        w->hidePickers();
        w->scene()->ligne()->setVisible(false);
        w->helpContext = 0;
    }
}

// ---------------------------------------------------------------- commands shown

void EditingController::setUndoEnabled(bool)
{
    // What can be undone is the circuit's history's to say, whatever the tool.
    refreshHistoryCommands();
}

void EditingController::setEraseEnabled(bool on)
{
    window_.item(QStringLiteral("Effac"))->setEnabled(on);
    window_.item(QStringLiteral("Toolbar2:18"))->setEnabled(on);
}

void EditingController::pressButton(int index, bool pressed)
{
    if (QAction *a = window_.item(QStringLiteral("Toolbar2:%1").arg(index)))
        a->setChecked(pressed);
}

void EditingController::releaseButtons()
{
    for (int i = 1; i <= 18; ++i)
        pressButton(i, false);
}

void EditingController::setStatus(const QString &text) { window_.setStatus(text); }

void EditingController::showLimitReached(int kind)
{
    window_.dialogs().message(QString::fromStdString(limitReachedMessage(static_cast<Kind>(kind))), kErrorTitle,
                              MessageButtons::Ok, MessageIcon::Error);
}

void EditingController::helpFor(int context)
{
    if (showHelpTopic)
        showHelpTopic(context);
}

bool EditingController::refusedForTruthTable(CircuitWindow *window)
{
    if (!window_.hasTruthTable(window->windowCircuit()))
        return false;
    const QString text = QStringLiteral(" Avant toute modification de ") +
                         QString::fromStdString(window->circuit().circuitPath) + QStringLiteral(",") +
                         QStringLiteral("\n\n") + QStringLiteral(" veuillez fermer sa table de vérité !");
    window_.dialogs().message(text, kTitle, MessageButtons::Ok, MessageIcon::Warning);
    return true;
}

// ---------------------------------------------------------------- pointers

void EditingController::showPlacingPointerOnParts()
{
    if (CircuitWindow *w = activeWindow())
        for (PictureItem *item : w->scene()->partImages())
            item->setCursor(pointer(2));
}

void EditingController::showEraserPointerOnParts(CircuitWindow *window)
{
    for (PictureItem *item : window->scene()->partImages())
        item->setCursor(pointer(4));
}

}  // namespace gvl::gui
