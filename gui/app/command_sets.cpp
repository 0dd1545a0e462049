// The three command sets of the main window (no circuit open, editing, test):
// which command is shown, enabled and checked is the core's
// (core/editing/command_states.h); here each menu, menu item and toolbar
// button is mapped onto its command and takes the aspects it has.

#include <QDockWidget>
#include <QToolBar>

#include "app/main_window.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/command_states.h"

namespace gvl::gui {

namespace {

using gvl::Command;

// What an item takes of its command's state.
enum Aspect { Visible = 1, Enabled = 2, Checked = 4 };

struct CommandItem {
    std::initializer_list<const char *> items;
    Command command;
    int aspects;
};

// Menus and menu items by name; main-toolbar buttons as "Toolbar1:<index>",
// tool-box buttons as "Toolbar2:<index>", the tool box itself as "Boutils".
// A menu item follows its menu's visibility, so most take the enabled state
// alone; a toolbar button is shown or hidden by itself.
const CommandItem kCommandItems[] = {
    {{"mnuFile"}, Command::FileMenu, Visible},
    {{"mnuEdit"}, Command::EditMenu, Visible},
    {{"mnuView"}, Command::ViewMenu, Visible},
    {{"Exécution"}, Command::TestMenu, Visible},
    {{"mnuWindow"}, Command::WindowMenu, Visible},
    {{"mnuHelp"}, Command::HelpMenu, Visible},
    {{"Nouveau", "Ouvrir", "Toolbar1:1", "Toolbar1:2"}, Command::New, Visible},
    {{"Fermer", "mnuFileBar1"}, Command::Close, Visible},
    {{"Enregistre", "Enregistresous", "Toolbar1:3"}, Command::Save, Visible},
    {{"CreerExercice"}, Command::CreateExercise, Visible},
    {{"Config", "mnuFilePrint", "Toolbar1:5"}, Command::Print, Visible},
    {{"Quitte", "Toolbar1:19"}, Command::Quit, Visible},
    {{"Exec"}, Command::Run, Enabled},
    {{"Toolbar1:7"}, Command::Run, Visible | Enabled},
    {{"Fin"}, Command::End, Enabled},
    {{"Toolbar1:8"}, Command::End, Visible | Enabled},
    {{"Annulation"}, Command::Undo, Enabled},
    {{"Toolbar1:11"}, Command::Undo, Visible | Enabled},
    {{"mnuTools"}, Command::ToolsMenu, Visible},
    {{"tableV", "mnuaffichbar1", "Toolbar1:13"}, Command::TruthTable, Visible},
    {{"Bout"}, Command::ToolBox, Visible | Checked},
    {{"Toolbar1:10"}, Command::ToolBox, Visible | Enabled},
    {{"Boutils"}, Command::ToolBox, Visible},
    {{"Oscillowiew", "mnuaffichbar3"}, Command::Probe, Visible},
    {{"Toolbar1:17"}, Command::Probe, Visible | Checked},
    {{"Toolbar1:14"}, Command::Names, Visible},
    {{"Toolbar1:15"}, Command::Title, Visible},
    {{"Effac", "Toolbar2:18"}, Command::Erase, Enabled},
    {{"mnuTestBar1", "PasAPas"}, Command::StepMode, Visible},
    {{"EtapeSuivante", "JusquaLaFin", "Chronogramme"}, Command::NextStep, Visible},
};

}  // namespace

gvl::CommandContext MainWindow::commandContext() const
{
    CircuitWindow *w = childWindowCount_ > 0 ? activeCircuitWindow() : nullptr;
    if (!w)
        return {};
    gvl::CommandContext c = gvl::circuitCommandContext(
        testRunning() ? gvl::CommandPhase::Testing : gvl::CommandPhase::Editing, w->circuit(), editor_);
    c.truthTableOpen = hasTruthTable(w->windowCircuit());
    return c;
}

static void applySet(MainWindow &w, gvl::CommandContext context)
{
    // The probe starts each test off; its button is checked when it is shown.
    context.probeShown = false;
    for (const CommandItem &row : kCommandItems) {
        const gvl::CommandState state = gvl::commandState(row.command, context);
        for (const char *name : row.items) {
            const QString n = QString::fromUtf8(name);
            if (n == QLatin1String("Boutils")) {
                w.toolBox()->setVisible(state.visible);
                continue;
            }
            QAction *a = w.item(n);
            if (!a)
                continue;
            if (row.aspects & Visible)
                a->setVisible(state.visible);
            if (row.aspects & Enabled)
                a->setEnabled(state.enabled);
            if (row.aspects & Checked)
                a->setChecked(state.checked);
        }
    }
    // The separator before the print items stays hidden in every set.
    if (QAction *bar = w.item(QStringLiteral("mnuFileBar2")))
        bar->setVisible(false);
}

void MainWindow::showStartCommands()
{
    gvl::CommandContext context;
    context.phase = gvl::CommandPhase::NoCircuit;
    applySet(*this, context);
}

void MainWindow::showEditCommands()
{
    gvl::CommandContext context = commandContext();
    context.phase = gvl::CommandPhase::Editing;
    applySet(*this, context);
    emit historyChanged();  // undo and redo say what they will undo and redo
}

void MainWindow::showTestCommands()
{
    gvl::CommandContext context = commandContext();
    context.phase = gvl::CommandPhase::Testing;
    applySet(*this, context);
}

}  // namespace gvl::gui
