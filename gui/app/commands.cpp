#include "app/commands.h"

#include "app/main_window.h"
#include "files/file_commands.h"

namespace gvl::gui {

void installCommands(MainWindow &window)
{
    new FileCommands(window);  // "Ouvrir", "Enregistrer", "Enregistrer sous..." and the save step
}

}  // namespace gvl::gui
