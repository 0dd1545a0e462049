#include "app/commands.h"

#include "app/main_window.h"

namespace gvl::gui {

void installCommands(MainWindow &window)
{
    (void)window;
}

}  // namespace gvl::gui
