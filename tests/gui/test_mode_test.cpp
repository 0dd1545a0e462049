// Test mode and the oscilloscope probe from the desktop: "Lancer" and its
// save prompt and checks, the test layout, the switches, "Fin", the probe's
// readings and its drop.

#include <QAction>
#include <QDockWidget>
#include <QGraphicsLineItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "app/images.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/palette.h"
#include "board/picture_item.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "engine/engine.h"
#include "engine/probe.h"
#include "engine/test_mode.h"
#include "started_program.h"

using namespace gvl::gui;
using gvl::ImageKind;

namespace {

// Exact text of the save prompt that "Exec" shows for a modified circuit. QCOMPARE on QString
// matches it character for character against the first recorded message.
const QString kSaveQuestion = QStringLiteral("Enregistrer les modifications ?");
// The leading space, the double space and the trailing "!" are all part of the text the failed
// check must show, because the comparison is exact.
const QString kNoOutput = QStringLiteral(" Aucune sortie n'a été définie !  Terminez le circuit avant de poursuivre !");
// Status-bar text expected as soon as the probe tool is chosen, whether through "Sonde" or
// "Oscillowiew".
const QString kProbeHintText = QStringLiteral(
    "Placez la sonde sur une connexion (L'oscilloscope indique un niveau haut ou un niveau bas)");

// Builds the path of picture number `picture` in the ImaList list. Every picture assertion below
// is therefore a comparison of paths returned by PictureItem::picture().
QString imaList(int picture) { return Images::path(ImageList::ImaList, picture); }

// The NON gate's input, its output, the LED's anode and cathode, the ground.
constexpr gvl::Hole kGateIn{5, 1}, kGateOut{8, 1}, kAnode{10, 1}, kCathode{12, 1}, kGround{14, 1};

// One started program with one new circuit window per test. `w` and `led` are filled by the
// constructor and buildInverterCircuit, and every helper reaches the board through `w`.
struct Program : StartedProgram {
    // The circuit window made active by the constructor's newCircuit(). All scene, board and
    // switch helpers dereference it without a check.
    CircuitWindow *w = nullptr;
    // Part number returned by placeLed. It stays 0 until buildInverterCircuit runs, and
    // ledPicture() and the "led" drop target need it set.
    int led = 0;

    // A new circuit of `inputs` inputs, from fresh editing values.
    explicit Program(int inputs = 1)
    {
        // The answer is queued before newCircuit() because newCircuit() consumes it at its prompt
        // for the number of inputs; queued later, the prompt would find nothing.
        dialogs.inputAnswers.push_back(QString::number(inputs));
        window.newCircuit();
        w = window.activeCircuitWindow();
    }

    gvl::Circuit &circuit() const { return w->circuit(); }
    BoardScene &scene() const { return *w->scene(); }
    // Found with findChild and dereferenced at once, so it relies on the main window owning a
    // TestMode object.
    TestMode &testMode() const { return *window.findChild<TestMode *>(); }
    gvl::Engine &engine() { return window.testEngine(); }
    // Names are converted from UTF-8 so that accented command names such as "Exécution" match the
    // window's own.
    QAction *item(const char *name) const { return window.item(QString::fromUtf8(name)); }

    // E0 -> NON -> LED -> ground, drawn with the placing routines; saved.
    void buildInverterCircuit()
    {
        // The circuit is built with the placing routines directly on the model; the board shows
        // the parts through its scene.
        gvl::Circuit &k = circuit();
        // The gate type 8 part goes at kGateIn, whose neighbours kGateIn (5,1) and kGateOut (8,1)
        // the constants above name as its input and output.
        QVERIFY(gvl::placeGate(k, kGateIn.col, kGateIn.row, 8) > 0);
        led = gvl::placeLed(k, kAnode.col, kAnode.row);
        QVERIFY(led > 0);
        // Joins hole (0,1) to the gate's input; probeSpotRules below treats (0,1) as input 1's
        // hole.
        QVERIFY(gvl::createWire(k, 0, 1, kGateIn.col, kGateIn.row) > 0);
        QVERIFY(gvl::createWire(k, kGateOut.col, kGateOut.row, kAnode.col, kAnode.row) > 0);
        QVERIFY(gvl::createWire(k, kCathode.col, kCathode.row, kGround.col, kGround.row) > 0);
        QVERIFY(gvl::placeGround(k, kGround.col, kGround.row) > 0);
        // Cleared last so that "Exec" starts without the save prompt. Tests that want the prompt
        // set it back to true.
        k.modified = false;
    }

