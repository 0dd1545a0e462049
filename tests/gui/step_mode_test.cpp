// "Pas à pas" in test mode and the chronogram window: a half adder stepped
// with F10, the holes highlighted and the counter; the hazard circuit's
// chronogram drawn, exported and printed.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "../core/step_boards.h"
#include "app/images.h"
#include "board/board_scene.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "engine/chronogram_window.h"
#include "engine/engine.h"
#include "engine/step_mode.h"
#include "engine/test_mode.h"
#include "engine/unit_delay.h"
#include "started_program.h"
#include "truthtable/printing.h"

using namespace gvl::gui;
using gvl::Hole;
using gvl::ImageKind;

namespace {

// The started program with the splash closed and a new circuit in its active window, like
// ProgramWithCircuit but taking the input count as a number; its helpers reach the circuit, its
// scene, the test and step modes, and the menu actions by name.
struct Program : StartedProgram {
    CircuitWindow *w = nullptr;

    // The splash is closed first so it cannot cover the board, and the answer is queued before
    // newCircuit, which reads it from the scripted dialogs; the circuit window is only fetched
    // once newCircuit has made it.
    explicit Program(int inputs)
    {
        closeSplash();
        dialogs.inputAnswers.push_back(QString::number(inputs));
        window.newCircuit();
        w = window.activeCircuitWindow();
    }

    gvl::Circuit &circuit() const { return w->circuit(); }
    BoardScene &scene() const { return *w->scene(); }
    // Both finders take the first child of that type under the main window and dereference it
    // unchecked, so a TestMode and a StepMode must already exist.
    TestMode &testMode() const { return *window.findChild<TestMode *>(); }
    StepMode &stepMode() const { return *window.findChild<StepMode *>(); }
    QAction *item(const char *name) const { return window.item(QString::fromUtf8(name)); }
    // Reads the label's text even while it is hidden, so the checks of its visibility are
    // separate.
    QString counter() const { return stepMode().counter()->text(); }

    // Clears the modified flag before Exec, so Exec starts from an unmodified circuit, then checks
    // that test mode is running.
    void start()
    {
        circuit().modified = false;
        item("Exec")->trigger();
        QVERIFY(testMode().running());
    }
    // Every hole a highlight ring is drawn around on the board.
    QList<Hole> ringedHoles() const
    {
        QList<Hole> holes;
        // Only ellipses tagged EtapeSurlignage count, so wire and LED highlights are left out; a
        // hole's centre sits at 1000 + 200 per column or row, so a ring centred on (1800, 1200)
        // gives hole {4, 1}.
        for (QGraphicsItem *item : scene().items())
            if (item->data(0).toString() == QLatin1String("EtapeSurlignage") &&
                item->type() == QGraphicsEllipseItem::Type) {
                const QPointF c = item->sceneBoundingRect().center();
                holes.append({qRound((c.x() - 1000) / 200), qRound((c.y() - 1000) / 200)});
            }
        // Sorted by column, then row, so comparing with an expected list does not depend on the
        // scene's item order.
        std::sort(holes.begin(), holes.end(),
                  [](Hole a, Hole b) { return a.col != b.col ? a.col < b.col : a.row < b.row; });
        return holes;
    }
    int highlightItems() const
    {
        int n = 0;
        // Every tagged item counts, whatever its type (rings, wires and LEDs alike), the
        // comparison adding 0 or 1.
        for (QGraphicsItem *item : scene().items())
            n += item->data(0).toString() == QLatin1String("EtapeSurlignage");
        return n;
    }
    bool ledLit(int led) const
    {
        // Lit means the LED's picture is exactly entry 10 of ImaList; any other picture counts as
        // unlit.
        return scene().image(ImageKind::Diode, led)->picture() == Images::path(ImageList::ImaList, 10);
    }
};

}  // namespace

