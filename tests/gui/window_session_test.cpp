// Sessions with several windows: two circuits and a truth table, switching
// between them, testing, closing in various orders and quitting.

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QDockWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include "app/main_window.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "engine/engine.h"
#include "engine/test_mode.h"
#include "started_program.h"
#include "truthtable/truth_table_window.h"

using namespace gvl::gui;

namespace {

const QString kOnlineHelp = QStringLiteral("Aide en ligne : F1");

struct Program : StartedProgram {

    // A new circuit whose input E0 lights an LED: S0 = E0.
    gvl::Circuit &newLitCircuit()
    {
        dialogs.inputAnswers.push_back(QStringLiteral("2"));
        window.newCircuit();
        gvl::Circuit &c = *window.workspace().active();
        [&] {
            QVERIFY(gvl::placeLed(c, 10, 1) != 0);
            QVERIFY(gvl::placeGround(c, 14, 1) != 0);
            QVERIFY(gvl::createWire(c, 0, 1, 10, 1) != 0);
            QVERIFY(gvl::createWire(c, 12, 1, 14, 1) != 0);
        }();
        c.modified = false;
        return c;
    }

    QMdiSubWindow *subOf(int circuitIndex) const
    {
        CircuitWindow *w = window.circuitWindow(circuitIndex);
        return w ? qobject_cast<QMdiSubWindow *>(w->parentWidget()) : nullptr;
    }
    TruthTableWindow *tv() const
    {
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (auto *w = qobject_cast<TruthTableWindow *>(s->widget()); w && s->isVisible())
                return w;
        return nullptr;
    }
    void activate(QMdiSubWindow *sub) { window.mdiArea()->setActiveSubWindow(sub); }
    TestMode &testMode() const { return *window.findChild<TestMode *>(); }
    // F5 as the user presses it, on the active main window.
    void pressKey(Qt::Key key)
    {
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, key);
    }
    // The window menu's entry of a window, as the user chooses it.
    void chooseInWindowMenu(QMdiSubWindow *sub)
    {
        auto *menu = window.findChild<QMenu *>(QStringLiteral("mnuWindow"));
        QVERIFY(menu);
        emit menu->aboutToShow();
        for (QAction *a : menu->actions())
            if (a->text().endsWith(sub->windowTitle())) {
                a->trigger();
                return;
            }
        QFAIL("no entry in the window menu");
    }
    // The LED of the active circuit at (10, 1) is lit.
    bool ledLit() const
    {
        return window.testEngine().level(10, 1) == 1;
    }

    // The mouse straight to the active board's viewport.
    void send(QEvent::Type type, QPoint px, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget *fond = window.activeCircuitWindow()->board()->viewport();
        QMouseEvent event(type, QPointF(px), QPointF(fond->mapToGlobal(px)), button, held, Qt::NoModifier);
        QApplication::sendEvent(fond, &event);
    }
    QPoint pixelOfHole(int c, int r) const
    {
        const gvl::Point p = gvl::holeCentre(c, r);
        return window.activeCircuitWindow()->board()->mapFromScene(QPointF(p.x, p.y));
    }
    void pressHole(int c, int r)
    {
        const QPoint px = pixelOfHole(c, r);
        send(QEvent::MouseMove, px, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, px, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, px, Qt::LeftButton, Qt::NoButton);
    }
};

}  // namespace

class WindowSessionTest : public QObject {
    Q_OBJECT
private slots:
    // The main window's caption names the active child, whatever the window
    // area does with its maximised children as they come and go.
    void theCaptionFollowsTheActiveChild()
    {
        Program p;
        gvl::Circuit &c1 = p.newLitCircuit();
        gvl::Circuit &c2 = p.newLitCircuit();
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Circuit2]"));
        // Saved under a path: the window's caption is the path.
        c2.circuitPath = "/tmp/deux.gvl";
        p.subOf(c2.index())->setWindowTitle(QStringLiteral("/tmp/deux.gvl"));
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [/tmp/deux.gvl]"));

        p.window.item("tableV")->trigger();
        QVERIFY(p.tv());
        // The truth table's caption names the file, not the path.
        const QString table = QStringLiteral("GRAVELUNE - [Table de vérité - deux.gvl]");
        QCOMPARE(p.window.windowTitle(), table);