    QString ledPicture() const { return scene().image(ImageKind::Diode, led)->picture(); }

    // The board view's viewport receives the mouse events, so every simulated press, move and
    // release targets it rather than the view.
    QWidget *fond() const { return w->board()->viewport(); }
    // Scene coordinates are twips; mapFromScene turns them into viewport pixels, rounding to whole
    // pixels.
    QPoint pixelOf(QPointF twips) const { return w->board()->mapFromScene(twips); }
    QPoint pixelOfHole(gvl::Hole h) const
    {
        // holeCentre gives the hole's centre in twips, which is then mapped to the pixel the
        // pointer must reach.
        const gvl::Point p = gvl::holeCentre(h.col, h.row);
        return pixelOf(QPointF(p.x, p.y));
    }
    // A move to where the pointer already is sends nothing: it first steps
    // one pixel aside.
    void moveToPixel(QPoint px)
    {
        // The first move goes one pixel down and right, so the second move is a real change and
        // generates a move event even when the pointer is already at `px`.
        QTest::mouseMove(fond(), px + QPoint(1, 1));
        QTest::mouseMove(fond(), px);
    }
    void moveTo(QPointF twips) { moveToPixel(pixelOf(twips)); }
    void moveToHole(gvl::Hole h) { moveToPixel(pixelOfHole(h)); }
    // Takes the centre of the picture's own bounding rectangle and maps it to the scene. The
    // pointer then lands mid-picture wherever the item sits.
    QPointF centreOf(const PictureItem *image) const { return image->mapToScene(image->boundingRect().center()); }
    // A click on switch i: the pointer comes over the switch, its hover
    // button shows, and the button is clicked.
    void clickSwitch(int i)
    {
        // Hovering first matters: the hover button only appears once the pointer is over the
        // switch, and the click lands on that button.
        const QPointF centre = centreOf(w->switchImage(i));
        moveTo(centre);
        QVERIFY(w->switchButton(i)->isVisible());
        // Clicks at the very pixel used for the hover, so the visible button is what receives the
        // press.
        QTest::mouseClick(fond(), Qt::LeftButton, {}, pixelOf(centre));
    }
    void dragProbeTo(QPointF twips)
    {
        // Oscilloscope picture number 1. The press on its centre, a move and a release at the
        // target form the drag that the probe's drop handling sees.
        PictureItem *probe = scene().image(ImageKind::Oscillo, 1);
        QTest::mousePress(fond(), Qt::LeftButton, {}, pixelOf(centreOf(probe)));
        QTest::mouseMove(fond(), pixelOf(twips));
        QTest::mouseRelease(fond(), Qt::LeftButton, {}, pixelOf(twips));
    }
};

}  // namespace

