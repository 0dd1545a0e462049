// The main window: start-up, command sets, new circuits, closing and quitting.

#include <QAction>
#include <QDockWidget>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "started_program.h"

using namespace gvl::gui;

namespace {
// The exact text the number-of-inputs box must show, compared whole against the first prompt, so
// any change to spacing or line breaks in the box fails the test.
const QString kPrompt =
    QStringLiteral("\rCombien d'entrées désirez-vous ?\r\r\r( Vous pouvez choisir entre 1 et 9 entrées ! ) ");

// Test helper built on StartedProgram, whose dialogs and window members every test below drives;
// the helpers only queue answers and read items by object name.
struct Program : StartedProgram {
    void newCircuit(const QString &inputs)
    {
        // The answer is queued before newCircuit runs, because the scripted dialogs reply to the
        // prompt from this queue; an empty string plays the part of a cancelled or empty box.
        dialogs.inputAnswers.push_back(inputs);
        window.newCircuit();
    }
    // Items are found by object name, with toolbar buttons named "Toolbar1:n"; a name that does
    // not exist makes item return something this code dereferences at once, so the lists below
    // must use real names.
    bool shown(const char *name) const { return window.item(QString::fromUtf8(name))->isVisible(); }
    bool enabled(const char *name) const { return window.item(QString::fromUtf8(name))->isEnabled(); }
    // Titles are read in creation order, so the list stays the same whichever window is active,
    // and closed windows simply drop out of it.
    QStringList openCaptions() const
    {
        QStringList out;
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList(QMdiArea::CreationOrder))
            out << s->windowTitle();
        return out;
    }
};
}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The start set before any circuit exists: the File and Help menus and only the toolbar
    // buttons that need no circuit are visible.
    void startShowsOnlyFileAndHelp()
    {
        Program p;
        for (const char *visible : {"mnuFile", "mnuHelp", "Nouveau", "Ouvrir", "Quitte", "Toolbar1:1", "Toolbar1:2",
                                    "Toolbar1:19", "Toolbar1:21"})
            QVERIFY2(p.shown(visible), visible);
        for (const char *hidden : {"mnuEdit", "mnuView", "Exécution", "mnuWindow", "Fermer", "Enregistre",
                                   "Enregistresous", "Config", "mnuFilePrint", "Toolbar1:3", "Toolbar1:5",
                                   "Toolbar1:7", "Toolbar1:8", "Toolbar1:10", "Toolbar1:11", "Toolbar1:13",
                                   "Toolbar1:14", "Toolbar1:15", "Toolbar1:17"})
            QVERIFY2(!p.shown(hidden), hidden);
        // The tool box belongs to the editing set, so it stays hidden until a circuit is open.
        QVERIFY(!p.window.toolBox()->isVisible());
        QCOMPARE(p.window.item("Nouveau")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(p.window.item("tableV")->shortcut(), QKeySequence(Qt::Key_F7));
        // The toolbar sleeps while the splash is shown.
        QVERIFY(!p.window.mainToolbar()->isEnabled());
    }

    // A switch to 800x600 is expected only when the width and the height both differ from it; a
    // screen that already matches on one side is left alone.
    void displayModeIsSwitchedOnlyWhenBothSidesDiffer_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("switched");
        QTest::newRow("1024x768") << QSize(1024, 768) << true;
        QTest::newRow("800x768") << QSize(800, 768) << false;
        QTest::newRow("1024x600") << QSize(1024, 600) << false;
        QTest::newRow("800x600") << QSize(800, 600) << false;
    }
    void displayModeIsSwitchedOnlyWhenBothSidesDiffer()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, switched);
        // The window is built here rather than through Program, so the fake display can report the
        // screen size taken from the row.
        ScriptedDialogs dialogs;
        FakeDisplayMode display(screen);
        FakeTaskbar taskbar;
        MainWindow window(dialogs, display, taskbar);
        window.start();
        // Starting always hides the taskbar once, whether or not the mode switches.
        QCOMPARE(taskbar.hidden, 1);
        if (switched) {
            QCOMPARE(display.switches.size(), 1u);
            QCOMPARE(display.switches[0], QSize(800, 600));
        } else {
            QVERIFY(display.switches.empty());
        }
        // Closing the main window by its close box gives the screen back.
        window.close();
        QCOMPARE(taskbar.shown, 1);
        if (switched) {
            QCOMPARE(display.switches.size(), 2u);
            // On closing, the switched screen gets back its first size, for example 1024x768.
            QCOMPARE(display.switches[1], screen);
        } else {
            QVERIFY(display.switches.empty());
        }
    }

    void inputCountBoxRefusesAnythingButOneToNine()
    {
        Program p;
        // "0" and "10" are out of range, " 5" has a leading space and "a" is not a number; each
        // beeps and asks again, so "9" is taken at the fifth prompt after four beeps.
        p.dialogs.inputAnswers = {"0", "10", " 5", "a", "9"};
        p.window.newCircuit();
        QCOMPARE(p.dialogs.beeps, 4);
        QCOMPARE(p.dialogs.prompts.size(), 5u);
        QCOMPARE(p.dialogs.prompts[0], kPrompt);
        QCOMPARE(p.dialogs.promptTitles[0], QStringLiteral("GRAVELUNE"));
        // The box starts filled with "1".
        QCOMPARE(p.dialogs.promptDefaults[0], QStringLiteral("1"));

        CircuitWindow *w = p.window.activeCircuitWindow();
        QVERIFY(w);
        QCOMPARE(w->circuit().inputCount, 9);
        for (int i = 1; i <= 9; ++i) {
            // Inputs sit on every third hole row: input 1 on row 1, input 2 on row 4, input 9 on
            // row 25.
            const int row = 3 * i - 2;
            QCOMPARE(w->circuit().inputPinGrid(0, row), 1);
            QCOMPARE(w->circuit().holeState(0, row), 1);
            PictureItem *sw = w->switchImage(i);
            QVERIFY(sw && sw->isVisible());
            // Switches are stacked 600 apart from y 1080, so switch 9 is at (350, 5880).
            QCOMPARE(sw->pos(), QPointF(350, 1080 + 600 * (i - 1)));
            // The switch's line ends on the centre of its hole.
            QCOMPARE(w->switchLine(i)->line().p2(), QPointF(1020, 1000 + 200 * row));
            QVERIFY(!w->switchButton(i)->isVisible());
        }
        // No tenth switch exists, because nine is the highest count the box accepts.
        QVERIFY(!w->switchImage(10));
    }

    // A cancelled box leaves every counter at zero, so the next circuit is still named Circuit1.
    void cancelOrEmptyCreatesNothing()
    {
        Program p;
        p.newCircuit(QString());
        QCOMPARE(p.window.childWindowCount(), 0);
        QCOMPARE(p.window.circuitCounter(), 0);
        QCOMPARE(p.window.workspace().lastCircuitIndex(), 0);
        QVERIFY(p.openCaptions().isEmpty());
    }

    void newCircuitShowsTheBoardAndTheEditingSet()
    {
        Program p;
        p.newCircuit("3");
        CircuitWindow *w = p.window.activeCircuitWindow();
        QVERIFY(w);
        QCOMPARE(w->scene()->boardPicture(), 13);
        // The board is drawn 300 higher while the main toolbar is shown; it goes back to 0 when
        // the toolbar is hidden in the last test.
        QCOMPARE(w->board()->topTwips(), -300);
        for (int i = 1; i <= 3; ++i) {
            auto *label = w->scene()->label(gvl::LabelKind::NomEnt, i);
            QVERIFY(label);
            // Input labels count from zero: input 1 is E0, input 3 is E2, at y 840, 1440 and 2040.
            QCOMPARE(label->text(), QStringLiteral("E%1").arg(i - 1));
            QCOMPARE(label->pos().y(), 840.0 + 600 * (i - 1));
            // Centred on x = 570.
            QVERIFY(qAbs(label->pos().x() + label->boundingRect().width() / 2 - 570) <= 1);
        }
        QVERIFY(!w->scene()->label(gvl::LabelKind::NomEnt, 4));

        for (const char *visible : {"mnuEdit", "mnuView", "Exécution", "mnuWindow", "Fermer", "mnuFileBar1",
                                    "Enregistre", "Enregistresous", "tableV", "Bout", "Toolbar1:3", "Toolbar1:7",
                                    "Toolbar1:8", "Toolbar1:10", "Toolbar1:11", "Toolbar1:13", "Toolbar1:14",
                                    "Toolbar1:15"})
            QVERIFY2(p.shown(visible), visible);
        for (const char *hidden : {"mnuFileBar2", "Config", "mnuFilePrint", "Oscillowiew", "Toolbar1:5", "Toolbar1:17"})
            QVERIFY2(!p.shown(hidden), hidden);
        QVERIFY(p.window.item("Bout")->isChecked());
        QVERIFY(p.window.toolBox()->isVisible());
        // Nothing is running and nothing has been done yet, so Fin, Annuler and clearing the board
        // have nothing to act on.
        QVERIFY(!p.enabled("Toolbar1:8"));   // "Fin"
        QVERIFY(!p.enabled("Toolbar1:11"));  // "Annuler"
        QVERIFY(!p.enabled("Effac"));        // empty board
        QCOMPARE(p.openCaptions(), QStringList{QStringLiteral("Circuit1")});
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Circuit1]"));
    }

    // The circuit's own frame has no system menu, and Ctrl+F4 and Ctrl+W close nothing: the window
    // stays and, though it was modified, no save question is asked.
    void aCircuitWindowHasNoCloseKeyOfItsOwn()
    {
        Program p;
        p.newCircuit("1");
        QMdiSubWindow *sub = p.window.mdiArea()->subWindowList().value(0);
        QVERIFY(sub);
        QVERIFY(!sub->systemMenu());
        p.window.workspace().active()->modified = true;
        QTest::keyClick(sub, Qt::Key_F4, Qt::ControlModifier);
        QTest::keyClick(sub, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(p.window.childWindowCount(), 1);
        QVERIFY(p.dialogs.messages.empty());
    }

    void windowMenuListsTheOpenWindows()
    {
        Program p;
        p.newCircuit("1");
        p.newCircuit("2");
        QMenu *menu = p.window.findChild<QMenu *>("mnuWindow");
        QVERIFY(menu);
        // The menu lists the windows only when it is about to show, so the signal is emitted by
        // hand to build the entries.
        emit menu->aboutToShow();
        QStringList entries;
        for (QAction *a : menu->actions())
            entries << a->text();
        QCOMPARE(entries, (QStringList{"&1 Circuit1", "&2 Circuit2"}));
        // The first entry brings Circuit1 forward, and the main window's caption follows the
        // active circuit.
        menu->actions().first()->trigger();
        QCOMPARE(p.window.workspace().activeCircuit, 1);
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Circuit1]"));
    }

    // The test set replaces the editing commands with the ones for running, viewing and printing;
    // Lancer stays greyed because nothing in the set starts it again.
    void testSetHidesEditingCommands()
    {
        Program p;
        p.newCircuit("2");
        p.window.showTestCommands();
        for (const char *hidden : {"mnuEdit", "mnuWindow", "Nouveau", "Ouvrir", "Enregistre", "tableV", "Bout",
                                   "Toolbar1:1", "Toolbar1:3", "Toolbar1:10", "Toolbar1:13"})
            QVERIFY2(!p.shown(hidden), hidden);
        for (const char *visible : {"mnuView", "Exécution", "Config", "mnuFilePrint", "Oscillowiew", "Toolbar1:5",
                                    "Toolbar1:14", "Toolbar1:17"})
            QVERIFY2(p.shown(visible), visible);
        QVERIFY(!p.enabled("Toolbar1:7"));  // "Lancer"
        QVERIFY(!p.window.item("Toolbar1:17")->isChecked());
        QVERIFY(!p.window.toolBox()->isVisible());
    }

    void captionsCountNewCircuitsAndIndicesAreNeverReused()
    {
        Program p;
        p.newCircuit("1");
        p.newCircuit("1");
        QCOMPARE(p.openCaptions(), (QStringList{"Circuit1", "Circuit2"}));
        // Circuit1 is made active so that closeActiveCircuit removes the first window and not the
        // newest one.
        p.window.mdiArea()->setActiveSubWindow(p.window.mdiArea()->subWindowList(QMdiArea::CreationOrder)[0]);
        QCOMPARE(p.window.workspace().activeCircuit, 1);
        p.window.closeActiveCircuit();
        // Closed windows are removed through deferred deletion, so those events are delivered
        // before the windows are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.window.childWindowCount(), 1);
        p.newCircuit("1");
        // Indices grow and are never reused: after Circuit1 is closed the next circuit is
        // Circuit3, and slot 1 stays empty.
        QCOMPARE(p.openCaptions(), (QStringList{"Circuit2", "Circuit3"}));
        QCOMPARE(p.window.workspace().activeCircuit, 3);
        QVERIFY(p.window.workspace().circuit(1) == nullptr);
    }

    void closingAnUnchangedCircuitAsksNothing()
    {
        Program p;
        p.newCircuit("1");
        p.window.closeActiveCircuit();
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(p.window.childWindowCount(), 0);
        QVERIFY(!p.shown("mnuEdit"));  // back to the start set
        // Closing the last circuit brings back the start set and clears the status text.
        QCOMPARE(p.window.status(), QString());
    }

    void closePromptsOfferCancelOnlyWhenTheUserAsked()
    {
        // "Fermer" on a modified circuit: Yes, No and Cancel; Cancel keeps it.
        Program p;
        p.newCircuit("1");
        p.window.workspace().active()->modified = true;
        // Cancel keeps the circuit open and leaves saveCancelled set, which callers use to stop
        // what they were doing.
        p.dialogs.messageAnswers = {Answer::Cancel};
        p.window.closeActiveCircuit();
        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        QCOMPARE(m.text, QStringLiteral("Enregistrer les modifications ?"));
        QCOMPARE(m.title, QStringLiteral("GRAVELUNE - [Circuit1]"));
        QCOMPARE(m.buttons, MessageButtons::YesNoCancel);
        QCOMPARE(m.icon, MessageIcon::Question);
        QCOMPARE(p.window.childWindowCount(), 1);
        QVERIFY(p.window.saveCancelled());

        // The platform closing the main window: Yes and No only.
        p.dialogs.messageAnswers = {Answer::No};
        p.window.close();
        QCOMPARE(p.dialogs.messages.size(), 2u);
        QCOMPARE(p.dialogs.messages[1].buttons, MessageButtons::YesNo);
        QCOMPARE(p.window.childWindowCount(), 0);
    }

    void cancelOnTheSecondOfThreeStopsTheQuit()
    {
        Program p;
        p.newCircuit("1");
        p.newCircuit("1");
        p.newCircuit("1");
        for (int i = 1; i <= 3; ++i)
            p.window.workspace().circuit(i)->modified = true;
        // The first circuit is closed without saving; Cancel on the second stops the quit, so the
        // third is never asked and two windows remain.
        p.dialogs.messageAnswers = {Answer::No, Answer::Cancel};
        p.window.quitFromMenu();
        QCOMPARE(p.dialogs.messages.size(), 2u);
        QCOMPARE(p.dialogs.messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(p.window.childWindowCount(), 2);
        QCOMPARE(p.openCaptions().size(), 2);
        QVERIFY(!p.window.quitRequested());
        QVERIFY(p.window.isVisible());
    }

    void quitButtonClosesTheCircuitsThenWaits()
    {
        Program p;
        p.newCircuit("1");
        // The timer exists before the quit button is pressed but is not yet running.
        auto *first = p.window.findChild<QTimer *>("Minuterie1");
        QVERIFY(first && !first->isActive());
        p.window.onToolbarButton("Quitter");
        QCOMPARE(p.window.childWindowCount(), 0);
        QVERIFY(first->isActive());  // the button shows its other picture for a second
        // The timer is stopped by hand so that it does not fire after the test has ended.
        first->stop();
    }

    void toolBoxAndToolbarMoveTheBoard()
    {
        Program p;
        p.newCircuit("1");
        CircuitWindow *w = p.window.activeCircuitWindow();
        // Hiding the tool box frees its space, so the board moves 225 to the left; Toolbar1:10 is
        // enabled only while the box is hidden.
        p.window.item("Bout")->trigger();  // checked -> unchecked: hide
        QVERIFY(!p.window.toolBox()->isVisible());
        QVERIFY(p.enabled("Toolbar1:10"));
        QCOMPARE(w->board()->leftTwips(), 225);
        p.window.onToolbarButton("Outils");
        QVERIFY(p.window.toolBox()->isVisible());
        QVERIFY(!p.enabled("Toolbar1:10"));
        QCOMPARE(w->board()->leftTwips(), 0);

        // The toolbar menu item toggles the toolbar, and the board's top follows it: 0 when
        // hidden, -300 when shown.
        p.window.item("mnuViewToolbar")->trigger();
        QVERIFY(!p.window.mainToolbar()->isVisible());
        QCOMPARE(w->board()->topTwips(), 0);
        p.window.item("mnuViewToolbar")->trigger();
        QVERIFY(p.window.mainToolbar()->isVisible());
        QCOMPARE(w->board()->topTwips(), -300);
    }
};

// Each test slot gets a fresh Program, so nothing carries over from one test to the next.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