class StepModeTest : public QObject {
    Q_OBJECT
private slots:
    // Step actions are hidden before Exec and after Fin, and shown only while test mode runs.
    void menuItemsShowInTheTestMenu()
    {
        Program p(2);
        QVERIFY(steps::halfAdder(p.circuit()));
        QVERIFY(p.item("PasAPas")->isVisible());
        QVERIFY(p.item("PasAPas")->isCheckable());
        QVERIFY(!p.item("EtapeSuivante")->isVisible());
        QCOMPARE(p.item("EtapeSuivante")->shortcut(), QKeySequence(Qt::Key_F10));
        QCOMPARE(p.item("PasAPas")->text(), QStringLiteral("Pas à pas"));
        QCOMPARE(p.item("EtapeSuivante")->text(), QStringLiteral("Étape suivante"));
        QCOMPARE(p.item("JusquaLaFin")->text(), QStringLiteral("Jusqu'à la fin"));
        p.start();
        QVERIFY(p.item("EtapeSuivante")->isVisible());
        QVERIFY(p.item("Chronogramme")->isVisible());
        // Nothing to step before a click.
        QVERIFY(!p.item("EtapeSuivante")->isEnabled());
        p.item("Fin")->trigger();
        QVERIFY(!p.item("EtapeSuivante")->isVisible());
    }

    void halfAdderSteppedWithF10()
    {
        Program p(2);
        QVERIFY(steps::halfAdder(p.circuit()));
        p.start();
        // F10 goes to the active main window, as the user presses it.
        p.window.show();
        QApplication::setActiveWindow(&p.window);
        // LED indices looked up by the holes they sit on, at (16, 2) and (16, 8).
        const int s0Led = p.circuit().ledGrid(16, 2), s1Led = p.circuit().ledGrid(16, 8);
        // E1 at 1 without steps: settled at once, no counter.
        p.testMode().switchClicked(2);
        QVERIFY(!p.stepMode().counter()->isVisible());
        QVERIFY(p.ledLit(s0Led));

        // Checking "Pas à pas" shows the counter with its prompt before any switch is clicked.
        p.item("PasAPas")->trigger();
        QVERIFY(p.item("PasAPas")->isChecked());
        QVERIFY(p.stepMode().counter()->isVisible());
        QCOMPARE(p.counter(), QStringLiteral("Pas à pas : cliquez sur un interrupteur"));

        // E0 to 1: step 0 shows the switch and its wires up to the gate inputs.
        p.testMode().switchClicked(1);
        QCOMPARE(p.counter(), QStringLiteral("Étape 0"));
        // Listed in the helper's sort order, column first: the switch hole, then the wire ends up
        // to the gate inputs.
        QCOMPARE(p.ringedHoles(), (QList<Hole>{{0, 1}, {4, 1}, {4, 7}, {10, 1}, {10, 7}}));
        QVERIFY(p.ledLit(s0Led));  // the gates have not followed yet
        QVERIFY(!p.ledLit(s1Led));
        // The engine already holds the new level at (13, 2) while the LEDs still show the old
        // state.
        QCOMPARE(p.window.testEngine().level(13, 2), 1);
        QVERIFY(p.item("EtapeSuivante")->isEnabled());

        // The key goes through the window's shortcut for EtapeSuivante, which needs the window
        // shown and active above.
        QTest::keyClick(&p.window, Qt::Key_F10);
        QCOMPARE(p.counter(), QStringLiteral("Étape 1 : niveaux stables"));
        QCOMPARE(p.ringedHoles(),
                 (QList<Hole>{{13, 2}, {13, 8}, {16, 2}, {16, 8}, {18, 2}, {18, 8}, {20, 2}, {20, 8}}));
        // Rings on 8 holes, 4 wires, 2 LEDs.
        QCOMPARE(p.highlightItems(), 8 + 4 + 2);
        QVERIFY(!p.ledLit(s0Led));
        QVERIFY(p.ledLit(s1Led));
        QCOMPARE(p.window.testEngine().level(13, 2), 0);
        QVERIFY(p.window.grab().save(QDir::tempPath() + QStringLiteral("/gravelune_step_half_adder.png")));
        // Once levels are stable there is nothing left to step, so a further F10 leaves the
        // counter where it was.
        QVERIFY(!p.item("EtapeSuivante")->isEnabled());
        QVERIFY(!p.item("JusquaLaFin")->isEnabled());
        QTest::keyClick(&p.window, Qt::Key_F10);
        QCOMPARE(p.counter(), QStringLiteral("Étape 1 : niveaux stables"));

        // "Fin" takes the highlights away.
        p.item("Fin")->trigger();
        QCOMPARE(p.highlightItems(), 0);
        QVERIFY(!p.stepMode().counter()->isVisible());
    }

