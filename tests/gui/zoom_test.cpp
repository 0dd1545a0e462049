// The zoom and the scroll bars of a circuit window: presses land on the hole
// drawn under the pointer at any factor, the circuit itself never changes
// with the zoom, and the board scrolls when it does not fit its window.

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "files/circuit_file.h"
#include "started_program.h"

using namespace gvl::gui;
using gvl::ImageKind;

namespace {

// A new circuit with two inputs, from fresh editing values.
struct Program : ProgramWithCircuit {

    // Where a hole is drawn in the viewport, from the zoom, the board's
    // place in its window and how far it is scrolled: 15 twips to a pixel at 100 %.
    QPoint screenOfHole(int c, int r) const
    {
        const gvl::Point p = gvl::holeCentre(c, r);
        const double z = board()->zoom() / 15.0;
        const QScrollBar *h = board()->horizontalScrollBar();
        const QScrollBar *v = board()->verticalScrollBar();
        return QPoint(qRound((p.x + board()->leftTwips()) * z) - (h->value() - h->minimum()),
                      qRound((p.y + board()->topTwips()) * z) - (v->value() - v->minimum()));
    }
    void send(QEvent::Type type, QPoint px, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(px), QPointF(fond()->mapToGlobal(px)), button, held, Qt::NoModifier);
        QApplication::sendEvent(fond(), &event);
    }
    void pressAt(QPoint px)
    {
        send(QEvent::MouseMove, px, Qt::NoButton, Qt::NoButton);
        send(QEvent::MouseButtonPress, px, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, px, Qt::LeftButton, Qt::NoButton);
    }
    void ctrlWheel(QPoint px, int notches)
    {
        QWheelEvent event(QPointF(px), QPointF(fond()->mapToGlobal(px)), QPoint(), QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(fond(), &event);
    }
    std::vector<unsigned char> fileBytes() const
    {
        const gvl::EncodedCircuit e = gvl::encodeCircuitFile(w->circuit());
        return {e.bytes.begin(), e.bytes.end()};
    }
};

}  // namespace