        p.tv()->item("Retourner")->trigger();
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [/tmp/deux.gvl]"));
        p.activate(p.subOf(c1.index()));
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Circuit1]"));
        p.activate(qobject_cast<QMdiSubWindow *>(p.tv()->parentWidget()));
        QCOMPARE(p.window.windowTitle(), table);
        p.activate(p.subOf(c2.index()));
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [/tmp/deux.gvl]"));

        // The last windows closed: the bare caption.
        p.window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Circuit1]"));
        p.window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.window.childWindowCount(), 0);
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE"));
    }

    // A closed window gives the activation back to the window that had it
    // before, as the windows lie one on another: the truth table to its own
    // circuit, a circuit to the one the user came from.
    void closingGivesTheActivationBackToThePreviousWindow()
    {
        Program p;
        gvl::Circuit &c1 = p.newLitCircuit();
        gvl::Circuit &c2 = p.newLitCircuit();
        p.window.item("tableV")->trigger();
        QVERIFY(p.tv());
        p.tv()->item("Fermer")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.tv());
        QCOMPARE(p.window.mdiArea()->currentSubWindow(), p.subOf(c2.index()));
        QCOMPARE(p.window.workspace().activeCircuit, c2.index());
        QVERIFY(p.window.item("tableV")->isEnabled());

        gvl::Circuit &c3 = p.newLitCircuit();
        p.activate(p.subOf(c1.index()));
        p.activate(p.subOf(c3.index()));
        p.window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.window.mdiArea()->currentSubWindow(), p.subOf(c1.index()));
        QCOMPARE(p.window.workspace().activeCircuit, c1.index());
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Circuit1]"));
    }

    // A truth table computes on an engine of its own: the table of one
    // circuit, worked out again while another circuit is under test, leaves
    // the levels of that test as they were.
    void aTruthTableLeavesARunningTestAlone()
    {
        Program p;
        gvl::Circuit &c1 = p.newLitCircuit();
        p.window.item("tableV")->trigger();
        TruthTableWindow *table = p.tv();
        QVERIFY(table);
        QCOMPARE(table->tableCircuit(), c1.index());
        gvl::Circuit &c2 = p.newLitCircuit();
        p.window.item("Exec")->trigger();
        QVERIFY(p.testMode().running());
        QVERIFY(!p.ledLit());  // E0 open: the LED is dark

        p.activate(qobject_cast<QMdiSubWindow *>(table->parentWidget()));
        QVERIFY(p.testMode().running());
        table->item("TVsort")->trigger();  // every row again, the last with E0 closed
        QVERIFY(!p.ledLit());

        p.activate(p.subOf(c2.index()));
        QVERIFY(p.testMode().running());
        p.testMode().switchClicked(1);
        QVERIFY(p.ledLit());
        p.testMode().switchClicked(1);
        QVERIFY(!p.ledLit());
    }

    // Two circuits, switched with the window menu and ended in various ways:
    // F5 always starts the test of the circuit shown, and F6 ends it.
    void f5StartsTheTestOfTheCircuitShown()
    {
        Program p;
        gvl::Circuit &c1 = p.newLitCircuit();
        gvl::Circuit &c2 = p.newLitCircuit();
        for (int round = 0; round < 3; ++round) {
            p.chooseInWindowMenu(p.subOf(c1.index()));
            QCOMPARE(p.window.workspace().activeCircuit, c1.index());
            p.chooseInWindowMenu(p.subOf(c2.index()));
            QCOMPARE(p.window.workspace().activeCircuit, c2.index());
            p.pressKey(Qt::Key_F5);
            QVERIFY(p.testMode().running());
            QCOMPARE(p.testMode().testWindow(), p.window.circuitWindow(c2.index()));
            QVERIFY(!p.window.item("mnuWindow")->isVisible());
            p.testMode().switchClicked(1);
            QVERIFY(p.ledLit());
            if (round == 0) {
                p.pressKey(Qt::Key_F6);
            } else if (round == 1) {
                // Another circuit brought forward by the window area's own keys ends the test.
                p.activate(p.subOf(c1.index()));
                QCOMPARE(p.window.workspace().activeCircuit, c1.index());
            } else {
                p.window.onToolbarButton(QStringLiteral("Fin"));
            }
            QVERIFY(!p.testMode().running());
            QVERIFY(p.window.item("mnuWindow")->isVisible());
            QVERIFY(p.window.item("Exec")->isEnabled());
        }

        // The first circuit closed, with its truth table: F5 in the one left.
        p.activate(p.subOf(c1.index()));
        p.window.item("tableV")->trigger();
        QVERIFY(p.tv());
        p.activate(p.subOf(c1.index()));
        p.window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.window.childWindowCount(), 1);
        QCOMPARE(p.window.workspace().activeCircuit, c2.index());
        p.pressKey(Qt::Key_F5);
        QVERIFY(p.testMode().running());
        p.testMode().switchClicked(1);
        QVERIFY(p.ledLit());
        p.window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.testMode().running());
        QCOMPARE(p.window.childWindowCount(), 0);
        QVERIFY(!p.window.item("Exécution")->isVisible());
    }

};

QTEST_MAIN(WindowSessionTest)
#include "window_session_test.moc"
