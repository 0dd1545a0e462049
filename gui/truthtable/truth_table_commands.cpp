/*
 * Opens and keeps track of the truth-table windows, at most one per circuit, in windows_, keyed by
 * circuit index. The constructor connects the "tableV" menu item, the "TV" toolbar key, sub-window
 * activation, circuit activation and circuit closing to handlers. It also gives the main window a
 * lookup that tells whether a circuit has a table window. openTruthTable saves, checks, builds the
 * window on a fresh engine, shows it maximised in an MDI sub-window and switches some main-window
 * commands off. onTableClosed, reached through the window's closed signal, removes the entry and
 * brings the main menus back.
 */
#include "truthtable/truth_table_commands.h"

#include <QAction>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <optional>

#include <memory>
#include <utility>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "board/circuit.h"
#include "editing/undo.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/output_discovery.h"
#include "truthtable/table_menu.h"
#include "truthtable/truth_table_window.h"

namespace gvl::gui {

TruthTableCommands::TruthTableCommands(MainWindow &window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("TruthTableCommands"));
    // Answers true only while windows_ holds a live window for that index; the values are
    // QPointers, so a deleted window reads as null.
    window.setTruthTableLookup([this](int circuitIndex) { return truthTableWindow(circuitIndex) != nullptr; });
    connect(window.item(QStringLiteral("tableV")), &QAction::triggered, this, &TruthTableCommands::openTruthTable);
    connect(&window, &MainWindow::toolbarCommand, this, [this](const QString &key) {
        if (key == QLatin1String("TV"))
            openTruthTable();
    });
    connect(window.mdiArea(), &QMdiArea::subWindowActivated, this, &TruthTableCommands::onSubWindowActivated);
    connect(&window, &MainWindow::circuitActivated, this, &TruthTableCommands::onCircuitActivated);
    connect(&window, &MainWindow::circuitClosing, this, &TruthTableCommands::onCircuitClosing);
}

TruthTableWindow *TruthTableCommands::truthTableWindow(int circuitIndex) const
{
    // For an index not in the hash, value() returns a default, null QPointer without inserting an
    // entry, so an unknown circuit yields nullptr.
    return windows_.value(circuitIndex).data();
}

void TruthTableCommands::openTruthTable()
{
    gvl::Circuit *circuit = window_.workspace().active();
    // No active circuit, or a circuit already showing its table: nothing happens, so a second
    // window for one circuit is never opened.
    if (!circuit || truthTableWindow(circuit->index()))
        return;
    // A modified circuit goes through the save prompt first; when askToSave returns false the
    // opening is dropped.
    if (circuit->modified && !window_.askToSave())
        return;

    // The table computes on an engine of its own: a test running in another
    // circuit window keeps its levels and sources.
    auto engine = std::make_unique<gvl::Engine>();
    const gvl::CheckResult checks = gvl::runChecks(*circuit, *engine);
    // Every check message is shown as an error box before the result is judged; only
    // checks.failed() stops the opening.
    for (const std::string &message : checks.messages)
        window_.dialogs().message(QString::fromStdString(message), QString::fromUtf8(gvl::kErrorTitle),
                                  MessageButtons::Ok, MessageIcon::Error);
    if (checks.failed())
        return;

    // The wait cursor lives in an optional so that it can end once the sub-window is shown, before
    // the commands are disabled.
    std::optional<WaitCursor> hourglass(std::in_place);
    window_.childWindowOpened();
    auto *tv = new TruthTableWindow(window_, *circuit, std::move(engine));
    circuit->circuitFileName = gvl::circuitFileNameOf(circuit->circuitPath);
    // The key is the index that the window's closed signal later gives back to onTableClosed.
    windows_.insert(circuit->index(), tv);
    connect(tv, &TruthTableWindow::closed, this, &TruthTableCommands::onTableClosed);

    auto *sub = new QMdiSubWindow;
    sub->setWidget(tv);
    // Closing the frame deletes it together with the table window; the QPointer in windows_ then
    // reads null.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The table window can be made smaller and larger again; it opens maximised.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    sub->setWindowTitle(QString::fromStdString(gvl::truthTableCaption(circuit->circuitFileName)));
    sub->setOption(QMdiSubWindow::RubberBandResize, false);
    window_.mdiArea()->addSubWindow(sub);
    sub->showMaximized();
    window_.mdiArea()->setActiveSubWindow(sub);
    hourglass.reset();

    // While the table is open, these main-window items and undo are switched off.
    for (const char *name : {"Toolbar1:13", "Toolbar1:11", "tableV", "Annulation"})
        window_.item(QString::fromUtf8(name))->setEnabled(false);
    gvl::disableUndo(window_.editor().undo);
}

void TruthTableCommands::onSubWindowActivated(QMdiSubWindow *sub)
{
    // Only sub-windows holding a TruthTableWindow matter here; a null sub (no active window) or a
    // circuit window is ignored.
    auto *tv = sub ? qobject_cast<TruthTableWindow *>(sub->widget()) : nullptr;
    if (!tv)
        return;
    // The window's own menus serve it: the main menus, toolbar and tool box step aside.
    window_.menuBar()->hide();
    window_.mainToolbar()->hide();
    window_.toolBox()->hide();
    // The table's circuit becomes the workspace's active circuit, so that commands on the active
    // circuit address it.
    window_.workspace().activeCircuit = tv->tableCircuit();
    tv->activated();
}

// Leaving for a circuit window brings back only the menu bar; the toolbar and tool box are shown
// again by onTableClosed.
void TruthTableCommands::onCircuitActivated() { window_.menuBar()->show(); }

void TruthTableCommands::onTableClosed(int circuitIndex)
{
    // The entry is removed by index even though the QPointer would already read null after
    // deletion.
    windows_.remove(circuitIndex);
    window_.childWindowClosed();
    window_.menuBar()->show();
    window_.mainToolbar()->show();
    window_.toolBox()->show();
    window_.item(QStringLiteral("Bout"))->setChecked(true);
    window_.item(QStringLiteral("Toolbar1:10"))->setEnabled(false);
    // With no child windows left, the start commands return and the status line is emptied.
    if (window_.childWindowCount() == 0) {
        window_.showStartCommands();
        window_.setStatus(QString());
    }
}

void TruthTableCommands::onCircuitClosing(int circuitIndex)
{
    // The MDI frame is closed when there is one, so that it goes too; a window without such a
    // parent is closed directly.
    if (TruthTableWindow *tv = truthTableWindow(circuitIndex)) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(tv->parentWidget()))
            sub->close();
        else
            tv->close();
    }
}

}  // namespace gvl::gui