    // The hazard circuit with all three inputs at 1: a fall of A drops the output for one step
    // before it comes back.
    void jusquALaFinAndTurningStepsOffSettleTheBoard()
    {
        Program p(3);
        QVERIFY(steps::hazard(p.circuit()));
        p.start();
        for (int i : {1, 2, 3})
            p.testMode().switchClicked(i);
        const gvl::Hole out = p.circuit().outputPoint[1];
        QCOMPARE(p.window.testEngine().level(out.col, out.row), 1);
        p.item("PasAPas")->trigger();
        p.testMode().switchClicked(1);  // A falls
        // Two steps reach step 2, where the output shows the glitch; JusquaLaFin runs to step 3
        // and the stable 1.
        p.item("EtapeSuivante")->trigger();
        p.item("EtapeSuivante")->trigger();
        QCOMPARE(p.counter(), QStringLiteral("Étape 2"));
        QCOMPARE(p.window.testEngine().level(out.col, out.row), 0);  // the glitch
        p.item("JusquaLaFin")->trigger();
        QCOMPARE(p.counter(), QStringLiteral("Étape 3 : niveaux stables"));
        QCOMPARE(p.window.testEngine().level(out.col, out.row), 1);

        // A click, one step, then "Pas à pas" off: the board settles at once.
        p.testMode().switchClicked(1);  // A rises
        // Turning the mode off in the middle of a change removes the highlights and runs the board
        // to its settled levels.
        p.item("PasAPas")->trigger();
        QVERIFY(!p.item("PasAPas")->isChecked());
        QCOMPARE(p.highlightItems(), 0);
        QCOMPARE(p.window.testEngine().level(17, 2), 1);   // A.B
        QCOMPARE(p.window.testEngine().level(11, 13), 0);  // -A
    }