class ZoomTest : public QObject {
    Q_OBJECT
private slots:
    void aPressOnADrawnHolePlacesTheGateThere_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("200 %") << 2.0;
        QTest::newRow("50 %") << 0.5;
        QTest::newRow("400 %") << 4.0;
    }

    void aPressOnADrawnHolePlacesTheGateThere()
    {
        QFETCH(double, zoom);
        Program p;
        p.board()->setZoom(zoom);
        QCOMPARE(p.board()->zoom(), zoom);
        // A hole far from the window's corner, scrolled into view when the board is larger.
        const gvl::Point hole = gvl::holeCentre(40, 20);
        p.board()->centerOn(hole.x, hole.y);
        p.window.item(QStringLiteral("Toolbar2:1"))->trigger();
        const QPoint at = p.screenOfHole(40, 20);
        QVERIFY(p.fond()->rect().contains(at));
        p.pressAt(at);

        QCOMPARE(p.w->circuit().gateGrid(40, 20), 1);
        QCOMPARE(p.w->circuit().gateGrid(40, 22), 1);
        PictureItem *gate = p.w->scene()->image(ImageKind::Porte, 1);
        QVERIFY(gate);
        QCOMPARE(gate->pos(), QPointF(hole.x + 90, hole.y - 100));
        // The gate is drawn at the zoom too: its picture's top-left corner
        // lies where the formula puts it, and its size is scaled.
        const QRect drawn = p.board()->mapFromScene(gate->sceneBoundingRect()).boundingRect();
        QVERIFY(qAbs(drawn.width() - gate->boundingRect().width() * zoom / 15) <= 1);
        QVERIFY(qAbs(drawn.left() - (at.x() + 90 * zoom / 15)) <= 1);
        QVERIFY(qAbs(drawn.top() - (at.y() - 100 * zoom / 15)) <= 1);

        // A press 40 twips off a hole still snaps to it: the snap zone is in twips.
        p.window.item(QStringLiteral("Toolbar2:1"))->trigger();
        p.board()->centerOn(gvl::holeCentre(30, 10).x, gvl::holeCentre(30, 10).y);
        const int off = qRound(40 * zoom / 15);
        p.pressAt(p.screenOfHole(30, 10) + QPoint(off, off));
        QCOMPARE(p.w->circuit().gateGrid(30, 10), 1);
    }

    void theZoomChangesNothingOfTheCircuit()
    {
        Program p;
        gvl::Circuit &c = p.w->circuit();
        QVERIFY(gvl::placeGate(c, 10, 5, 1) != 0);
        QVERIFY(gvl::placeLed(c, 20, 8) != 0);
        const std::vector<unsigned char> before = p.fileBytes();
        const bool modified = c.modified;

        p.window.item(QStringLiteral("ZoomAvant"))->trigger();
        p.ctrlWheel(p.screenOfHole(10, 5), 3);
        p.window.item(QStringLiteral("ZoomArriere"))->trigger();
        p.window.item(QStringLiteral("ZoomAjuste"))->trigger();
        p.window.item(QStringLiteral("ZoomNormal"))->trigger();

        QCOMPARE(p.fileBytes(), before);
        QCOMPARE(c.modified, modified);
        QCOMPARE(p.w->scene()->image(ImageKind::Porte, 1)->pos(), QPointF(1000 + 2000 + 90, 1000 + 1000 - 100));
    }

    void zoomCommandsAndTheirLimits()
    {
        Program p;
        BoardWidget *b = p.board();
        QCOMPARE(p.window.item(QStringLiteral("ZoomAvant"))->shortcut(), QKeySequence(QStringLiteral("Ctrl++")));
        QCOMPARE(p.window.item(QStringLiteral("ZoomArriere"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+-")));
        QCOMPARE(p.window.item(QStringLiteral("ZoomNormal"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));

        p.window.item(QStringLiteral("ZoomNormal"))->trigger();
        QCOMPARE(b->zoom(), 1.0);
        QVERIFY(!b->fitsWindow());
        p.window.item(QStringLiteral("ZoomAvant"))->trigger();
        QVERIFY(b->zoom() > 1.0);
        for (int i = 0; i < 30; ++i)
            p.window.item(QStringLiteral("ZoomAvant"))->trigger();
        QCOMPARE(b->zoom(), 4.0);
        for (int i = 0; i < 30; ++i)
            p.window.item(QStringLiteral("ZoomArriere"))->trigger();
        QCOMPARE(b->zoom(), 0.5);

        // Ctrl + wheel zooms about the pointer: the hole under it stays under
        // it (in a window small enough to scroll both ways).
        QMdiSubWindow *sub = p.window.mdiArea()->currentSubWindow();
        sub->showNormal();
        sub->resize(500, 400);
        p.window.item(QStringLiteral("ZoomNormal"))->trigger();
        const QPoint at = p.screenOfHole(20, 10);
        p.ctrlWheel(at, 2);
        QVERIFY(b->zoom() > 1.2);
        QVERIFY((p.screenOfHole(20, 10) - at).manhattanLength() <= 2);

        // Fit to window shows the whole board without scroll bars, and follows the window's size.
        p.window.item(QStringLiteral("ZoomAjuste"))->trigger();
        QVERIFY(b->fitsWindow());
        const double fitted = b->zoom();
        QCoreApplication::processEvents();  // the bars show or hide once the ranges settle
        QVERIFY(!b->horizontalScrollBar()->isVisible() && !b->verticalScrollBar()->isVisible());
        sub->resize(420, 300);
        QVERIFY(b->zoom() < fitted);
        QCoreApplication::processEvents();
        QVERIFY(!b->horizontalScrollBar()->isVisible() && !b->verticalScrollBar()->isVisible());
    }

    void scrollBarsShowWhenTheWindowIsSmallerThanTheBoard()
    {
        Program p;
        BoardWidget *b = p.board();
        p.window.item(QStringLiteral("ZoomNormal"))->trigger();
        QMdiSubWindow *sub = p.window.mdiArea()->currentSubWindow();
        sub->showNormal();
        sub->resize(900, 700);
        QCoreApplication::processEvents();
        QVERIFY(!b->horizontalScrollBar()->isVisible());
        QVERIFY(!b->verticalScrollBar()->isVisible());

        sub->resize(400, 300);
        QCoreApplication::processEvents();
        QVERIFY(b->horizontalScrollBar()->isVisible());
        QVERIFY(b->verticalScrollBar()->isVisible());

        // The far corner of the board is reached by scrolling, and a press there lands on its hole.
        b->horizontalScrollBar()->setValue(b->horizontalScrollBar()->maximum());
        b->verticalScrollBar()->setValue(b->verticalScrollBar()->maximum());
        p.window.item(QStringLiteral("Toolbar2:1"))->trigger();
        const QPoint at = p.screenOfHole(45, 27);
        QVERIFY(p.fond()->rect().contains(at));
        p.pressAt(at);
        QCOMPARE(p.w->circuit().gateGrid(45, 27), 1);
    }

    void eachWindowKeepsItsZoom()
    {
        Program p;
        CircuitWindow *first = p.w;
        p.window.item(QStringLiteral("ZoomNormal"))->trigger();
        p.window.item(QStringLiteral("ZoomAvant"))->trigger();
        const double firstZoom = first->board()->zoom();
        p.dialogs.inputAnswers.push_back(QStringLiteral("3"));
        p.window.newCircuit();
        CircuitWindow *second = p.window.activeCircuitWindow();
        QVERIFY(second != first);
        p.window.item(QStringLiteral("ZoomNormal"))->trigger();
        QCOMPARE(second->board()->zoom(), 1.0);
        p.window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
        QCOMPARE(p.window.activeCircuitWindow(), first);
        QCOMPARE(first->board()->zoom(), firstZoom);
    }
};

QTEST_MAIN(ZoomTest)
#include "zoom_test.moc"
