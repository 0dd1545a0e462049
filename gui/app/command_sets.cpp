// The three command sets of the main window (no circuit open, editing, test)
// as one table, and the per-command switches between them.

#include <QDockWidget>
#include <QToolBar>

#include "app/main_window.h"
#include "board/circuit.h"
#include "board/circuit_window.h"

namespace gvl::gui {

namespace {

// What a set does to an item; Keep leaves it as it is.
enum Op { Keep, Show, Hide, Enable, Disable, ShowEnable, ShowDisable, ShowCheck, ShowMixedOff, EnableWhenParts };

struct SetRow {
    std::initializer_list<const char *> items;
    Op start, edit, test;
};

// Menus and menu items by name; main-toolbar buttons as "Toolbar1:<index>".
const SetRow kCommandSets[] = {
    {{"mnuFile"}, Show, Show, Show},
    {{"mnuEdit"}, Hide, Show, Hide},
    {{"mnuView"}, Hide, Show, Show},
    {{"Exécution"}, Hide, Show, Show},
    {{"mnuWindow"}, Hide, Show, Hide},
    {{"mnuHelp"}, Show, Show, Show},
    {{"Nouveau", "Ouvrir"}, Show, Show, Hide},
    {{"Fermer"}, Hide, Show, Keep},
    {{"mnuFileBar1"}, Hide, Show, Keep},
    {{"Enregistre", "Enregistresous"}, Hide, Show, Hide},
    {{"CreerExercice"}, Hide, Show, Hide},
    {{"mnuFileBar2"}, Hide, Hide, Keep},
    {{"Config", "mnuFilePrint"}, Hide, Hide, Show},
    {{"Quitte"}, Show, Show, Show},
    {{"Exec"}, Keep, Enable, Disable},
    {{"Fin"}, Keep, Disable, Enable},
    {{"Annulation"}, Keep, Disable, Keep},
    {{"mnuTools"}, Hide, Show, Hide},
    {{"tableV", "mnuaffichbar1"}, Keep, Show, Hide},
    {{"Bout"}, Keep, ShowCheck, Hide},
    {{"Oscillowiew", "mnuaffichbar3"}, Hide, Hide, Show},
    {{"Boutils"}, Hide, Show, Hide},
    {{"Toolbar1:1", "Toolbar1:2"}, Show, Show, Hide},
    {{"Toolbar1:3"}, Hide, Show, Hide},
    {{"Toolbar1:5"}, Hide, Hide, Show},
    {{"Toolbar1:7"}, Hide, ShowEnable, Disable},
    {{"Toolbar1:8"}, Hide, ShowDisable, Enable},
    {{"Toolbar1:10"}, Hide, ShowDisable, Hide},
    {{"Toolbar1:11"}, Hide, ShowDisable, Hide},
    {{"Toolbar1:13"}, Hide, Show, Hide},
    {{"Toolbar1:14", "Toolbar1:15"}, Hide, Show, Show},
    {{"Toolbar1:17"}, Hide, Hide, ShowMixedOff},
    {{"Toolbar1:19"}, Show, Show, Show},
    {{"Effac", "Toolbar2:18"}, Keep, EnableWhenParts, Keep},
    {{"mnuTestBar1", "PasAPas"}, Keep, Show, Show},
    {{"EtapeSuivante", "JusquaLaFin", "Chronogramme"}, Keep, Hide, Show},
};

}  // namespace

static void applySet(MainWindow &w, int column, bool boardHasParts)
{
    for (const SetRow &row : kCommandSets) {
        const Op op = column == 0 ? row.start : column == 1 ? row.edit : row.test;
        if (op == Keep)
            continue;
        for (const char *name : row.items) {
            const QString n = QString::fromUtf8(name);
            if (n == QLatin1String("Boutils")) {
                w.toolBox()->setVisible(op == Show);
                continue;
            }
            QAction *a = w.item(n);
            if (!a)
                continue;
            switch (op) {
            case Show: a->setVisible(true); break;
            case Hide: a->setVisible(false); break;
            case Enable: a->setEnabled(true); break;
            case Disable: a->setEnabled(false); break;
            case ShowEnable: a->setVisible(true); a->setEnabled(true); break;
            case ShowDisable: a->setVisible(true); a->setEnabled(false); break;
            case ShowCheck: a->setVisible(true); a->setChecked(true); break;
            case ShowMixedOff: a->setVisible(true); a->setChecked(false); break;
            case EnableWhenParts: a->setEnabled(boardHasParts); break;
            case Keep: break;
            }
        }
    }
}

void MainWindow::showStartCommands()
{
    applySet(*this, 0, false);
}

void MainWindow::showEditCommands()
{
    CircuitWindow *w = activeCircuitWindow();
    applySet(*this, 1, w && w->circuit().boardHasParts());
    emit historyChanged();  // undo and redo follow the circuit's history
}

void MainWindow::showTestCommands()
{
    applySet(*this, 2, false);
}

}  // namespace gvl::gui
