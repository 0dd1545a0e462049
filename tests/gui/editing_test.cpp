// Editing the board from the desktop: the tool box and its prompts, the
// pickers, placing by a press, the wire drag, output markers, erase and undo.

#include <QAction>
#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include "app/images.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/palette.h"
#include "board/picture_item.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/editing_controller.h"
#include "editing/picker_panel.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "started_program.h"

using namespace gvl::gui;
using gvl::ImageKind;

namespace {

// Status text shown when no tool is in hand; tests compare the status bar to it after a placement,
// a cancel or a refusal to prove the tool was released.
const QString kNoTool = QStringLiteral("Aide en ligne : F1");
// Prompt of the wire tool while it waits for a press on a start hole (kToolWireStart); the tool
// comes back to it after each wire drawn or each refused release.
const QString kWireStartPrompt = QStringLiteral(
    "Cliquez sur un emplacement valide pour indiquer le début de la connexion à ajouter (Aide : F1)");
// Prompt shown once a press has caught a valid start hole and the button is still held
// (kToolWireEnd); compared character for character with the program's own text.
const QString kWireEndPrompt =
    QStringLiteral("Relachez le bouton de la souris sur un emplacement valide pour indiquer la fin de la connexion "
                   "à ajouter (Aide : F1)");

// A new circuit with two inputs, from fresh editing values.
struct Program : ProgramWithCircuit {
    // Shortcuts to the circuit, its scene and its controller, so each test reads p.circuit() or
    // p.scene() instead of going through w each time.
    gvl::Circuit &circuit() const { return w->circuit(); }
    BoardScene &scene() const { return *w->scene(); }
    // findChild returns the first EditingController under the window, or null; the tests call
    // through it unchecked, so they rely on the window owning one.
    EditingController *controller() const { return window.findChild<EditingController *>(); }
    QAction *item(const QString &name) const { return window.item(name); }
    bool enabled(const QString &name) const { return item(name)->isEnabled(); }
    // Tool-box buttons are actions named "Toolbar2:N"; a button counts as pressed when its action
    // is checked.
    bool pressed(int button) const { return item(QStringLiteral("Toolbar2:%1").arg(button))->isChecked(); }
    // Scans buttons 1 to 18 and lists the checked ones, so a test can prove exactly one button
    // stays down ({button}) or none does (empty).
    QList<int> pressedButtons() const
    {
        QList<int> out;
        for (int i = 1; i <= 18; ++i)
            if (pressed(i))
                out << i;
        return out;
    }
    // Triggering the action runs the same slots as a click on the button, and the asserts after it
    // see their effects at once.
    void toolBox(int button) { item(QStringLiteral("Toolbar2:%1").arg(button))->trigger(); }

    // Maps a point in scene units to an integer pixel of the board view through mapFromScene, so a
    // hole can be hit at its exact centre.
    QPoint pixelOf(QPointF twips) const { return w->board()->mapFromScene(twips); }
    // Example from the wire tests: holes (0, 1) and (5, 1) centre at (1000, 1200) and (2000,
    // 1200), and (4, 1) at 1800, so columns lie 200 scene units apart.
    QPoint pixelOfHole(int c, int r) const
    {
        const gvl::Point p = gvl::holeCentre(c, r);
        return pixelOf(QPointF(p.x, p.y));
    }
    // Mouse events straight to the board's viewport, at exact pixels (the
    // platform's own pointer would round through the screen).
    void send(QEvent::Type type, QPoint px, Qt::MouseButton button, Qt::MouseButtons held)
    {
        // The global position is derived from the same pixel through fond()->mapToGlobal, so
        // handlers that read either position agree; `held` carries the buttons down after the
        // event.
        QMouseEvent event(type, QPointF(px), QPointF(fond()->mapToGlobal(px)), button, held, Qt::NoModifier);
        // sendEvent delivers the event before returning, so each helper's effect is complete when
        // the next line checks it.
        QApplication::sendEvent(fond(), &event);
    }
    // A move carries buttons_, so a move during a drag reports the left button held, which the
    // wire preview follows.
    void moveTo(QPoint px) { send(QEvent::MouseMove, px, Qt::NoButton, buttons_); }
    void moveToHole(int c, int r) { moveTo(pixelOfHole(c, r)); }
    void press(QPoint px)
    {
        // Set before sending, because a press event reports its own button among the held ones.
        buttons_ = Qt::LeftButton;
        send(QEvent::MouseButtonPress, px, Qt::LeftButton, buttons_);
    }
    void release(QPoint px)
    {
        // Cleared before sending, because a release reports the buttons still held without the one
        // released.
        buttons_ = Qt::NoButton;
        send(QEvent::MouseButtonRelease, px, Qt::LeftButton, buttons_);
    }
    void rightClick(QPoint px)
    {
        // The right button is added to the held set only for the press; buttons_ is left as it
        // was, so a right-click during a left drag keeps that drag's state.
        send(QEvent::MouseButtonPress, px, Qt::RightButton, buttons_ | Qt::RightButton);
        send(QEvent::MouseButtonRelease, px, Qt::RightButton, buttons_);
    }
    // Held-button state shared by press, release and moveTo; it starts with no button, as a fresh
    // Program has no drag under way.
    Qt::MouseButtons buttons_ = Qt::NoButton;
    // Moves to a hole and presses there.
    void pressHole(int c, int r)
    {
        // Moving first sets the editor's hover state (cursorValid, the pointer) for that hole, as
        // a real user's pointer would; press and release then fall on the same pixel, so no drag
        // is made.
        moveToHole(c, r);
        press(pixelOfHole(c, r));
        release(pixelOfHole(c, r));
    }
    // Draws a wire by a drag from one hole to another with the wire tool chosen.
    void dragWire(int c1, int r1, int c2, int r2)
    {
        // Needs the wire tool chosen; the move between press and release carries the held left
        // button, so the preview line follows to the end hole before the release draws the wire.
        moveToHole(c1, r1);
        press(pixelOfHole(c1, r1));
        moveToHole(c2, r2);
        release(pixelOfHole(c2, r2));
    }
    // Clicks the middle of a part image.
    void clickImage(PictureItem *image)
    {
        // The centre of the image's bounding rectangle goes to the scene, then to pixels; there is
        // no move first, so the press falls on whatever item lies topmost there.
        const QPoint at = pixelOf(image->mapToScene(image->boundingRect().center()));
        press(at);
        release(at);
    }
};

// Cursors are compared by shape and by their pixmap's image, so two custom pointers that share a
// shape but differ in artwork count as different.
bool sameCursor(const QCursor &a, const QCursor &b)
{
    return a.shape() == b.shape() && a.pixmap().toImage() == b.pixmap().toImage();
}

}  // namespace

