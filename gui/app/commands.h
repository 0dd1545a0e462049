#pragma once

namespace gvl::gui {

class MainWindow;

// Creates the code of every subsystem's commands and connects it to the main
// window: editing, test mode, files, truth tables.
void installCommands(MainWindow &window);

}  // namespace gvl::gui
