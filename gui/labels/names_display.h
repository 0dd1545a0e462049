#pragma once
// Showing and hiding every name label and marker of a board at once: the
// input and output names, the output markers, the display names with their
// markers, and the display frames (numbered frames while the names show,
// the plain frame while they are hidden). The view command "Entrées /
// Sorties" (F8) and the main-toolbar button "AffichES" follow the state.

namespace gvl::gui {

class CircuitWindow;
class MainWindow;

void showNames(MainWindow &window, CircuitWindow &circuitWindow);
void hideNames(MainWindow &window, CircuitWindow &circuitWindow);

// Checks "ES" and puts the toolbar button "AffichES" on, or the reverse.
void showNamesState(MainWindow &window, bool shown);

}  // namespace gvl::gui
