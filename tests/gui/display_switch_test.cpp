// The start on a screen larger than 800 x 600: the display is switched, and
// the main window and the splash take the new mode's size and centre at once,
// although the screen's own geometry follows only later.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "fakes.h"

using namespace gvl::gui;

class DisplaySwitchTest : public QObject {
    Q_OBJECT
private slots:
    void theWindowAndTheSplashAreSizedFromTheNewMode()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
        ScriptedDialogs dialogs;
        FakeDisplayMode display(QSize(1024, 768));
        FakeTaskbar taskbar;
        MainWindow window(dialogs, display, taskbar);
        window.start();
        QCOMPARE(display.switches.size(), 1u);
        // The window and its frame lie on the 800 x 600 screen, title bar included.
        QCOMPARE(window.frameGeometry(), QRect(0, 0, 800, 600));
        QVERIFY(window.geometry().top() >= 0);
        QWidget *splash = window.findChild<QWidget *>(QStringLiteral("frmSplash"));
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->geometry().center(), QRect(0, 0, 800, 600).center());
    }

    void aModeThatCouldNotBeSetLeavesTheScreenSize()
    {
        struct RefusingDisplay : FakeDisplayMode {
            using FakeDisplayMode::FakeDisplayMode;
            bool switchTo(int w, int h) override
            {
                switches.emplace_back(w, h);
                return false;
            }
        };
        ScriptedDialogs dialogs;
        RefusingDisplay display(QSize(1024, 768));
        FakeTaskbar taskbar;
        MainWindow window(dialogs, display, taskbar);
        window.start();
        QVERIFY(window.displayModeChanged());
        QCOMPARE(window.frameGeometry(), QRect(0, 0, 1024, 768));
        QWidget *splash = window.findChild<QWidget *>(QStringLiteral("frmSplash"));
        QCOMPARE(splash->geometry().center(), QRect(0, 0, 1024, 768).center());
    }
};

// The tests run on an off-screen display of 1024 x 768 pixels.
int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("ecran.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"screens": [{"name": "ecran", "x": 0, "y": 0, "width": 1024, "height": 768,
                "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    DisplaySwitchTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "display_switch_test.moc"
