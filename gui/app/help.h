#pragma once

namespace gvl::gui {

class MainWindow;

// Connects the help commands: "Sommaire de l'aide de GRAVELUNE", "Qu'est ce
// que c'est ?" and the F1 key.
void installHelp(MainWindow &window);

}  // namespace gvl::gui
