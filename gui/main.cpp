#include <QApplication>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/platform/display_mode.h"
#include "app/platform/taskbar.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GRAVELUNE"));
#ifdef GRAVELUNE_HAVE_RESOURCES
    Q_INIT_RESOURCE(gravelune);
#endif

    gvl::gui::QtDialogs dialogs;
    gvl::gui::SystemDisplayMode displayMode;
    gvl::gui::SystemTaskbar taskbar;
    gvl::gui::MainWindow window(dialogs, displayMode, taskbar);
    dialogs.setParent(&window);
    window.start();
    return app.exec();
}
