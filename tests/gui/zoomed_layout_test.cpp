// What sits over or beside a zoomed board: the rename box and the title box
// stay over their spot of the board at any zoom and scroll, the tool box
// shows every button in a short main window, and a test started with a tool
// in hand shows its own prompt at once.

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "labels/edit_box.h"
#include "started_program.h"

using namespace gvl::gui;

namespace {

const QString kOnlineHelp = QStringLiteral("Aide en ligne : F1");

// A new circuit with two inputs, from fresh editing values.
struct Program : ProgramWithCircuit {
    QAction *item(const char *name) const { return window.item(QString::fromUtf8(name)); }
    EditBox *renameBox() const { return w->findChild<EditBox *>(QStringLiteral("BoiteNewname")); }
    EditBox *titleBox() const { return w->findChild<EditBox *>(QStringLiteral("Entrertitre")); }

    void send(QEvent::Type type, QPoint px, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(px), QPointF(fond()->mapToGlobal(px)), button, held, Qt::NoModifier);
        QApplication::sendEvent(fond(), &event);
    }
    QPoint pixelOfHole(int c, int r) const
    {
        const gvl::Point p = gvl::holeCentre(c, r);
        return board()->mapFromScene(QPointF(p.x, p.y));
    }
    void openRenameBox()
    {
        const QPointF at = w->scene()->label(gvl::LabelKind::NomEnt, 1)->sceneBoundingRect().center();
        QTest::mouseDClick(fond(), Qt::LeftButton, {}, board()->mapFromScene(at));
        QVERIFY(renameBox()->isVisible());
    }
    void openTitleBox()
    {
        dialogs.fontAnswers.push_back(FontChoice{});
        item("AffichTitre")->trigger();
        QVERIFY(titleBox()->isVisible());
    }
    void closeBoxes()
    {
        for (auto [box, cancel] : {std::pair{renameBox(), "Newnamecancel"}, std::pair{titleBox(), "TitreAnnul"}})
            if (box && box->isVisible())
                QTest::mouseClick(box->findChild<QPushButton *>(QString::fromUtf8(cancel)), Qt::LeftButton);
    }

    // The board spot (twips) under a box's centre (rename box) or top left
    // corner (title box).
    QPointF renameSpot() const
    {
        const EditBox *b = renameBox();
        return board()->mapToScene(fond()->mapFrom(w, b->geometry().center()));
    }
    QPointF titleSpot() const { return board()->mapToScene(titleBox()->pos()); }
    bool insideView(const EditBox *box) const
    {
        const QRect r = box->parentWidget() == fond() ? box->geometry()
                                                      : QRect(fond()->mapFrom(w, box->pos()), box->size());
        return fond()->rect().contains(r);
    }
};

// Two board spots are the same when they are at most two screen pixels apart
// (a box lies on whole pixels, its middle between two).
bool near(QPointF a, QPointF b, double zoom)
{
    const double pixels = 2 * 15.0 / zoom;
    return qAbs(a.x() - b.x()) <= pixels && qAbs(a.y() - b.y()) <= pixels;
}

}  // namespace

class ZoomedLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void editBoxesStayOverTheirBoardSpot_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::newRow("200 %") << 2.0;
        QTest::newRow("50 %") << 0.5;
    }
    void editBoxesStayOverTheirBoardSpot()
    {
        QFETCH(double, zoom);
        Program p;
        p.window.resize(1024, 768);
        QApplication::processEvents();

        // Where the boxes sit at 100 % on an unscrolled board.
        p.board()->setZoom(1.0);
        p.board()->horizontalScrollBar()->setValue(p.board()->horizontalScrollBar()->minimum());
        p.board()->verticalScrollBar()->setValue(p.board()->verticalScrollBar()->minimum());
        p.openRenameBox();
        const QPointF renameSpot = p.renameSpot();
        p.closeBoxes();
        p.openTitleBox();
        const QPointF titleSpot = p.titleSpot();
        p.closeBoxes();

        // At another zoom, with the spot brought into the middle of the view,
        // each box opens over the same spot.
        p.board()->setZoom(zoom);
        p.board()->centerOn(renameSpot);
        p.openRenameBox();
        QVERIFY(near(p.renameSpot(), renameSpot, zoom));
        QVERIFY(p.insideView(p.renameBox()));
        p.closeBoxes();
        p.board()->centerOn(titleSpot);
        p.openTitleBox();
        QVERIFY(near(p.titleSpot(), titleSpot, zoom));
        QVERIFY(p.insideView(p.titleBox()));

        // A shown box follows the board when it scrolls or zooms.
        QScrollBar *v = p.board()->verticalScrollBar();
        if (v->maximum() > v->minimum()) {
            v->setValue(v->value() == v->minimum() ? v->minimum() + 10 : v->value() - 10);
            QVERIFY(near(p.titleSpot(), titleSpot, zoom));
        }
        p.board()->setZoom(1.0);  // the whole board in view again
        QVERIFY(near(p.titleSpot(), titleSpot, 1.0));
        QVERIFY(p.insideView(p.titleBox()));
    }

    void aBoxWhoseSpotIsScrolledAwayStaysInView()
    {
        Program p;
        p.window.resize(800, 600);
        QApplication::processEvents();
        p.board()->setZoom(4.0);
        // The far corner of the board in view: both spots lie above and left of it.
        for (QScrollBar *bar : {p.board()->horizontalScrollBar(), p.board()->verticalScrollBar()})
            bar->setValue(bar->maximum());
        p.openRenameBox();
        QVERIFY(p.insideView(p.renameBox()));
        p.closeBoxes();
        p.openTitleBox();
        QVERIFY(p.insideView(p.titleBox()));
        QCOMPARE(p.titleBox()->pos(), QPoint(0, 0));
    }

    void theToolBoxShowsEveryButton_data()
    {
        QTest::addColumn<QSize>("mainWindow");
        QTest::addColumn<bool>("fullSize");
        QTest::newRow("800 x 600") << QSize(805, 605) << true;
        QTest::newRow("1024 x 768") << QSize(1029, 773) << true;
        QTest::newRow("1920 x 1080 at twice the scale") << QSize(965, 545) << false;
    }
    void theToolBoxShowsEveryButton()
    {
        QFETCH(QSize, mainWindow);
        QFETCH(bool, fullSize);
        Program p;
        p.window.resize(mainWindow);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        auto *tools = p.window.findChild<QToolBar *>(QStringLiteral("Toolbar2"));
        QVERIFY(p.window.toolBox()->isVisible());
        QCOMPARE(tools->iconSize() == QSize(24, 24), fullSize);
        QVERIFY(tools->iconSize().height() >= 16);
        for (QAction *a : tools->actions()) {
            if (a->isSeparator())
                continue;
            QWidget *button = tools->widgetForAction(a);
            QVERIFY2(button && button->isVisible(), qPrintable(a->toolTip()));
            QVERIFY2(tools->rect().contains(button->geometry()), qPrintable(a->toolTip()));
        }
    }

    void aTestStartedWithTheWireToolShowsItsOwnPrompt_data()
    {
        QTest::addColumn<bool>("wireStarted");
        QTest::newRow("wire tool chosen") << false;
        QTest::newRow("wire being drawn") << true;
    }
    void aTestStartedWithTheWireToolShowsItsOwnPrompt()
    {
        QFETCH(bool, wireStarted);
        Program p;
        // A NON gate from input E0 to an LED and a ground: the checks pass.
        gvl::Circuit &k = p.w->circuit();
        QVERIFY(gvl::placeGate(k, 5, 1, 8) > 0);
        QVERIFY(gvl::placeLed(k, 10, 1) > 0);
        QVERIFY(gvl::createWire(k, 0, 1, 5, 1) > 0);
        QVERIFY(gvl::createWire(k, 8, 1, 10, 1) > 0);
        QVERIFY(gvl::createWire(k, 12, 1, 14, 1) > 0);
        QVERIFY(gvl::placeGround(k, 14, 1) > 0);
        k.modified = false;

        p.item("Toolbar2:15")->trigger();
        QVERIFY(p.window.status() != kOnlineHelp);
        if (wireStarted) {
            // From the gate's output, already wired to the LED, downwards.
            p.send(QEvent::MouseMove, p.pixelOfHole(8, 1), Qt::NoButton, Qt::NoButton);
            p.send(QEvent::MouseButtonPress, p.pixelOfHole(8, 1), Qt::LeftButton, Qt::LeftButton);
            p.send(QEvent::MouseMove, p.pixelOfHole(8, 6), Qt::NoButton, Qt::LeftButton);
            QVERIFY(p.w->scene()->ligne()->isVisible());
        }

        p.item("Exec")->trigger();  // F5
        QVERIFY(p.window.testRunning());
        QCOMPARE(p.window.status(), kOnlineHelp);
        QVERIFY(!p.w->scene()->ligne()->isVisible());
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QVERIFY(!p.item("Toolbar2:15")->isChecked());
    }
};

QTEST_MAIN(ZoomedLayoutTest)
#include "zoomed_layout_test.moc"