    // A lone ring of inverters never settles: stepping to the end stops at 256 steps and reports
    // it in one message.
    void ringOfInvertersIsReportedOscillating()
    {
        Program p(1);
        QVERIFY(steps::ring(p.circuit()));
        p.start();
        p.item("PasAPas")->trigger();
        p.testMode().switchClicked(1);
        p.item("JusquaLaFin")->trigger();
        QCOMPARE(p.counter(), QStringLiteral("Étape 256 : le circuit oscille"));
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(p.dialogs.messages[0].text,
                 QStringLiteral("Le circuit oscille : ses niveaux changent encore après 256 étapes."));
        QVERIFY(!p.item("EtapeSuivante")->isEnabled());

        // Printed on a machine without a printer: a PDF of 257 steps, 40 to a landscape sheet.
        setPrinterInstalledCheck([] { return false; });
        // Clears any output file and format left on the program printer.
        programPrinter().setOutputFileName(QString());
        programPrinter().setOutputFormat(QPrinter::NativeFormat);
        p.item("Chronogramme")->trigger();
        ChronogramWindow *g = p.stepMode().chronogramWindow();
        QCOMPARE(g->chronogram()->lastStep, 256);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("anneau.pdf"));
        p.dialogs.fileAnswers.push_back(pdf);
        QVERIFY(g->print());
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The lookahead keeps "/Pages" out of the count; 257 steps at 40 a sheet need 7 sheets,
        // six full and one of 17.
        static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
        QCOMPARE(QString::fromLatin1(f.readAll()).count(page), 7);
        // An empty check is passed back after the test.
        setPrinterInstalledCheck({});
    }

    // The chronogram window only records changes made after it opens, and follows both settled and
    // stepped changes.
    void chronogramOfTheHazardShowsTheGlitch()
    {
        Program p(3);
        QVERIFY(steps::hazard(p.circuit()));
        p.circuit().titleText = "Aléa statique : S0 = A.B + -A.C";
        p.start();
        for (int i : {1, 2, 3})
            p.testMode().switchClicked(i);
        p.item("Chronogramme")->trigger();
        ChronogramWindow *g = p.stepMode().chronogramWindow();
        QVERIFY(g && g->isVisible());
        QVERIFY(!g->chronogram());  // nothing since the window opened

        // Without "Pas à pas" the board settles at once and the window follows the change to its end.
        p.testMode().switchClicked(1);
        QVERIFY(g->chronogram());
        QCOMPARE(g->chronogram()->lastStep, 3);
        // Index 3 follows the three inputs E0 to E2; the four levels are steps 0 to 3, with the
        // glitch at step 2.
        const gvl::ChronogramSignal &s0 = g->chronogram()->waves.at(3);
        QCOMPARE(QString::fromStdString(s0.name), QStringLiteral("S0"));
        QCOMPARE(s0.levels, (std::vector<std::uint8_t>{1, 1, 0, 1}));

        // Step by step: the window grows with each step.
        p.testMode().switchClicked(1);  // A rises again, settled at once
        p.item("PasAPas")->trigger();
        p.testMode().switchClicked(1);  // A falls, step by step
        QCOMPARE(g->chronogram()->lastStep, 0);
        p.item("EtapeSuivante")->trigger();
        p.item("EtapeSuivante")->trigger();
        QCOMPARE(g->chronogram()->lastStep, 2);
        p.item("JusquaLaFin")->trigger();
        QCOMPARE(g->chronogram()->lastStep, 3);

        // The picture fills the window, whatever its size: as wide and as tall as the room it is shown in.
        auto *scroll = g->findChild<QScrollArea *>();
        QWidget *picture = g->findChild<QWidget *>(QStringLiteral("ChronogrammeDessin"));
        // For each window size the drawing must fill the scroll area's viewport, and the SVG
        // header must state that same size in pixels.
        for (const QSize size : {QSize(900, 420), QSize(1300, 500)}) {
            g->resize(size);
            // Gives the layout time to follow the resize before sizes are read.
            QTest::qWait(20);
            const QSize room = scroll->viewport()->size();
            QVERIFY(room.width() > size.width() * 0.9);
            QCOMPARE(picture->size(), room);
            QVERIFY(g->svg().find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(room.width()) +
                                  "\" height=\"" + std::to_string(room.height()) + "\"") != std::string::npos);
        }
        QVERIFY(g->grab().save(QDir::tempPath() + QStringLiteral("/gravelune_chronogram_hazard.png")));

        // Printed, it takes the landscape sheet's width, its texts at their screen size.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Landscape);
        const QSizeF area = printer.pageLayout().paintRectPixels(printer.resolution()).size();
        const ChronogramSheet sheet =
            chronogramSheet(*g->chronogram(), "Aléa statique", 0, 3, area, printer.resolution());
        QVERIFY2(sheet.target.width() > 0.95 * area.width(), qPrintable(QString::number(sheet.target.width())));
        QVERIFY(sheet.target.width() <= area.width() + 0.5);
        QVERIFY(sheet.target.height() <= area.height() + 0.5);
        QVERIFY(sheet.svg.find("font-size=\"12\"") != std::string::npos);
        // The SVG's size is in units of 1/96 inch, so scaled by the printer's resolution it gives
        // the target: 960 wide at 1200 dpi is 12000 device pixels.
        QCOMPARE(QSvgRenderer(QByteArray::fromStdString(sheet.svg)).defaultSize().width() * printer.resolution() / 96.0,
                 sheet.target.width());

        // The three exports.
        const QString dir = QDir::tempPath() + QStringLiteral("/gvl_chronogram_export");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        // Each export takes the file answer queued just before it; the CSV is compared whole, with
        // an "avant" row before steps 0 to 3, while the VCD and SVG are only checked for their S0
        // signal.
        for (const char *suffix : {"svg", "csv", "vcd"}) {
            const QString path = dir + QStringLiteral("/hazard.") + QString::fromLatin1(suffix);
            p.dialogs.fileAnswers.push_back(path);
            const bool saved = QString::fromLatin1(suffix) == QLatin1String("svg")   ? g->exportSvg()
                               : QString::fromLatin1(suffix) == QLatin1String("csv") ? g->exportCsv()
                                                                                     : g->exportVcd();
            QVERIFY(saved);
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            if (QLatin1String(suffix) == QLatin1String("csv"))
                QCOMPARE(bytes,
                         QByteArray("Étape,E0,E1,E2,S0\navant,1,1,1,1\n0,0,1,1,1\n1,0,1,1,1\n2,0,1,1,0\n3,0,1,1,1\n"));
            else if (QLatin1String(suffix) == QLatin1String("vcd"))
                QVERIFY(bytes.contains("$var wire 1 $ S0 $end"));
            else
                QVERIFY(bytes.contains("data-signal=\"S0\""));
        }
        // Removed again so the files do not outlive the test.
        QDir(dir).removeRecursively();
    }
};

// QTEST_MAIN builds the QApplication and runs each private slot in turn; the moc include supplies
// the Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(StepModeTest)
#include "step_mode_test.moc"
