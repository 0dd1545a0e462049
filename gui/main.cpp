#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/platform/display_mode.h"
#include "app/platform/taskbar.h"
#include "board/circuit.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GRAVELUNE"));

    // The program speaks French, its standard dialogs too.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslations);

    gvl::gui::QtDialogs dialogs;
    gvl::gui::SystemDisplayMode displayMode;
    gvl::gui::SystemTaskbar taskbar;
    gvl::gui::MainWindow window(dialogs, displayMode, taskbar);
    dialogs.setParent(&window);
    // File dialogs open in the current circuit's folder.
    dialogs.setCircuitPathSource([&window]() -> QString {
        const gvl::Circuit *circuit = window.workspace().active();
        return circuit && circuit->hasFileName ? QString::fromStdString(circuit->circuitPath) : QString();
    });
    window.start();
    // Circuit files named on the command line (a double-click in a file manager).
    QStringList files;
    for (const QString &arg : QApplication::arguments().mid(1))
        files << QFileInfo(arg).absoluteFilePath();
    window.openAfterStart(files);
    return app.exec();
}