// Each slot builds its own Program, so no state carries over from one test to the next.
class TestModeTest : public QObject {
    Q_OBJECT
private slots:
    // Only Cancel and No are tried: Cancel must leave the test unstarted, while No starts it
    // without saving.
    void lancerAsksToSaveAModifiedCircuit_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("runs");
        QTest::newRow("Cancel") << int(Answer::Cancel) << false;
        QTest::newRow("No") << int(Answer::No) << true;
    }
    void lancerAsksToSaveAModifiedCircuit()
    {
        QFETCH(int, answer);
        QFETCH(bool, runs);
        Program p;
        p.buildInverterCircuit();
        p.circuit().modified = true;
        // Queued before the trigger so that the save prompt consumes it.
        p.dialogs.messageAnswers.push_back(static_cast<Answer>(answer));
        p.item("Exec")->trigger();
        // Exactly one message: the save question, with no check message after it.
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(p.dialogs.messages[0].text, kSaveQuestion);
        QCOMPARE(p.dialogs.messages[0].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(p.testMode().running(), runs);
        QCOMPARE(p.window.testRunning(), runs);
        // The board shows picture 14 while a test runs and picture 13 in editing, as
        // finRestoresTheEditingState also expects.
        QCOMPARE(p.scene().boardPicture(), runs ? 14 : 13);
        QCOMPARE(p.item("Fin")->isEnabled(), runs);
        QCOMPARE(p.item("Exec")->isEnabled(), !runs);
    }

    void anUnmodifiedCircuitStartsWithoutAPrompt()
    {
        Program p;
        p.buildInverterCircuit();
        // The toolbar button "Lancer" is a second route to the same start as "Exec"; an unmodified
        // circuit gives no message at all.
        p.window.onToolbarButton(QStringLiteral("Lancer"));
        QVERIFY(p.dialogs.messages.empty());
        QVERIFY(p.testMode().running());
    }

    void theTestLayout()
    {
        // Three inputs, so the loop below checks switches 1 to 3.
        Program p(3);
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        QVERIFY(p.testMode().running());

        // Each name is also the QVERIFY2 message, so a failure reports which item was wrong.
        for (const char *hidden : {"mnuEdit", "mnuWindow", "Nouveau", "Ouvrir", "Enregistre", "Enregistresous",
                                   "tableV", "Bout", "mnuaffichbar1", "Toolbar1:1", "Toolbar1:2", "Toolbar1:3",
                                   "Toolbar1:10", "Toolbar1:11", "Toolbar1:13"})
            QVERIFY2(!p.item(hidden)->isVisible(), hidden);
        for (const char *shown : {"mnuFile", "mnuView", "Exécution", "mnuHelp", "Config", "mnuFilePrint", "Quitte",
                                  "Oscillowiew", "mnuaffichbar3", "Toolbar1:5", "Toolbar1:7", "Toolbar1:8",
                                  "Toolbar1:14", "Toolbar1:15", "Toolbar1:17", "Toolbar1:19"})
            QVERIFY2(p.item(shown)->isVisible(), shown);
        QVERIFY(!p.item("Exec")->isEnabled());
        QVERIFY(!p.item("Toolbar1:7")->isEnabled());
        QVERIFY(p.item("Fin")->isEnabled());
        QVERIFY(p.item("Toolbar1:8")->isEnabled());
        QVERIFY(p.item("Oscillowiew")->isEnabled());
        QVERIFY(p.item("Toolbar1:17")->isEnabled());
        QVERIFY(!p.item("Toolbar1:17")->isChecked());
        QVERIFY(!p.window.toolBox()->isVisible());

        QCOMPARE(p.scene().boardPicture(), 14);
        // The board is shifted by 225 twips in test mode; after "Fin" it is back at 0.
        QCOMPARE(p.w->board()->leftTwips(), 225);
        QVERIFY(p.w->board()->isVisible());
        for (int i = 1; i <= 3; ++i) {
            // inputLevels is indexed from 1, like the switches. Every input starts at 0.
            QCOMPARE(p.engine().inputLevels[i], 0);
            QCOMPARE(p.w->switchImage(i)->picture(), imaList(15));
            QVERIFY(p.w->switchImage(i)->isEnabled());
        }
        // Every lead black; the input at 0 lights the LED behind the inverter.
        for (int c = 0; c < gvl::kColumns; ++c)
            for (int r = 0; r < gvl::kRows; ++r)
                for (const gvl::Layer33 *layer :
                     {&p.circuit().leadUp, &p.circuit().leadRight, &p.circuit().leadDown, &p.circuit().leadLeft})
                    if (const int lead = (*layer)(c, r); lead > 0)
                        QCOMPARE(p.scene().lead(lead)->pen().color(), QColor(Qt::black));
        // With E0 at 0 the gate drives the LED, whose picture is 10 here. It becomes 9 once the
        // switch is at 1.
        QCOMPARE(p.ledPicture(), imaList(10));
    }

    void twoClicksOnASwitchGiveBackEveryLed()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        const QString first = p.ledPicture();
        QCOMPARE(first, imaList(10));

        // After the click the hover button hides; input 1 goes to 1, the switch shows picture 16,
        // and the LED shows 9.
        p.clickSwitch(1);
        QVERIFY(!p.w->switchButton(1)->isVisible());
        QCOMPARE(p.engine().inputLevels[1], 1);
        QCOMPARE(p.w->switchImage(1)->picture(), imaList(16));
        QCOMPARE(p.ledPicture(), imaList(9));

        p.clickSwitch(1);
        // The pointer is still over the switch, so the button shows again, now with picture 18.
        // Over a switch at 0 it shows 17, as hoverButtonAndBoardStatus checks.
        QCOMPARE(p.w->switchButton(1)->picture(), imaList(18));  // shown over a switch at 1
        QCOMPARE(p.engine().inputLevels[1], 0);
        QCOMPARE(p.w->switchImage(1)->picture(), imaList(15));
        // After the second click the LED matches its first reading, so the circuit was recomputed
        // from the switch's new level.
        QCOMPARE(p.ledPicture(), first);
    }

    void hoverButtonAndBoardStatus()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        const QPointF centre = p.centreOf(p.w->switchImage(1));
        p.moveTo(centre);
        PictureItem *button = p.w->switchButton(1);
        QVERIFY(button->isVisible());
        // Switch 1's hover button sits at (330, 1050) twips.
        QCOMPARE(button->pos(), QPointF(330, 1050));
        QCOMPARE(button->picture(), imaList(17));
        // 10 twips right of the switch's centre is already over the button, which sets its own
        // status text.
        p.moveTo(centre + QPointF(10, 0));  // now over the button
        QCOMPARE(p.window.status(), QStringLiteral("Cliquez pour ouvrir ou fermer l'interrupteur"));
        // (3000, 6000) twips is bare board, so the button hides and the default status returns.
        p.moveTo(QPointF(3000, 6000));      // the bare board
        QVERIFY(!button->isVisible());
        QCOMPARE(p.window.status(), QStringLiteral("Aide en ligne : F1"));
    }

    void aSwitchChangeDoesNotResetLevels()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        // A hole that no run reaches keeps whatever level it had.
        p.engine().levelGrid.set(30, 20, 1);
        p.clickSwitch(1);
        QCOMPARE(p.engine().level(30, 20), 1);
    }

    void finRestoresTheEditingState()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        // The probe is turned on before "Fin" so that "Fin" has to hide it and uncheck both its
        // commands.
        p.item("Oscillowiew")->trigger();
        p.clickSwitch(1);
        p.item("Fin")->trigger();

        QVERIFY(!p.testMode().running());
        QVERIFY(!p.window.testRunning());
        QVERIFY(!p.engine().testRunning);
        QCOMPARE(p.scene().boardPicture(), 13);
        QCOMPARE(p.w->board()->leftTwips(), 0);
        QCOMPARE(p.ledPicture(), imaList(9));
        QCOMPARE(p.w->switchImage(1)->picture(), imaList(15));
        QVERIFY(!p.w->switchImage(1)->isEnabled());
        for (int c = 0; c < gvl::kColumns; ++c)
            for (int r = 0; r < gvl::kRows; ++r)
                for (const gvl::Layer33 *layer :
                     {&p.circuit().leadUp, &p.circuit().leadRight, &p.circuit().leadDown, &p.circuit().leadLeft})
                    if (const int lead = (*layer)(c, r); lead > 0) {
                        // After "Fin" each lead gets its palette colour back through leadColour
                        // and paletteColour, replacing the black it had during the test.
                        const gvl::Rgb rgb = gvl::paletteColour(p.circuit().leadColour(lead));
                        QCOMPARE(p.scene().lead(lead)->pen().color(), QColor(rgb.red, rgb.green, rgb.blue));
                    }
        QVERIFY(p.item("Exec")->isEnabled());
        QVERIFY(!p.item("Fin")->isEnabled());
        QVERIFY(p.item("mnuEdit")->isVisible());
        QVERIFY(!p.item("Oscillowiew")->isVisible());
        QVERIFY(!p.item("Oscillowiew")->isChecked());
        QVERIFY(!p.item("Toolbar1:17")->isChecked());
        QVERIFY(!p.scene().image(ImageKind::Oscillo, 1)->isVisible());
        // Tool 0 with "ES" checked is the editing state the board returns to.
        QCOMPARE(p.window.editor().state.currentTool, 0);
        QVERIFY(p.item("ES")->isChecked());
        // The switch keeps its state after the test; the next start sets it to 0.
        QCOMPARE(p.engine().inputLevels[1], 1);
        // The restart resets input 1 to 0 and starts with the probe off, even though it was on
        // when the previous test ended.
        p.item("Exec")->trigger();
        QCOMPARE(p.engine().inputLevels[1], 0);
        QVERIFY(!p.item("Oscillowiew")->isChecked());
        QVERIFY(!p.scene().image(ImageKind::Oscillo, 1)->isVisible());
    }

    void fermerEndsTheTestFirst()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        QVERIFY(p.testMode().running());
        // "Fermer" during a test first ends the test. The circuit is unmodified, so the window
        // then closes without a prompt and no child window remains.
        p.item("Fermer")->trigger();
        QVERIFY(!p.testMode().running());
        QVERIFY(!p.engine().testRunning);
        QCOMPARE(p.window.childWindowCount(), 0);
    }

    void theWindowUnderTestActiveAgainKeepsTheTest()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        p.item("Oscillowiew")->trigger();
        QMdiSubWindow *sub = p.window.mdiArea()->activeSubWindow();
        QVERIFY(sub);
        // Clearing the active sub-window and setting it again forces a real deactivation and
        // reactivation of the same window.
        p.window.mdiArea()->setActiveSubWindow(nullptr);
        p.window.mdiArea()->setActiveSubWindow(sub);
        QVERIFY(p.testMode().running());
        QVERIFY(p.window.testRunning());
        QVERIFY(!p.window.toolBox()->isVisible());
        QVERIFY(!p.item("Exec")->isEnabled());
        QCOMPARE(p.w->board()->leftTwips(), 225);
        // Tool 20 is the value that turning the probe on sets. It survives the reactivation along
        // with the test layout.
        QCOMPARE(p.window.editor().state.currentTool, 20);
        QVERIFY(p.item("Toolbar1:17")->isChecked());
    }

    void anotherCircuitActiveEndsTheTest()
    {
        Program p;
        p.buildInverterCircuit();
        CircuitWindow *first = p.w;
        p.item("Exec")->trigger();
        // Queues the input count for the second newCircuit() prompt; without it that prompt would
        // have no answer.
        p.dialogs.inputAnswers.push_back(QStringLiteral("1"));
        p.window.newCircuit();
        QVERIFY(p.window.activeCircuitWindow() != first);
        QVERIFY(!p.testMode().running());
        // Activating another circuit ends the test, and the first window's board returns to
        // editing picture 13.
        QCOMPARE(first->scene()->boardPicture(), 13);
        QVERIFY(p.item("Exec")->isEnabled());
    }

    void aFullWorkListIsReportedOnceATest()
    {
        Program p;
        p.buildInverterCircuit();
        // The inverter's output wired back to its input: it fires for ever.
        gvl::Circuit &k = p.circuit();
        // These three wires run from the output up to row 3, across to column 5 and down to the
        // input, closing the loop named above.
        QVERIFY(gvl::createWire(k, kGateOut.col, kGateOut.row, kGateOut.col, 3) > 0);
        QVERIFY(gvl::createWire(k, kGateOut.col, 3, kGateIn.col, 3) > 0);
        QVERIFY(gvl::createWire(k, kGateIn.col, 3, kGateIn.col, kGateIn.row) > 0);
        k.modified = false;
        p.item("Exec")->trigger();
        QVERIFY(p.testMode().running());
        // The warning comes at start and the test still runs; the title and icon are checked
        // against the engine's own message text.
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(p.dialogs.messages[0].text, QString::fromUtf8(gvl::kWorkListFullMessage));
        QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE"));
        QCOMPARE(p.dialogs.messages[0].icon, MessageIcon::Warning);
        p.clickSwitch(1);
        // Two more switch changes set the loop going again but add no message: the warning appears
        // once per test.
        p.clickSwitch(1);
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        // The next test reports it again.
        p.item("Fin")->trigger();
        p.item("Exec")->trigger();
        // "Fin" and a new "Exec" start a new test, so a second message is recorded.
        QCOMPARE(p.dialogs.messages.size(), size_t(2));
    }

    void aFailedCheckShowsItsMessageAndStartsNothing()
    {
        Program p;
        // Its return value is not checked. A lone gate has no LED and no ground, which is what the
        // output check rejects.
        gvl::placeGate(p.circuit(), 5, 1, 8);  // no LED, no ground: no output
        // Cleared so that the single recorded message is the check's error, not the save prompt.
        p.circuit().modified = false;
        p.item("Exec")->trigger();
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(p.dialogs.messages[0].text, kNoOutput);
        QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE - Erreur"));
        QCOMPARE(p.dialogs.messages[0].icon, MessageIcon::Error);
        QCOMPARE(p.dialogs.messages[0].buttons, MessageButtons::Ok);
        QVERIFY(!p.testMode().running());
        // A refused start leaves the editing layout as it was: picture 13, "Exec" enabled, edit
        // menu and tool box shown.
        QCOMPARE(p.scene().boardPicture(), 13);
        QVERIFY(p.item("Exec")->isEnabled());
        QVERIFY(p.item("mnuEdit")->isVisible());
        QVERIFY(p.window.toolBox()->isVisible());
    }

    void theProbeShowsTheLevelUnderThePointer()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        p.window.onToolbarButton(QStringLiteral("Sonde"));
        PictureItem *probe = p.scene().image(ImageKind::Oscillo, 1);
        QVERIFY(probe);
        QVERIFY(probe->isVisible());
        // The probe appears at (4000, 5000) twips and both of its commands become checked.
        QCOMPARE(probe->pos(), QPointF(4000, 5000));
        QVERIFY(p.item("Toolbar1:17")->isChecked());
        QVERIFY(p.item("Oscillowiew")->isChecked());
        QCOMPARE(p.window.editor().state.currentTool, 20);
        QCOMPARE(p.window.status(), kProbeHintText);

        // The wire from the gate's output carries 1 (its input is at 0).
        PictureItem *wire = nullptr;
        // The wire's number is stored in the item's data(1). The `rec &&` test skips items that
        // findWire cannot match before reading `first`.
        for (PictureItem *co : p.scene().images(ImageKind::Co))
            if (const gvl::WireRecord *rec = p.circuit().findWire(co->data(1).toInt()); rec && rec->first == kGateOut)
                wire = co;
        QVERIFY(wire);
        p.moveTo(p.centreOf(wire));
        // The wire from the gate's output is at 1, so the probe shows picture 24; picture 23 is
        // what it shows for low.
        QCOMPARE(probe->picture(), imaList(24));
        // An empty hole reads low; so does the ground the LED's 1 reaches.
        p.moveToHole({30, 20});
        QCOMPARE(probe->picture(), imaList(23));
        p.moveToHole(kGateOut);
        QCOMPARE(probe->picture(), imaList(24));
        // The engine holds 1 at the ground hole, yet the probe shows 23 there, so the reading at a
        // ground does not follow the grid level.
        QCOMPARE(p.engine().level(kGround.col, kGround.row), 1);
        p.moveToHole(kGround);
        QCOMPARE(probe->picture(), imaList(23));
        // The input hole at 0.
        p.moveToHole({0, 1});
        QCOMPARE(probe->picture(), imaList(23));
        p.clickSwitch(1);
        // The hole is revisited after the click because the probe picture only changes on pointer
        // moves.
        p.moveToHole({0, 1});
        QCOMPARE(probe->picture(), imaList(24));

        // The same command turns it off.
        p.item("Oscillowiew")->trigger();
        QVERIFY(!probe->isVisible());
        QVERIFY(!p.item("Toolbar1:17")->isChecked());
        QCOMPARE(p.window.editor().state.currentTool, 0);
    }

    // x and y are scene twips, and pointer is the value probeSpotAt reports for the cursor,
    // compared as a plain number.
    void probeSpotRules_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("pointer");
        QTest::addColumn<bool>("onHole");
        QTest::newRow("outside the board") << 700.0 << 3000.0 << 0 << false;
        QTest::newRow("on the edge of the zone") << 800.0 << 3000.0 << 0 << false;
        QTest::newRow("zone, outside the holes") << 900.0 << 1000.0 << 7 << false;
        QTest::newRow("between hole lines") << 1100.0 << 1200.0 << 7 << false;
        QTest::newRow("empty hole") << 7000.0 << 5000.0 << 7 << false;
        // Rows 431 to 433 bound the hole's catch area. The input hole answers at (1000,1200) and
        // at 59 twips off on both axes (1059,1141), but not at 61 twips off in x (1061,1200).
        QTest::newRow("input hole") << 1000.0 << 1200.0 << 6 << true;
        QTest::newRow("input hole, 59 twips off") << 1059.0 << 1141.0 << 6 << true;
        QTest::newRow("input hole, 61 twips off") << 1061.0 << 1200.0 << 7 << false;
    }
    void probeSpotRules()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, pointer);
        QFETCH(bool, onHole);
        // A bare one-input circuit with its input holes marked. probeSpotAt needs only the model
        // and twips, no window.
        gvl::Circuit k(1);
        k.setInputs(1);
        k.markInputHoles();
        const ProbeSpot spot = probeSpotAt(k, x, y);
        QCOMPARE(spot.pointer, pointer);
        QCOMPARE(spot.onHole, onHole);
        // The hole is compared only when the spot is on one; otherwise its content is left
        // unchecked.
        if (onHole)
            QCOMPARE(spot.hole, (gvl::Hole{0, 1}));
    }

    // Most targets take the drop, including the probe itself. A switch or an input's name label
    // leaves the probe where it was.
    void theProbeDropsCentredOnTheDropPoint_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("moves");
        QTest::newRow("board") << QStringLiteral("board") << true;
        QTest::newRow("gate") << QStringLiteral("gate") << true;
        QTest::newRow("LED") << QStringLiteral("led") << true;
        QTest::newRow("itself") << QStringLiteral("probe") << true;
        QTest::newRow("switch") << QStringLiteral("switch") << false;
        QTest::newRow("input name") << QStringLiteral("label") << false;
    }
    void theProbeDropsCentredOnTheDropPoint()
    {
        QFETCH(QString, target);
        QFETCH(bool, moves);
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        p.item("Oscillowiew")->trigger();
        PictureItem *probe = p.scene().image(ImageKind::Oscillo, 1);
        const QPointF before = probe->pos();

        QPointF at;
        if (target == QLatin1String("board"))
            at = QPointF(7015, 2985);
        else if (target == QLatin1String("gate"))
            at = p.centreOf(p.scene().images(ImageKind::Porte).value(0));
        else if (target == QLatin1String("led"))
            at = p.centreOf(p.scene().image(ImageKind::Diode, p.led));
        else if (target == QLatin1String("probe"))
            at = p.centreOf(probe) + QPointF(60, 30);
        else if (target == QLatin1String("switch"))
            at = p.centreOf(p.w->switchImage(1));
        else
            at = p.scene().label(gvl::LabelKind::NomEnt, 1)->sceneBoundingRect().center();
        // Pixels are 15 twips: the drop point is where the pointer lands.
        const QPointF landed = p.w->board()->mapToScene(p.pixelOf(at));
        // The expected spot is worked out from where the pointer really lands, after rounding to
        // pixels, not from `at`.
        p.dragProbeTo(at);
        const QRectF box = probe->boundingRect();
        // A probe that moves is centred on the landing point, rounded to whole twips: for
        // instance, landed x 7020 with a 450-twip-wide box gives left 6795.
        const QPointF expected = moves ? QPointF(qRound(landed.x() - box.width() / 2),
                                                 qRound(landed.y() - box.height() / 2))
                                       : before;
        QCOMPARE(probe->pos(), expected);
        // The release has ended the drag whatever the target.
        QVERIFY(!p.testMode().probe().dragging());
    }

    void aBoardPressDuringATestPlacesNothing()
    {
        Program p;
        p.buildInverterCircuit();
        p.item("Exec")->trigger();
        // The gate count is taken before the click; it must be unchanged afterwards.
        const int parts = p.circuit().kind(gvl::Kind::Gate).count;
        // A placing tool is left selected, as editing might leave it, so the click would place a
        // gate if test mode did not block it.
        p.window.editor().state.currentTool = gvl::kToolGate;  // whatever tool was left
        p.window.editor().state.currentGateType = 1;
        // Moves first so the hover state matches the hole the click then lands on.
        p.moveToHole({20, 10});
        QTest::mouseClick(p.fond(), Qt::LeftButton, {}, p.pixelOfHole({20, 10}));
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, parts);
        QVERIFY(p.testMode().running());
    }
};

// QTEST_MAIN builds the application object and runs every private slot of TestModeTest in order;
// the moc include supplies the Q_OBJECT code.
QTEST_MAIN(TestModeTest)
#include "test_mode_test.moc"
