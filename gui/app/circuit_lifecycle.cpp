// The life of a circuit window: a new circuit, activation, the save prompts
// and closing.

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/input_count.h"

namespace gvl::gui {

namespace {
const QString kTitle = QStringLiteral("GRAVELUNE");
const QString kSaveQuestion = QStringLiteral("Enregistrer les modifications ?");
}  // namespace

CircuitWindow *MainWindow::activeCircuitWindow() const
{
    // Looks the window up by the active circuit's index, giving nullptr if no window shows it.
    return circuitWindow(workspace_.activeCircuit);
}

CircuitWindow *MainWindow::circuitWindow(int circuitIndex) const
{
    // Searches in creation order and returns the first window whose windowCircuit matches.
    for (CircuitWindow *w : circuitWindows())
        if (w->windowCircuit() == circuitIndex)
            return w;
    return nullptr;
}

QList<CircuitWindow *> MainWindow::circuitWindows() const
{
    QList<CircuitWindow *> out;
    // Only subwindows whose widget is a CircuitWindow are kept, in creation order.
    for (QMdiSubWindow *sub : mdi_->subWindowList(QMdiArea::CreationOrder))
        if (auto *w = qobject_cast<CircuitWindow *>(sub->widget()))
            out << w;
    return out;
}

void MainWindow::newCircuit()
{
    int inputs = 0;
    // Asks until readInputCount gives a positive count. An answer with no refusal text, such as an
    // empty or cancelled box, stops without creating anything; a refused answer beeps and asks
    // again.
    for (;;) {
        const gvl::InputCountAnswer answer = gvl::readInputCount(
            dialogs_.inputBox(QString::fromUtf8(gvl::kInputCountPrompt), kTitle, QStringLiteral("1")).toStdString());
        if (answer.count > 0) {
            inputs = answer.count;
            break;
        }
        if (answer.refusal.empty())
            return;  // emptied or cancelled: nothing is created
        dialogs_.beep();
    }

    // createCircuit returns 0 when no circuit can be made, and the counters are raised only after
    // it succeeds.
    const int index = workspace_.createCircuit();
    if (index == 0)
        return;
    ++circuitCounter_;
    ++childWindowCount_;
    workspace_.activeCircuit = index;
    Circuit &circuit = *workspace_.circuit(index);
    circuit.setInputs(inputs);

    // The new circuit is named from the running counter: the third circuit made gets Circuit3.
    currentPath_ = QStringLiteral("Circuit%1").arg(circuitCounter_);
    circuit.circuitPath = currentPath_.toStdString();
    CircuitWindow *window = openCircuitWindow(index);

    // The board is hidden while the input switches are drawn and the input holes are marked, then
    // shown again once the items ES and Toolbar1:14 are checked.
    window->board()->setVisible(false);
    window->drawInputSwitches();
    window->setSwitchesForEditing();
    circuit.markInputHoles();
    item(QStringLiteral("ES"))->setChecked(true);
    item(QStringLiteral("Toolbar1:14"))->setChecked(true);
    window->board()->setVisible(true);
    showEditCommands();
}

CircuitWindow *MainWindow::openCircuitWindow(int circuitIndex)
{
    Circuit &circuit = *workspace_.circuit(circuitIndex);
    auto *window = new CircuitWindow(circuit);
    // On a screen larger than the board, the board fills its window.
    if (screenSizePx_.width() > window->width() && screenSizePx_.height() > window->height())
        window->board()->setFitToWindow(true);
    // closeGuard lets onCircuitClosing refuse a close, since returning false keeps the window. The
    // destroyed signal then tells the workspace the circuit is gone, except while closingAll_ is
    // set.
    window->closeGuard = [this, window] { return onCircuitClosing(window); };
    connect(window, &QObject::destroyed, this, [this, circuitIndex] {
        if (!closingAll_)
            onCircuitClosed(circuitIndex);
    });

    // WA_DeleteOnClose deletes the subwindow, and with it the CircuitWindow, once it is closed,
    // which fires the destroyed handler above.
    auto *sub = new QMdiSubWindow;
    sub->setWidget(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    // No control box of its own: a circuit closes through "Fermer" or a quit,
    // never through the child window's own close key.
    sub->setSystemMenu(nullptr);
    sub->setWindowTitle(QString::fromStdString(circuit.circuitPath));
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    // Only the current subwindow's caption is copied into the main window's title.
    connect(sub, &QWidget::windowTitleChanged, this, [this, sub](const QString &caption) {
        if (mdi_->currentSubWindow() == sub)
            setWindowTitle(QStringLiteral("GRAVELUNE - [%1]").arg(caption));
    });
    mdi_->addSubWindow(sub);
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
    // onCircuitActivated runs here only if the workspace's active circuit or the MDI area's active
    // subwindow is still another one, so the new window ends up set up as active either way.
    if (workspace_.activeCircuit != circuitIndex || mdi_->activeSubWindow() != sub)
        onCircuitActivated(window);
    setWindowTitle(QStringLiteral("GRAVELUNE - [%1]").arg(sub->windowTitle()));
    return window;
}

void MainWindow::onCircuitActivated(CircuitWindow *window)
{
    // Activation drops any chosen tool and erase mode and disables the undo items, so nothing
    // carries over from the previously active circuit.
    editor_.state.currentTool = gvl::kToolNone;
    editor_.state.eraseMode = false;
    workspace_.activeCircuit = window->windowCircuit();
    window->setCursor(Qt::ArrowCursor);
    Circuit &circuit = window->circuit();

    item(QStringLiteral("Annulation"))->setEnabled(false);
    item(QStringLiteral("Toolbar1:11"))->setEnabled(false);
    releaseToolBoxButtons();
    const bool parts = circuit.boardHasParts();
    item(QStringLiteral("Toolbar2:18"))->setEnabled(parts);
    item(QStringLiteral("Effac"))->setEnabled(parts);
    // The truth-table commands are enabled only while hasTruthTable is false for this circuit.
    const bool noTruthTable = !hasTruthTable(window->windowCircuit());
    item(QStringLiteral("Toolbar1:13"))->setEnabled(noTruthTable);
    item(QStringLiteral("tableV"))->setEnabled(noTruthTable);

    mainToolbar()->setVisible(true);
    toolBox()->setVisible(true);
    item(QStringLiteral("mnuViewToolbar"))->setChecked(true);
    item(QStringLiteral("Bout"))->setChecked(true);
    item(QStringLiteral("Toolbar1:10"))->setEnabled(true);

    window->board()->placeAt(0, -300);
    // After a switch through the window menu or a close request, names are asked for once; both
    // flags are cleared so the next activation does not repeat it.
    if (windowMenuUsed_ || closeRequested_) {
        windowMenuUsed_ = false;
        closeRequested_ = false;
        emit namesShowRequested(window->windowCircuit());
    }
    emit circuitActivated(window->windowCircuit());
}

bool MainWindow::onCircuitClosing(CircuitWindow *window)
{
    const int index = window->windowCircuit();
    workspace_.activeCircuit = index;
    Circuit &circuit = window->circuit();

    // Only a modified circuit prompts. Cancel is offered only when a quit or closeActiveCircuit
    // started the close; otherwise the answer is Yes or No.
    if (circuit.modified) {
        const bool canCancel = quitRequested_ || closeRequested_;
        const QString title = QStringLiteral("GRAVELUNE - [%1]").arg(QString::fromStdString(circuit.circuitPath));
        const Answer answer = dialogs_.message(kSaveQuestion, title,
                                               canCancel ? MessageButtons::YesNoCancel : MessageButtons::YesNo,
                                               MessageIcon::Question);
        // A cancelled or failed save keeps the window open, like Cancel.
        const bool keepOpen = answer == Answer::Cancel || (answer == Answer::Yes && !saveForPrompt(index));
        // Keeping the window open sets saveCancelled_, clears the quit and close requests, and
        // activates the window again.
        if (keepOpen) {
            saveCancelled_ = true;
            quitRequested_ = false;
            closeRequested_ = false;
            onCircuitActivated(window);
            return false;
        }
    }

    // From here on the close goes ahead: the path is cleared, circuitClosing is emitted, and when
    // the last window closes the main window goes back to its plain title and its start commands.
    circuit.circuitPath.clear();
    showEditCommands();
    emit circuitClosing(index);
    --childWindowCount_;
    if (childWindowCount_ == 0) {
        setWindowTitle(QStringLiteral("GRAVELUNE"));
        showStartCommands();
        setStatus(QString());
    }
    return true;
}

void MainWindow::onCircuitClosed(int circuitIndex)
{
    workspace_.closeCircuit(circuitIndex);
    // If closing left no active circuit, the first remaining circuit window in creation order
    // becomes active.
    if (workspace_.activeCircuit == 0)
        if (CircuitWindow *w = circuitWindows().value(0))
            workspace_.activeCircuit = w->windowCircuit();
}

void MainWindow::closeActiveCircuit()
{
    // Any running test is ended first; closeRequested_ then makes onCircuitClosing offer Cancel.
    emit endTestRequested();
    closeRequested_ = true;
    if (QMdiSubWindow *sub = currentChild())
        sub->close();
}

// Returns false when there is no active circuit or the user cancels, and sets saveCancelled_ only
// on a cancel. Yes returns true even when the save fails.
bool MainWindow::askToSave()
{
    saveCancelled_ = false;
    Circuit *circuit = workspace_.active();
    if (!circuit)
        return false;
    const QString title = QStringLiteral("GRAVELUNE - [%1]").arg(QString::fromStdString(circuit->circuitPath));
    const Answer answer = dialogs_.message(kSaveQuestion, title, MessageButtons::YesNoCancel, MessageIcon::Question);
    if (answer == Answer::Cancel) {
        saveCancelled_ = true;
        return false;
    }
    if (answer == Answer::Yes)
        saveForPrompt(workspace_.activeCircuit);
    return true;
}

bool MainWindow::saveForPrompt(int circuitIndex)
{
    // With no saveStep_ set, the save counts as failed.
    return saveStep_ && saveStep_(circuitIndex);
}

}  // namespace gvl::gui
