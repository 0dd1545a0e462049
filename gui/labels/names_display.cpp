/*
 * Shows or hides every name label of one board at once; showNames and hideNames both go through
 * setNames, which updates the menu check, the toolbar button, the scene's labels and the display
 * frames in one call, so they stay in step.
 */
#include "labels/names_display.h"

#include <QAction>

#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit_window.h"
#include "editing/display_parts.h"

namespace gvl::gui {

namespace {
void setNames(MainWindow &window, CircuitWindow &circuitWindow, bool shown)
{
    showNamesState(window, shown);
    circuitWindow.scene()->setNamesShown(shown);
    gvl::showDisplayFrames(circuitWindow.circuit(), shown);
}
}  // namespace

void showNamesState(MainWindow &window, bool shown)
{
    window.item(QStringLiteral("ES"))->setChecked(shown);
    window.item(QStringLiteral("Toolbar1:14"))->setChecked(shown);
}

void showNames(MainWindow &window, CircuitWindow &circuitWindow) { setNames(window, circuitWindow, true); }
void hideNames(MainWindow &window, CircuitWindow &circuitWindow) { setNames(window, circuitWindow, false); }

}  // namespace gvl::gui