// Each slot builds its own Program, so no tool, undo step or beep count carries from one test to
// the next.
class EditingTest : public QObject {
    Q_OBJECT
private slots:
    // Buttons 1 to 8 are the gate buttons, button i giving gate type i; the row name is also the
    // gate name the prompt must end with.
    void gateButtonsShowTheirPromptAndStayPressed_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("name");
        const char *names[] = {"ET", "ET-NON", "OU", "OU-NON", "OU EXCLUSIF", "OU-NON EXCLUSIF", "OUI", "NON"};
        for (int i = 1; i <= 8; ++i)
            QTest::newRow(names[i - 1]) << i << QString::fromUtf8(names[i - 1]);
    }
    // Choosing a gate changes nothing on the board, so besides the prompt, the single pressed
    // button and the gate type, undo must stay off.
    void gateButtonsShowTheirPromptAndStayPressed()
    {
        QFETCH(int, button);
        QFETCH(QString, name);
        Program p;
        p.toolBox(button);
        QCOMPARE(p.window.status(),
                 QStringLiteral("Cliquez sur un emplacement valide pour ajouter une porte ") + name +
                     QStringLiteral(" (Aide : F1)"));
        QCOMPARE(p.pressedButtons(), QList<int>{button});
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGate);
        QCOMPARE(p.window.editor().state.currentGateType, button);
        QCOMPARE(p.w->helpContext, 22);
        QVERIFY(!p.enabled("Annulation"));
    }

    // Each row gives the tool-box button, the tool code it must set and its prompt; button 18 sets
    // tool 0 and turns on erase mode instead.
    void toolButtonsShowTheirPrompts_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("Diode") << 12 << 2
                               << QStringLiteral("Cliquez sur un emplacement valide pour ajouter une DEL (Aide : F1)");
        QTest::newRow("Afficheur") << 13 << 5
                                   << QStringLiteral("Cliquez sur un emplacement valide pour ajouter un afficheur 7 "
                                                     "segments (Aide : F1)");
        QTest::newRow("Connexion") << 15 << 3 << kWireStartPrompt;
        QTest::newRow("Effacer") << 18 << 0 << QStringLiteral("Cliquez sur l'élément à effacer (Aide: F1)");
    }
    void toolButtonsShowTheirPrompts()
    {
        QFETCH(int, button);
        QFETCH(int, tool);
        QFETCH(QString, prompt);
        Program p;
        // Placed straight on the circuit, not through a tool; showEditCommands is then called
        // before the tool box is used, so the window's commands match a board with a part.
        gvl::placeLed(p.circuit(), 30, 20);  // a part, so that "Effacer" is on
        p.window.showEditCommands();
        p.toolBox(button);
        QCOMPARE(p.window.status(), prompt);
        QCOMPARE(p.pressedButtons(), QList<int>{button});
        QCOMPARE(p.window.editor().state.currentTool, tool);
        // Erase mode follows button 18 alone, whatever tool code the row expects.
        QCOMPARE(p.window.editor().state.eraseMode, button == 18);
    }

    void pressOnValidHolePlacesGateOnce()
    {
        Program p;
        p.toolBox(1);
        // Hovering alone decides validity: cursorValid and the valid-place pointer,
        // Images::pointer(1), are set before any press.
        p.moveToHole(10, 5);
        QVERIFY(p.window.editor().state.cursorValid);
        QVERIFY(sameCursor(p.fond()->cursor(), Images::pointer(1)));
        // A press without a release is enough: parts are placed on the press itself.
        p.press(p.pixelOfHole(10, 5));

        PictureItem *gate = p.scene().image(ImageKind::Porte, 1);
        QVERIFY(gate);
        // The gate image lands at (3090, 1900) in scene units, the expected value written as a sum
        // of offsets.
        QCOMPARE(gate->pos(), QPointF(1000 + 2000 + 90, 1000 + 1000 - 100));
        // Placing this gate brings three leads, numbered 1 to 3, each with its own scene item.
        QCOMPARE(p.circuit().leadSerial, 3);
        for (int lead = 1; lead <= 3; ++lead)
            QVERIFY(p.scene().lead(lead));
        // gateGrid at the anchor hole holds the gate's type; with type 1 this reads 1 (the erase
        // test shows 8 for a NON gate of index 1).
        QCOMPARE(p.circuit().gateGrid(10, 5), 1);
        QVERIFY(p.circuit().modified);
        // The tool serves once: after the placement no button is down, the status is kNoTool, and
        // undo and both erase commands are on.
        QVERIFY(p.pressedButtons().isEmpty());
        QCOMPARE(p.window.status(), kNoTool);
        for (const char *name : {"Annulation", "Toolbar1:11", "Effac", "Toolbar2:18"})
            QVERIFY2(p.enabled(QString::fromUtf8(name)), name);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);

        // The tool served once: a second press places nothing and does not beep.
        p.pressHole(20, 5);
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 1);
        QVERIFY(!p.scene().image(ImageKind::Porte, 2));
        // With no tool in hand a press on the board is not an error, so the press at (20, 5)
        // neither places nor beeps.
        QCOMPARE(p.dialogs.beeps, 0);
    }

    void pressOnInvalidPlaceBeepsAndKeepsTheTool()
    {
        Program p;
        p.toolBox(3);
        // Halfway between two hole lines: no hole is caught.
        const QPoint between = p.pixelOf(QPointF(2100, 2100));
        // With columns 200 units apart from 1000, x 2100 falls between the centres of columns 5
        // and 6, so no hole is caught.
        p.moveTo(between);
        QVERIFY(!p.window.editor().state.cursorValid);
        // An invalid hover shows Images::pointer(2) on the board instead of the placing pointer.
        QVERIFY(sameCursor(p.fond()->cursor(), Images::pointer(2)));
        p.press(between);
        // An invalid press beeps once and keeps both the gate tool and its pressed button, so the
        // user can try again.
        QCOMPARE(p.dialogs.beeps, 1);
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGate);
        QCOMPARE(p.pressedButtons(), QList<int>{3});
    }

    // Scene point (600, 3000) lies left of column 0's centre at x 1000, in the zone off the board;
    // there the pointer is an arrow and a press drops the tool without a beep.
    void pressOutsideTheBoardZoneCancelsTheTool()
    {
        Program p;
        p.toolBox(12);
        const QPoint outside = p.pixelOf(QPointF(600, 3000));
        p.moveTo(outside);
        QVERIFY(p.window.editor().state.pointerOffBoard);
        QCOMPARE(p.fond()->cursor().shape(), Qt::ArrowCursor);
        p.press(outside);
        QCOMPARE(p.dialogs.beeps, 0);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QVERIFY(p.pressedButtons().isEmpty());
        QCOMPARE(p.window.status(), kNoTool);
    }

    void partImagesShowThePlacingPointer()
    {
        Program p;
        gvl::placeLed(p.circuit(), 30, 20);
        PictureItem *led = p.scene().image(ImageKind::Diode, 1);
        // A part image has no cursor of its own until a placing tool is chosen; then it takes
        // Images::pointer(2).
        QVERIFY(led && !led->hasCursor());
        p.toolBox(1);
        QVERIFY(led->hasCursor());
        QVERIFY(sameCursor(led->cursor(), Images::pointer(2)));
        // A press on the LED's image is the image's, not the board's: nothing is placed, no beep.
        p.clickImage(led);
        // The press is handled by the image, so the gate tool stays in hand but nothing is placed
        // and nothing beeps.
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        QCOMPARE(p.dialogs.beeps, 0);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGate);
    }

    void fifthDisplayIsRefused()
    {
        Program p;
        // Four displays placed directly, 8 columns apart (columns 5, 13, 21 and 29, row 10), fill
        // the limit the message names.
        for (int i = 0; i < 4; ++i)
            QVERIFY(gvl::placeDisplay(p.circuit(), 5 + 8 * i, 10) > 0);
        p.toolBox(1);  // a gate tool in hand first
        p.toolBox(13);
        // The refusal comes when the display tool is chosen, before any press: one error box, with
        // its title, icon and single Ok button checked below.
        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        QCOMPARE(m.text, QStringLiteral(" Vous ne pouvez pas utiliser plus de quatre afficheurs\n\n' 7 segments ' "
                                        "simultanément !"));
        QCOMPARE(m.title, QStringLiteral("GRAVELUNE - Erreur"));
        QCOMPARE(m.icon, MessageIcon::Error);
        QCOMPARE(m.buttons, MessageButtons::Ok);
        // The refusal leaves no tool at all: the gate chosen before is gone too.
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QVERIFY(p.pressedButtons().isEmpty());
        QCOMPARE(p.window.status(), kNoTool);
        // With no tool left, a press at (20, 22) places no gate and does not beep.
        p.pressHole(20, 22);
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        QCOMPARE(p.dialogs.beeps, 0);
    }

    // Every pin hole of every kind of part takes the presses of the placing
    // tools, as the board's rules decide, even where a part's image lies over it.
    void everyPinHoleTakesThePressesItsRulesAccept_data()
    {
        // Each row names a placing tool; gateType matters only for the gate rows, where 1 and 8
        // give two gate types with different pins.
        QTest::addColumn<int>("tool");
        QTest::addColumn<int>("gateType");
        QTest::newRow("porte ET") << gvl::kToolGate << 1;
        QTest::newRow("porte NON") << gvl::kToolGate << 8;
        QTest::newRow("DEL") << gvl::kToolLed << 0;
        QTest::newRow("connexion") << gvl::kToolWireStart << 0;
        QTest::newRow("afficheur") << gvl::kToolDisplay << 0;
        QTest::newRow("décodeur") << gvl::kToolDecoder << 0;
        QTest::newRow("additionneur 1 bit") << gvl::kToolAdder1 << 0;
        QTest::newRow("additionneur 2 bits") << gvl::kToolAdder2 << 0;
        QTest::newRow("additionneur 4 bits") << gvl::kToolAdder4 << 0;
        QTest::newRow("Vcc") << gvl::kToolVcc << 0;
        QTest::newRow("masse") << gvl::kToolGround << 0;
        QTest::newRow("3 portes ET") << gvl::kToolChipEt3 << 0;
        QTest::newRow("3 portes OU") << gvl::kToolChipOu3 << 0;
        QTest::newRow("2 portes ET") << gvl::kToolChipEt4 << 0;
        QTest::newRow("2 portes OU") << gvl::kToolChipOu4 << 0;
    }
    void everyPinHoleTakesThePressesItsRulesAccept()
    {
        QFETCH(int, tool);
        QFETCH(int, gateType);
        Program p;
        gvl::Circuit &c = p.circuit();
        // For the wire tool the part under test is a wire from input hole (0, 1) to (12, 1).
        if (tool == gvl::kToolWireStart) {
            p.wires({{0, 1}, {12, 1}});
        } else {
            // kindOfTool maps the tool to its part kind; placeByHand then places it at (20, 10)
            // through the editor, as a press would, and `acted` tells that it was placed.
            gvl::Kind kind{};
            QVERIFY(gvl::kindOfTool(tool, kind));
            p.window.editor().state.currentGateType = gateType;
            QVERIFY(gvl::placeByHand(c, p.window.editor(), kind, 20, 10).acted);
        }
        // The part's pin holes: the connection holes away from the input switches.
        QList<gvl::Hole> pins;
        // Collects every hole of state 1 from column 5 to the last column in every row; these are
        // the holes the part's pins occupy.
        for (int col = 5; col < gvl::kColumns; ++col)
            for (int row = 0; row < gvl::kRows; ++row)
                if (c.holeState(col, row) == 1)
                    pins << gvl::Hole{col, row};
        // Without at least one pin the loop below would check nothing and pass.
        QVERIFY(!pins.isEmpty());

        // Set when any pin's centre falls on a part image, found through partImageAt; only the
        // display row requires it.
        bool someUnderAnImage = false;
        for (const gvl::Hole &pin : pins) {
            // Names the hole as "col,row" in each failure message, so a failing pin can be found.
            const QByteArray where = QByteArray::number(pin.col) + "," + QByteArray::number(pin.row);
            const gvl::Point centre = gvl::holeCentre(pin.col, pin.row);
            someUnderAnImage |= p.scene().partImageAt(QPointF(centre.x, centre.y)) != nullptr;
            const QPoint at = p.pixelOfHole(pin.col, pin.row);

            // The wire tool: a wire starts there, or the press beeps.
            p.toolBox(15);
            // The expected outcome comes from placeRefusal, where 0 means accepted, so the GUI is
            // checked against the same rules the placing code uses.
            const bool startsAWire = gvl::placeRefusal(c, gvl::kToolWireStart, 0, pin) == 0;
            int beeps = p.dialogs.beeps;
            p.moveTo(at);
            p.press(at);
            // A good start turns the tool into kToolWireEnd; a refused one keeps kToolWireStart
            // and costs exactly one beep.
            QVERIFY2(p.window.editor().state.currentTool == (startsAWire ? gvl::kToolWireEnd : gvl::kToolWireStart),
                     where);
            QVERIFY2(p.dialogs.beeps == beeps + (startsAWire ? 0 : 1), where);
            p.release(at);  // on its own first hole: no wire

            // A ground, then a Vcc: placed there, or the press beeps.
            for (const int placing : {gvl::kToolGround, gvl::kToolVcc}) {
                // Ground first, then Vcc, each checked against its own count, so a placement of
                // one kind cannot pass for the other.
                const gvl::Kind kind = placing == gvl::kToolGround ? gvl::Kind::Ground : gvl::Kind::Vcc;
                const int before = c.kind(kind).count;
                // Computed before the tool is chosen and the press made, while the board still
                // holds only the part under test.
                const bool accepted = gvl::placeRefusal(c, placing, 0, pin) == 0;
                // The ground or Vcc tool is chosen straight through the controller's picker slot,
                // without opening the picker panel.
                p.controller()->onPickerButton(placing);
                beeps = p.dialogs.beeps;
                p.moveTo(at);
                p.press(at);
                p.release(at);
                QVERIFY2(c.kind(kind).count == before + (accepted ? 1 : 0), where);
                QVERIFY2(p.dialogs.beeps == beeps + (accepted ? 0 : 1), where);
                if (accepted) {
                    // Undoing the placement returns the board to the part alone, so every pin is
                    // tested against the same board.
                    p.item(QStringLiteral("Annulation"))->trigger();
                    QCOMPARE(c.kind(kind).count, before);
                } else {
                    // A refused press leaves the placing tool in hand, as the invalid-place test
                    // shows, so the wire button is used here to drop it before the next tool or
                    // pin.
                    p.toolBox(15);  // the refused tool goes
                }
            }
        }
        // The case that matters: a pin the part's own image lies over.
        if (tool == gvl::kToolDisplay)
            QVERIFY(someUnderAnImage);
    }

    // The display's ground pin, under its frame, wired to a ground by hand.
    void aDisplayIsGroundedByHand()
    {
        Program p;
        QVERIFY(gvl::placeDisplay(p.circuit(), 20, 10) > 0);
        // Display placed at (20, 10) has its ground pin at (22, 15); displayGroundPin reports 1
        // there.
        const gvl::Hole groundPin{22, 15};
        QCOMPARE(p.circuit().displayGroundPin(groundPin.col, groundPin.row), 1);
        // Button 16 opens the Vcc/ground picker; the ground tool is then chosen through the
        // controller's picker slot.
        p.toolBox(16);
        p.controller()->onPickerButton(gvl::kToolGround);
        // The ground sits at (22, 18), in the pin's own column, so the wire below runs straight
        // down from the pin.
        p.pressHole(22, 18);
        QCOMPARE(p.circuit().kind(gvl::Kind::Ground).count, 1);
        p.toolBox(15);
        // The drag starts on the pin under the display's frame; wireStartDown being non-zero at
        // the pin shows the wire begins there and runs down.
        p.dragWire(groundPin.col, groundPin.row, 22, 18);
        QVERIFY(p.circuit().wireStartDown(groundPin.col, groundPin.row) != 0);
        QCOMPARE(p.dialogs.beeps, 0);
    }

    // A press acts on the hole under the pointer at the press: a second wire
    // drawn from where the first ended, without a move in between, starts there.
    void aPressActsOnTheHoleUnderThePointerNow()
    {
        Program p;
        p.toolBox(15);
        // The first wire ends on (12, 1), and the pointer is left there by the drag.
        p.dragWire(0, 1, 12, 1);
        QCOMPARE(p.circuit().kind(gvl::Kind::Wire).count, 1);
        // No move precedes this press, so it must use the pointer's hole at the press itself; it
        // turns the tool into kToolWireEnd.
        p.press(p.pixelOfHole(12, 1));
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolWireEnd);
        p.moveToHole(12, 6);
        const gvl::Point from = gvl::holeCentre(12, 1), to = gvl::holeCentre(12, 6);
        // The preview line runs from the press hole's centre to the hovered hole's centre.
        QCOMPARE(p.scene().ligne()->line(), QLineF(from.x, from.y, to.x, to.y));
        p.release(p.pixelOfHole(12, 6));
        QCOMPARE(p.circuit().kind(gvl::Kind::Wire).count, 2);
        QVERIFY(p.circuit().wireStartDown(12, 1) != 0);
        QCOMPARE(p.dialogs.beeps, 0);

        // A gate placed by a press with no move before it goes where the press is.
        p.toolBox(1);
        // The pointer hovers at (30, 20) but the press falls at (30, 5): the gate must go to the
        // press's hole, and (30, 20) must stay empty.
        p.moveToHole(30, 20);
        p.press(p.pixelOfHole(30, 5));
        QCOMPARE(p.circuit().gateGrid(30, 5), 1);
        QCOMPARE(p.circuit().gateGrid(30, 20), 0);
    }

    // Only the left button places; a right-click on the board or Escape
    // leaves the tool in hand as another tool-box button would.
    void rightClickAndEscapeLeaveTheTool_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("escape");
        QTest::newRow("porte ET, clic droit") << 1 << false;
        QTest::newRow("DEL, clic droit") << 12 << false;
        QTest::newRow("connexion, clic droit") << 15 << false;
        QTest::newRow("porte ET, Echap") << 1 << true;
        QTest::newRow("connexion, Echap") << 15 << true;
        QTest::newRow("effacer, Echap") << 18 << true;
    }
    void rightClickAndEscapeLeaveTheTool()
    {
        QFETCH(int, button);
        QFETCH(bool, escape);
        Program p;
        gvl::placeLed(p.circuit(), 30, 20);
        p.window.showEditCommands();
        p.toolBox(button);
        QCOMPARE(p.pressedButtons(), QList<int>{button});
        // Hole (0, 1) is an input switch hole where a wire may start; (10, 5) is a free place for
        // the other tools.
        const QPoint at = p.pixelOfHole(0, 1);  // valid for each tool: a switch's hole, or a free place nearby
        const QPoint free = p.pixelOfHole(10, 5);
        // The pointer first goes to a place valid for the tool, so the cancel happens while a
        // valid hover is shown.
        p.moveTo(button == 15 ? at : free);
        if (escape)
            QTest::keyClick(p.w->board(), Qt::Key_Escape);
        else
            p.rightClick(button == 15 ? at : free);
        // Either way the tool, erase mode, the pressed button, the prompt and the help context
        // (back to 0) are all reset.
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QVERIFY(!p.window.editor().state.eraseMode);
        QVERIFY(p.pressedButtons().isEmpty());
        QCOMPARE(p.window.status(), kNoTool);
        QCOMPARE(p.w->helpContext, 0);
        // The wire preview line is hidden as well.
        QVERIFY(!p.scene().ligne()->isVisible());
        // Nothing was placed, drawn or erased, and a left press now places nothing.
        p.pressHole(10, 5);
        // Only the LED placed at the start remains: no gate, no wire, and the later left press
        // found no tool to use.
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        QCOMPARE(p.circuit().kind(gvl::Kind::Led).count, 1);
        QCOMPARE(p.circuit().kind(gvl::Kind::Wire).count, 0);
        QCOMPARE(p.dialogs.beeps, 0);
    }

    void rightClickOnAPartInEraseModeErasesNothing()
    {
        Program p;
        gvl::placeLed(p.circuit(), 30, 20);
        p.window.showEditCommands();
        p.toolBox(18);
        PictureItem *led = p.scene().image(ImageKind::Diode, 1);
        // A right-click on the LED image in erase mode leaves erase mode but keeps the LED.
        p.rightClick(p.pixelOf(led->mapToScene(led->boundingRect().center())));
        QCOMPARE(p.circuit().kind(gvl::Kind::Led).count, 1);
        QVERIFY(!p.window.editor().state.eraseMode);
        QVERIFY(p.pressedButtons().isEmpty());
        QCOMPARE(p.window.status(), kNoTool);
    }

    void displayGetsMarkerAndSegments()
    {
        Program p;
        p.toolBox(13);
        p.pressHole(20, 10);
        QVERIFY(p.scene().image(ImageKind::Afficheur, 1));
        QGraphicsEllipseItem *marker = p.scene().marker(ImageKind::LegAffich, 1);
        QVERIFY(marker && marker->isVisible());
        // The display's marker sits at displayMarkerLeft(1), kDisplayMarkerTop, with a width of 75
        // scene units.
        QCOMPARE(marker->pos(), QPointF(gvl::displayMarkerLeft(1), gvl::kDisplayMarkerTop));
        QCOMPARE(marker->rect().width(), 75.0);
        // The first display is labelled "A1".
        QCOMPARE(p.scene().label(gvl::LabelKind::Nomaffich, 1)->text(), QStringLiteral("A1"));
        // Every segment image has a picture of the artwork.
        for (int s = 1; s <= 7; ++s) {
            // segmentImageIndex turns a display number and a segment number (1 to 7) into the
            // index of that segment's image.
            PictureItem *seg = p.scene().image(ImageKind::Segment, gvl::segmentImageIndex(1, s));
            QVERIFY(seg);
            // Images::renderer must find artwork for each segment's picture name; a failure prints
            // that name.
            QVERIFY2(Images::renderer(seg->picture()), qPrintable(seg->picture()));
        }
    }

    void chipPickerClosesOnBarePress()
    {
        Program p;
        // Button 10 opens the chip picker and stays pressed, but chooses no tool: the status stays
        // kNoTool and the help context becomes 28.
        p.toolBox(10);
        QVERIFY(p.w->menuchips()->isVisible());
        QCOMPARE(p.pressedButtons(), QList<int>{10});
        QCOMPARE(p.window.status(), kNoTool);
        QCOMPARE(p.w->helpContext, 28);
        p.pressHole(30, 20);
        QVERIFY(!p.w->menuchips()->isVisible());
        QVERIFY(p.pressedButtons().isEmpty());
        // The bare press only closes the picker; the board stays without parts.
        QCOMPARE(p.circuit().boardHasParts(), false);
    }

    // Each row: the tool-box button opening the picker (10 for chips, 16 for Vcc and ground), the
    // picker button's object name, its tooltip, the tool code it sets and the prompt; texts are
    // compared exactly as the program spells them.
    void pickerButtonsChooseTheirTool_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<int>("tool");
        QTest::addColumn<QString>("prompt");
        const QString at = QStringLiteral("Cliquez sur un emplacement valide pour ajouter ");
        QTest::newRow("CommandEt3") << 10 << "CommandEt3" << QStringLiteral("Trois portes ET à 3 entrées") << 11
                                    << at + QStringLiteral("un circuit intégré de 3 portes ET à 3 entrées (Aide : F1)");
        QTest::newRow("CommandEt4") << 10 << "CommandEt4" << QStringLiteral("Deux portes ET à 4 entrées") << 13
                                    << at + QStringLiteral("un circuit intégré de 2 portes ET à 4 entrées (Aide : F1)");
        QTest::newRow("CommandOu3") << 10 << "CommandOu3" << QStringLiteral("Trois portes OU à 3 entrées") << 12
                                    << at + QStringLiteral("un circuit intégré de 3 portes OU à 3 entrées (Aide : F1)");
        QTest::newRow("CommandOu4") << 10 << "CommandOu4" << QStringLiteral("Deux portes OU à 4 entrées") << 14
                                    << at + QStringLiteral("un circuit intégré de 2 portes OU à 4 entrées(Aide : F1)");
        QTest::newRow("Dec") << 10 << "Dec" << QStringLiteral("Décodeur BCD/7 segments") << 6
                             << at + QStringLiteral("un Décodeur BCD-7 segments (Aide : F1)");
        QTest::newRow("Adt1") << 10 << "Adt1" << QStringLiteral("Aditionneur 1 bit") << 50
                              << at + QStringLiteral("un aditionneur 1 bit (Aide : F1)");
        QTest::newRow("Adt2") << 10 << "Adt2" << QStringLiteral("Aditionneur complet 2 bits") << 7
                              << at + QStringLiteral("un additionneur complet 2 bits (Aide: F1)");
        QTest::newRow("Adt4") << 10 << "Adt4" << QStringLiteral("Aditionneur complet 4 bits") << 8
                              << at + QStringLiteral("un aditionneur complet 4 bits (Aide : F1)");
        QTest::newRow("ButtonVcc") << 16 << "ButtonVcc" << QStringLiteral("Vcc") << 9
                                   << at + QStringLiteral("un 'niveau haut' (Aide : F1)");
        QTest::newRow("buttonmasse") << 16 << "buttonmasse" << QStringLiteral("Masse") << 10
                                     << at + QStringLiteral("une masse (Aide : F1)");
    }
    void pickerButtonsChooseTheirTool()
    {
        QFETCH(int, box);
        QFETCH(QString, name);
        QFETCH(QString, tooltip);
        QFETCH(int, tool);
        QFETCH(QString, prompt);
        Program p;
        p.toolBox(box);
        // Button 10 opens menuchips and any other button here opens menuliaison.
        PickerPanel *picker = box == 10 ? p.w->menuchips() : p.w->menuliaison();
        QVERIFY(picker->isVisible());
        QCOMPARE(p.w->helpContext, box == 10 ? 28 : 26);
        QToolButton *button = picker->button(name);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), tooltip);
        // A real click on the picker's tool button, not a call to the controller.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(p.window.editor().state.currentTool, tool);
        // Choosing a tool also sets undo.undoAction to the tool's code.
        QCOMPARE(p.window.editor().undo.undoAction, tool);
        QCOMPARE(p.window.status(), prompt);
        // The picker closes once a tool is chosen, while the help context keeps the picker's
        // value.
        QVERIFY(!picker->isVisible());
        QCOMPARE(p.w->helpContext, box == 10 ? 28 : 26);
    }

    void pickersSitAtTheirPlaces()
    {
        Program p;
        QCOMPARE(p.w->menuchips()->objectName(), QStringLiteral("Menuchips"));
        // Both pickers sit at fixed window geometries: menuchips holds 8 buttons, menuliaison 2.
        QCOMPARE(p.w->menuchips()->geometry(), QRect(487, 285, 265, 39));
        QCOMPARE(p.w->menuchips()->buttons().size(), 8);
        QCOMPARE(p.w->menuliaison()->objectName(), QStringLiteral("menuliaison"));
        QCOMPARE(p.w->menuliaison()->geometry(), QRect(679, 432, 72, 39));
        QCOMPARE(p.w->menuliaison()->buttons().size(), 2);
        QVERIFY(!p.w->menuchips()->isVisible() && !p.w->menuliaison()->isVisible());
    }

    void wireDragFromInputToGateDrawsAWire()
    {
        Program p;
        p.toolBox(1);
        // The gate anchored at (5, 1) gives the wire below an end at that same hole.
        p.pressHole(5, 1);
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 1);

        p.toolBox(15);
        p.moveToHole(0, 1);
        QVERIFY(p.window.editor().state.cursorValid);
        p.press(p.pixelOfHole(0, 1));
        // A press on the input hole turns the tool into kToolWireEnd and shows the end prompt.
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolWireEnd);
        QCOMPARE(p.window.status(), kWireEndPrompt);
        p.moveToHole(5, 1);
        QGraphicsLineItem *ligne = p.scene().ligne();
        QVERIFY(ligne->isVisible());
        // The preview joins the centres of (0, 1) and (5, 1): (1000, 1200) to (2000, 1200).
        QCOMPARE(ligne->line(), QLineF(1000, 1200, 2000, 1200));
        p.release(p.pixelOfHole(5, 1));

        QVERIFY(!ligne->isVisible());
        PictureItem *wire = p.scene().image(ImageKind::Co, 1);
        QVERIFY(wire);
        // The wire is recorded at both ends: wireStartRight at (0, 1) and wireEndRight at (5, 1)
        // hold the wire's index 1.
        QCOMPARE(p.circuit().wireEndRight(5, 1), 1);
        QCOMPARE(p.circuit().wireStartRight(0, 1), 1);
        // The wire tool goes on, its pointer on the new wire too.
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolWireStart);
        QCOMPARE(p.window.status(), kWireStartPrompt);
        // The new wire image takes the same pointer the tool gives other part images.
        QVERIFY(sameCursor(wire->cursor(), Images::pointer(2)));
        QVERIFY(p.enabled("Annulation") && p.enabled("Toolbar1:11"));
        QCOMPARE(p.dialogs.beeps, 0);

        // Undo takes the wire away and ends the wire tool.
        p.item("Annulation")->trigger();
        QVERIFY(!p.scene().image(ImageKind::Co, 1));
        QCOMPARE(p.circuit().kind(gvl::Kind::Wire).count, 0);
        QVERIFY(!p.pressed(15));
        QCOMPARE(p.fond()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
    }

    void releaseOnInvalidHoleBeepsAndDrawsNothing()
    {
        Program p;
        p.toolBox(15);
        p.moveToHole(0, 1);
        p.press(p.pixelOfHole(0, 1));
        p.moveToHole(4, 1);  // a valid end: the preview goes there
        p.moveToHole(3, 3);  // diagonal: refused, the preview stays
        QVERIFY(!p.window.editor().state.cursorValid);
        // The preview stays at the last valid end, (4, 1), whose centre is at x 1800, while the
        // pointer is on the diagonal hole.
        QCOMPARE(p.scene().ligne()->line(), QLineF(1000, 1200, 1800, 1200));
        // A release on a refused hole beeps once, draws nothing, hides the preview and returns to
        // the start prompt; undo stays off as nothing changed.
        p.release(p.pixelOfHole(3, 3));
        QCOMPARE(p.dialogs.beeps, 1);
        QCOMPARE(p.circuit().kind(gvl::Kind::Wire).count, 0);
        QVERIFY(p.scene().images(ImageKind::Co).isEmpty());
        QVERIFY(!p.scene().ligne()->isVisible());
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolWireStart);
        QCOMPARE(p.window.status(), kWireStartPrompt);
        QVERIFY(!p.enabled("Annulation"));
    }

    void pressOnBareHoleWithWireToolBeeps()
    {
        Program p;
        p.toolBox(15);
        // Hole (20, 20) holds no part and no switch, so no wire may start there and the press
        // beeps while the tool stays.
        p.moveToHole(20, 20);
        p.press(p.pixelOfHole(20, 20));
        QCOMPARE(p.dialogs.beeps, 1);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolWireStart);
    }

    void ledWiredToGroundShowsOutputMarker()
    {
        Program p;
        p.toolBox(12);
        p.pressHole(20, 10);
        p.toolBox(16);
        // The ground tool is chosen by a real click on the picker's "buttonmasse" button.
        QTest::mouseClick(p.w->menuliaison()->button(QStringLiteral("buttonmasse")), Qt::LeftButton);
        p.pressHole(25, 10);
        QCOMPARE(p.circuit().kind(gvl::Kind::Ground).count, 1);
        // A ground next to the LED is not yet an output: the marker appears only once the cathode
        // is wired to the ground.
        QVERIFY(!p.scene().marker(ImageKind::Repere, 1));

        p.toolBox(15);
        // The LED anchored at (20, 10) has its cathode two columns right, at (22, 10); this wire
        // joins it to the ground at (25, 10).
        p.dragWire(22, 10, 25, 10);
        QCOMPARE(p.circuit().outputCount, 1);
        QGraphicsEllipseItem *marker = p.scene().marker(ImageKind::Repere, 1);
        QVERIFY(marker && marker->isVisible());
        const gvl::Point anode = gvl::holeCentre(20, 10);
        // The marker sits 20 units left of and 30 units above the anode's centre, in palette
        // colour 0, and the output is named "S0".
        QCOMPARE(marker->pos(), QPointF(anode.x - 20, anode.y - 30));
        const gvl::Rgb colour = gvl::paletteColour(0);
        QCOMPARE(marker->brush().color(), QColor(colour.red, colour.green, colour.blue));
        QVERIFY(p.scene().marker(ImageKind::Legend, 1));
        QCOMPARE(p.scene().label(gvl::LabelKind::NomSor, 1)->text(), QStringLiteral("S0"));

        // Hiding the names hides the markers too.
        p.scene().setNamesShown(false);
        QVERIFY(!marker->isVisible());
        QVERIFY(!p.scene().label(gvl::LabelKind::NomSor, 1)->isVisible());
    }

    void eraseThenUndoPutsThePartBack()
    {
        Program p;
        // Button 8 places a NON gate, whose name appears in the undo and redo texts below.
        p.toolBox(8);
        p.pressHole(10, 5);
        PictureItem *gate = p.scene().image(ImageKind::Porte, 1);
        QVERIFY(gate);

        p.toolBox(18);
        QVERIFY(p.window.editor().state.eraseMode);
        QCOMPARE(p.pressedButtons(), QList<int>{18});
        // The placement can still be undone: the eraser would be left first.
        QVERIFY(p.enabled("Annulation"));
        // In erase mode part images show Images::pointer(4) and the bare board Images::pointer(5).
        QVERIFY(sameCursor(gate->cursor(), Images::pointer(4)));
        p.moveToHole(30, 20);
        QVERIFY(sameCursor(p.fond()->cursor(), Images::pointer(5)));

        p.clickImage(gate);
        // One click on the image erases the gate and ends erase mode; the undo text then names the
        // erase.
        QVERIFY(!p.scene().image(ImageKind::Porte, 1));
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        QVERIFY(!p.window.editor().state.eraseMode);
        QVERIFY(p.pressedButtons().isEmpty());
        QVERIFY(p.enabled("Annulation") && p.enabled("Toolbar1:11"));
        QCOMPARE(p.item("Annulation")->text(), QStringLiteral("Annuler : effacer une porte NON"));
        // The board is empty: "Effacer" goes off.
        QVERIFY(!p.enabled("Effac") && !p.enabled("Toolbar2:18"));
        QCOMPARE(p.window.status(), kNoTool);

        // The gate comes back as it was, with its number.
        p.item("Annulation")->trigger();
        PictureItem *back = p.scene().image(ImageKind::Porte, 1);
        QVERIFY(back);
        // Undo restores the same index 1 and type 8, and gateGrid at (10, 5) reads 8, the gate's
        // type.
        QCOMPARE(p.circuit().gateTypeOf[1], 8);
        QCOMPARE(p.circuit().gateGrid(10, 5), 8);
        QVERIFY(p.enabled("Effac") && p.enabled("Toolbar2:18"));
        QCOMPARE(p.item("Annulation")->text(), QStringLiteral("Annuler : placer une porte NON"));
        // Redo now offers the erase just undone.
        QCOMPARE(p.item("Retablir")->text(), QStringLiteral("Rétablir : effacer une porte NON"));

        // A second undo takes back the placement too; nothing is left to undo.
        p.controller()->onUndo();
        QVERIFY(!p.scene().image(ImageKind::Porte, 1));
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        QVERIFY(!p.enabled("Annulation") && !p.enabled("Toolbar1:11"));

        // Redo puts it back, and erases it again.
        p.item("Retablir")->trigger();
        p.item("Retablir")->trigger();
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        QVERIFY(!p.enabled("Retablir"));
    }

    void undoOfPlacementEmptiesTheBoard()
    {
        Program p;
        p.toolBox(12);
        p.pressHole(20, 10);
        // The toolbar's "Annuler" command undoes like the menu item.
        p.window.onToolbarButton(QStringLiteral("Annuler"));
        QVERIFY(!p.scene().image(ImageKind::Diode, 1));
        // Undoing the placement sets the lead counter back to 0 and turns off both erase commands
        // and undo.
        QCOMPARE(p.circuit().leadSerial, 0);
        QVERIFY(!p.enabled("Effac") && !p.enabled("Toolbar2:18"));
        QVERIFY(!p.enabled("Annulation"));
    }

    void eraseMenuEntersEraseMode()
    {
        Program p;
        gvl::placeVcc(p.circuit(), 30, 20);
        p.window.showEditCommands();
        // The "Effac" menu item enters erase mode with the erase prompt and help context 27; the
        // next image click erases the Vcc.
        p.item("Effac")->trigger();
        QVERIFY(p.window.editor().state.eraseMode);
        QCOMPARE(p.window.status(), QStringLiteral("Cliquez sur l'élément à effacer (Aide: F1)"));
        QCOMPARE(p.w->helpContext, 27);
        p.clickImage(p.scene().image(ImageKind::Vcc, 1));
        QCOMPARE(p.circuit().kind(gvl::Kind::Vcc).count, 0);
    }

    void imageClickOutsideEraseModeDoesNothing()
    {
        Program p;
        gvl::placeLed(p.circuit(), 30, 20);
        // Outside erase mode and with no tool, a click on a part image changes nothing.
        p.clickImage(p.scene().image(ImageKind::Diode, 1));
        QCOMPARE(p.circuit().kind(gvl::Kind::Led).count, 1);
    }

    void toolsAreRefusedWhileTheTruthTableIsOpen()
    {
        Program p;
        gvl::placeLed(p.circuit(), 30, 20);
        p.window.showEditCommands();
        // The lookup reports a truth table open for any circuit; each tool button and the erase
        // menu then gives one warning and leaves no tool and no erase mode.
        p.window.setTruthTableLookup([](int) { return true; });
        for (int button : {1, 12, 18}) {
            p.dialogs.messages.clear();
            p.toolBox(button);
            QCOMPARE(p.dialogs.messages.size(), 1u);
            QCOMPARE(p.dialogs.messages[0].text,
                     QStringLiteral(" Avant toute modification de Circuit1,\n\n veuillez fermer sa table de vérité !"));
            QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE"));
            QCOMPARE(p.dialogs.messages[0].icon, MessageIcon::Warning);
            QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
            QVERIFY(!p.window.editor().state.eraseMode);
            QVERIFY(p.pressedButtons().isEmpty());
        }
        p.dialogs.messages.clear();
        p.item("Effac")->trigger();
        QCOMPARE(p.dialogs.messages.size(), 1u);
        QVERIFY(!p.window.editor().state.eraseMode);
    }

    void toolbarClickCancelsTheTool()
    {
        Program p;
        p.toolBox(10);
        QVERIFY(p.w->menuchips()->isVisible());
        // A toolbar command hides the open picker and also drops a chosen gate tool.
        p.window.onToolbarButton(QStringLiteral("AffichES"));
        QVERIFY(!p.w->menuchips()->isVisible());
        p.toolBox(2);
        p.window.onToolbarButton(QStringLiteral("AffichES"));
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QVERIFY(p.pressedButtons().isEmpty());
    }

    void undoWithNothingToUndoOnlyReleasesTheTool()
    {
        Program p;
        p.toolBox(12);
        // Undo with nothing to undo only releases the tool; the board stays without parts.
        p.controller()->onUndo();
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QVERIFY(p.pressedButtons().isEmpty());
        QVERIFY(!p.circuit().boardHasParts());
    }

    void vccButtonLeavesNoToolPrompt()
    {
        Program p;
        p.toolBox(1);
        // Button 16 drops the gate tool chosen before, opens its picker and stays pressed alone,
        // with no prompt until a picker button is chosen.
        p.toolBox(16);
        QVERIFY(p.w->menuliaison()->isVisible());
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QCOMPARE(p.pressedButtons(), QList<int>{16});
        QCOMPARE(p.window.status(), kNoTool);
    }

    void whatsThisModeAsksForHelpInstead()
    {
        Program p;
        QList<int> topics;
        // The help callback is replaced so the topics asked for are recorded instead of shown.
        p.controller()->showHelpTopic = [&topics](int topic) { topics << topic; };
        gvl::placeGate(p.circuit(), 10, 5, 8);
        p.window.showEditCommands();

        p.window.enterWhatsThisMode();
        // In what's-this mode a tool-box button asks for its topic (22 for the ET gate), leaves
        // the mode and chooses no tool.
        p.toolBox(1);
        QCOMPARE(topics, QList<int>{22});
        QVERIFY(!p.window.whatsThisMode());
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QVERIFY(p.pressedButtons().isEmpty());

        // A click on an inverter's image: the topic of the NON gate.
        p.window.enterWhatsThisMode();
        p.clickImage(p.scene().image(ImageKind::Porte, 1));
        // A click on the NON gate's image asks for topic 4 and leaves the gate on the board.
        QCOMPARE(topics, (QList<int>{22, 4}));
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 1);

        // The toolbar's "Annuler" does not undo in what's-this mode.
        p.toolBox(18);
        p.clickImage(p.scene().image(ImageKind::Porte, 1));
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
        p.window.enterWhatsThisMode();
        emit p.window.toolbarCommand(QStringLiteral("Annuler"));
        QCOMPARE(p.circuit().kind(gvl::Kind::Gate).count, 0);
    }

    void placingPastTheLimitShowsTheLimitMessage()
    {
        Program p;
        // With the LED serial already at kMaxPartIndex the next LED cannot be numbered, so the
        // press shows the limit message and places nothing.
        p.circuit().kind(gvl::Kind::Led).serial = gvl::kMaxPartIndex;
        p.toolBox(12);
        p.pressHole(20, 10);
        QCOMPARE(p.circuit().kind(gvl::Kind::Led).count, 0);
        QCOMPARE(p.dialogs.messages.size(), 1u);
        QCOMPARE(p.dialogs.messages[0].text, QString::fromStdString(gvl::limitReachedMessage(gvl::Kind::Led)));
        QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE - Erreur"));
        QCOMPARE(p.dialogs.messages[0].icon, MessageIcon::Error);
        // The refused placement leaves nothing to undo.
        QVERIFY(!p.enabled("Annulation"));
    }
};

int main(int argc, char **argv)
{
    // The application must exist before any Program builds its window, scene and widgets.
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(gravelune);  // the artwork lives in the static library
    EditingTest test;
    // qExec runs every private slot in order, once for each row of its _data slot when it has one.
    return QTest::qExec(&test, argc, argv);
}

#include "editing_test.moc"
