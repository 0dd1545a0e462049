// The program used with the keyboard alone, and read by a screen reader: a
// half adder built, tested and tabulated with key events only; every tool,
// picker and menu command with an accessible name.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <set>
#include <vector>

#include "board/board_scene.h"
#include "board/palette.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/board_cursor.h"
#include "editing/editor.h"
#include "editing/history.h"
#include "editing/picker_panel.h"
#include "accessible_check.h"
#include "app/focus_ring.h"
#include "app/about_window.h"
#include "app/help_viewer.h"
#include "engine/chronogram_window.h"
#include "exercise/exercise_dialog.h"
#include "labels/edit_box.h"
#include "truthtable/karnaugh_window.h"
#include "truthtable/print_box.h"
#include "editing/simple_parts.h"
#include "app/images.h"
#include "truthtable/table_picture.h"
#include "engine/test_mode.h"
#include "started_program.h"
#include "truthtable/truth_table.h"
#include "truthtable/truth_table_window.h"

using namespace gvl::gui;

namespace {

constexpr int kLitLed = 10;

// A started program whose main window is shown and active, so key clicks reach a real focus
// widget. Each test sets w to the circuit window it works on; moveTo, wire and ledLit dereference
// it, so they must not run before that.
struct KeyboardProgram : StartedProgram {
    CircuitWindow *w = nullptr;

    // Closing the splash, showing and activating the window, then waiting until it is active,
    // gives the keys somewhere to go. Until the window is active, QApplication::focusWidget() can
    // be null and keys would fall back to the bare main window.
    KeyboardProgram()
    {
        closeSplash();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // The widget that has the focus, or the main window when none has it, so keyClick always has a
    // target.
    QWidget *focus() { return QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget *>(&window); }
    // Keys go where a real keyboard would send them: to the current focus, not to a widget the
    // test picks.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), Qt::Key(k), m); }

    // The cursor goes to a hole with the arrows, five at a time with Shift.
    void moveTo(int col, int row)
    {
        // The arrows only move the cursor while the board holds the focus; any other widget would
        // take them.
        QVERIFY(w->board()->hasFocus());
        // Walks one axis: Shift+arrow while five or more holes remain, then single arrows. From 0
        // to 13: two Shift steps leave 3, then three plain steps. From 21 to 10: two Shift-left
        // leave -1, then one plain left.
        auto go = [this](int from, int to, int less, int more) {
            int d = to - from;
            while (d >= 5 || d <= -5) {
                key(d > 0 ? more : less, Qt::ShiftModifier);
                d += d > 0 ? -5 : 5;
            }
            while (d != 0) {
                key(d > 0 ? more : less);
                d += d > 0 ? -1 : 1;
            }
        };
        // The column is walked before the row.
        go(w->cursorCol, col, Qt::Key_Left, Qt::Key_Right);
        go(w->cursorRow, row, Qt::Key_Up, Qt::Key_Down);
        // If a Shift step moved other than five holes, the loops would stop short or overshoot and
        // these checks would fail.
        QCOMPARE(w->cursorCol, col);
        QCOMPARE(w->cursorRow, row);
    }

    void pressAt(int col, int row)
    {
        moveTo(col, row);
        // Enter at the hole acts as a click there with the tool in hand.
        key(Qt::Key_Return);
    }

    // Draws one wire with the wire tool already chosen: Enter starts at a, Space ends at b.
    // Exactly one new wire must appear, and the message names both ends when it does not.
    void wire(gvl::Hole a, gvl::Hole b)
    {
        const int before = w->circuit().kind(gvl::Kind::Wire).count;
        pressAt(a.col, a.row);
        moveTo(b.col, b.row);
        key(Qt::Key_Space);
        QVERIFY2(w->circuit().kind(gvl::Kind::Wire).count == before + 1,
                 qPrintable(QStringLiteral("wire %1,%2 - %3,%4").arg(a.col).arg(a.row).arg(b.col).arg(b.row)));
    }

    // The LED index at that hole picks the diode picture. It counts as lit when the picture's
    // data(2) holds kLitLed, and as unlit when no picture exists.
    bool ledLit(int col, int row) const
    {
        const int led = w->circuit().ledGrid(col, row);
        PictureItem *image = w->scene()->image(gvl::ImageKind::Diode, led);
        return image && image->data(2).toInt() == kLitLed;
    }

    // The first visible truth-table sub-window, or null when none is shown.
    TruthTableWindow *tv() const
    {
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (auto *t = qobject_cast<TruthTableWindow *>(s->widget()); t && s->isVisible())
                return t;
        return nullptr;
    }
};

// Empty text when the object has no accessible interface, so callers only need to test for
// emptiness.
QString accessibleText(QObject *o, QAccessible::Text what)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(what) : QString();
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void aHalfAdderBuiltTestedAndTabulatedWithKeysAlone()
    {
        KeyboardProgram p;
        // The answer is queued before Ctrl+N, because the new-circuit box reads the input count
        // from the queued answers.
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        QVERIFY(p.w);
        // The two gates, by their shortcuts: the board takes the keys.
        p.key(Qt::Key_5, Qt::ControlModifier);
        // The gate shortcut hands the keys to the board and shows the cursor frame there.
        QVERIFY(p.w->board()->hasFocus());
        QVERIFY(p.w->cursorFrame && p.w->cursorFrame->isVisible());
        p.key(Qt::Key_Up);
        // Status numbers are one more than the cursor's own: column 0, row 1 reads as column 1,
        // row 2.
        QCOMPARE(p.window.status(), QStringLiteral("colonne 1, rangée 1 : trou libre"));
        p.key(Qt::Key_Down);
        QCOMPARE(p.window.status(), QStringLiteral("colonne 1, rangée 2 : entrée E0"));
        // Ctrl+5 chose the exclusive-OR gate, so the first gate placed is the sum; Ctrl+1 then
        // gives the carry gate.
        QCOMPARE(p.window.editor().state.currentGateType, gvl::kGateOuExclusif);
        p.pressAt(10, 1);
        p.key(Qt::Key_1, Qt::ControlModifier);
        p.pressAt(10, 6);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Gate).count, 2);

        // Two LEDs, and two grounds from the Vcc / ground picker (arrows, Enter).
        for (int row : {2, 7}) {
            // For each output row: the LED tool, the LED at column 16, then the Vcc/ground picker,
            // which opens with the focus on Vcc. One Right arrow reaches ground, and Enter takes
            // that tool and gives the focus back to the board.
            p.key(Qt::Key_D, Qt::ControlModifier);
            p.pressAt(16, row);
            p.key(Qt::Key_M, Qt::ControlModifier);
            QVERIFY(p.w->menuliaison()->isVisible());
            QCOMPARE(QApplication::focusWidget(), p.w->menuliaison()->button(QStringLiteral("ButtonVcc")));
            p.key(Qt::Key_Right);
            QCOMPARE(QApplication::focusWidget(), p.w->menuliaison()->button(QStringLiteral("buttonmasse")));
            p.key(Qt::Key_Return);
            QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGround);
            QVERIFY(p.w->board()->hasFocus());
            p.pressAt(21, row);
        }
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Led).count, 2);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Ground).count, 2);

        // The wires: E0 to both first inputs, E1 to both second inputs, the outputs to the LEDs.
        p.key(Qt::Key_L, Qt::ControlModifier);
        p.wire({0, 1}, {7, 1});
        p.wire({7, 1}, {10, 1});
        p.wire({7, 1}, {7, 6});
        p.wire({7, 6}, {10, 6});
        p.wire({0, 4}, {5, 4});
        p.wire({5, 4}, {5, 3});
        p.wire({5, 3}, {10, 3});
        p.wire({5, 4}, {5, 8});
        p.wire({5, 8}, {10, 8});
        p.wire({13, 2}, {16, 2});
        p.wire({18, 2}, {21, 2});
        p.wire({13, 7}, {16, 7});
        p.wire({18, 7}, {21, 7});
        p.key(Qt::Key_Escape);
        // Escape drops the wire tool; the two LEDs count as the circuit's two outputs.
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        QCOMPARE(p.w->circuit().outputCount, 2);

        // The cursor says what is under it.
        p.moveTo(10, 6);
        // Hole (10,6) shows as column 11, row 7. It is the second gate's pin 1 and the end of the
        // fourth wire drawn, from (7,6) to (10,6).
        QCOMPARE(p.window.status(), QStringLiteral("colonne 11, rangée 7 : broche 1 de la porte n° 2, fin de la connexion n° 4"));
        // The board's accessible description repeats the status text, so a screen reader hears the
        // same thing.
        QCOMPARE(accessibleText(p.w->board(), QAccessible::Description), p.window.status());
        if (!qEnvironmentVariableIsEmpty("GRAVELUNE_SHOTS")) {
            // The cursor hole as drawn at 100 % and 200 %.
            for (double zoom : {1.0, 2.0}) {
                p.w->board()->setZoom(zoom);
                p.w->board()->centerOn(p.w->cursorFrame);
                QCoreApplication::processEvents();
                p.window.grab().save(qEnvironmentVariable("GRAVELUNE_SHOTS") +
                                     QStringLiteral("/board_cursor_%1.png").arg(qRound(zoom * 100)));
            }
            // The zoom goes back to 100 % so the shots leave the rest of the test unchanged.
            p.w->board()->setZoom(1.0);
        }

        // The test, with the number keys.
        p.dialogs.messageAnswers.push_back(Answer::No);  // not saved first
        p.key(Qt::Key_F5);
        QVERIFY(p.window.testRunning());
        bool e0 = false, e1 = false;
        // The LED of row 2 must follow E0 xor E1, and that of row 7 E0 and E1. Keys 0 and 1 flip
        // E0 and E1, giving 00, 10, 11 and 01 in turn.
        auto check = [&] {
            QCOMPARE(p.ledLit(16, 2), e0 != e1);
            QCOMPARE(p.ledLit(16, 7), e0 && e1);
        };
        check();
        p.key(Qt::Key_0);
        e0 = true;
        check();
        p.key(Qt::Key_1);
        e1 = true;
        check();
        p.key(Qt::Key_0);
        e0 = false;
        check();
        p.key(Qt::Key_F6);
        QVERIFY(!p.window.testRunning());

        // The truth table, by its shortcut.
        p.key(Qt::Key_F7);
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        const gvl::TruthTable &t = tv->table();
        QCOMPARE(t.tableInputCount, 2);
        QCOMPARE(t.tableOutputColumns, 2);
        // Columns 0 and 1 hold the inputs and 2 and 3 the outputs. The output columns are compared
        // as a set, so either order passes. For a = 1, b = 1 the expected values are sum 0 and
        // carry 1.
        std::set<std::vector<int>> columns;
        std::vector<int> sum, carry;
        for (int row = 0; row < 4; ++row) {
            const int a = t.cell(0, row);
            const int b = t.cell(1, row);
            sum.push_back(a ^ b);
            carry.push_back(a & b);
        }
        for (int column = 2; column < 4; ++column) {
            std::vector<int> values;
            for (int row = 0; row < 4; ++row)
                values.push_back(t.cell(column, row));
            columns.insert(values);
        }
        QCOMPARE(columns, (std::set<std::vector<int>>{sum, carry}));
    }

    // Enter acts at the cursor's own hole, as a click there would, even on a
    // hole under a part image that the pointer's rules do not look at: never
    // at the hole seen before.
    void aPressUnderAPartImageActsAtTheCursorsHole()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        QVERIFY(p.w);
        // The gate tool and one gate at (20,10). The tool is chosen again before the next move.
        p.key(Qt::Key_1, Qt::ControlModifier);
        p.pressAt(20, 10);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Gate).count, 1);

        p.key(Qt::Key_1, Qt::ControlModifier);
        p.moveTo(30, 10);  // a free place for a gate
        // At (30,10) the editor judges the hole valid. That judgement must not carry over to the
        // next hole.
        QVERIFY(p.window.editor().state.cursorValid);
        p.moveTo(21, 11);  // the first gate's body, under its image
        // Scene point 1000 + 200 × hole, here (5200, 3200) for hole (21,11), lies under the first
        // gate's image.
        QVERIFY(p.w->scene()->imageTakingMouse(QPointF(1000 + 200 * 21, 1000 + 200 * 11)));
        // Enter on the occupied hole beeps once and places nothing; a gate at (30,10) would mean
        // the earlier hole was used.
        const int beeps = p.dialogs.beeps;
        p.key(Qt::Key_Return);
        QCOMPARE(p.dialogs.beeps, beeps + 1);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Gate).count, 1);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGate);  // the tool stays in hand

        // The tool still in hand places the second gate where it belongs.
        p.pressAt(30, 10);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Gate).count, 2);
        QCOMPARE(p.w->circuit().gateIndexGrid(30, 10), 2);
    }

    // The status bar describes the cursor's hole of the circuit in front: a
    // new circuit does not keep the description of the one left behind.
    void aNewCircuitDescribesItsOwnHole()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        QVERIFY(p.w);
        p.key(Qt::Key_L, Qt::ControlModifier);
        p.wire({0, 1}, {4, 1});
        p.key(Qt::Key_Escape);
        // The cursor leaves (0,1) and comes back so the status is computed afresh there, now with
        // the wire's start.
        p.moveTo(1, 1);
        p.moveTo(0, 1);
        const QString first = QStringLiteral("colonne 1, rangée 2 : entrée E0, début de la connexion n° 1");
        QCOMPARE(p.window.status(), first);

        // A 3-input second circuit: its status at (0,1) gives only the input, without the first
        // circuit's wire.
        p.dialogs.inputAnswers.push_back(QStringLiteral("3"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        CircuitWindow *second = p.window.activeCircuitWindow();
        QVERIFY(second && second != p.w);
        QCOMPARE(p.window.status(), QStringLiteral("colonne 1, rangée 2 : entrée E0"));
        QCOMPARE(accessibleText(second->board(), QAccessible::Description), p.window.status());
        // Back to the first circuit: its own hole again.
        p.window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(p.w->parentWidget()));
        QCOMPARE(p.window.status(), first);
    }

    void undoAndRedoWalkTheHistoryByKeys()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        // Ctrl+8 places a NOT gate and Ctrl+D an LED. The undo text names the last action, and
        // redo stays off until something is undone.
        p.key(Qt::Key_8, Qt::ControlModifier);
        p.pressAt(10, 10);
        p.key(Qt::Key_D, Qt::ControlModifier);
        p.pressAt(20, 10);
        QAction *undo = p.window.item(QStringLiteral("Annulation"));
        QAction *redo = p.window.item(QStringLiteral("Retablir"));
        QCOMPARE(undo->text(), QStringLiteral("Annuler : placer une DEL"));
        QVERIFY(!redo->isEnabled());

        // Two undos empty the board. Undo then loses its suffix, and redo names the gate, the next
        // step to redo.
        p.key(Qt::Key_Z, Qt::ControlModifier);
        p.key(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!p.w->circuit().boardHasParts());
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("Annuler"));
        QCOMPARE(redo->text(), QStringLiteral("Rétablir : placer une porte NON"));

        // Ctrl+Y and Ctrl+Shift+Z both redo, one step each, and the LED's picture comes back with
        // the second.
        p.key(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Gate).count, 1);
        p.key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Led).count, 1);
        QVERIFY(!redo->isEnabled());
        QVERIFY(p.w->scene()->image(gvl::ImageKind::Diode, 1));

        // Erase mode by keyboard: Ctrl+E, the cursor on the LED, Enter.
        p.key(Qt::Key_E, Qt::ControlModifier);
        QVERIFY(p.window.editor().state.eraseMode);
        p.pressAt(21, 10);
        QCOMPARE(p.w->circuit().kind(gvl::Kind::Led).count, 0);
        QCOMPARE(undo->text(), QStringLiteral("Annuler : effacer une DEL"));

        // Closing the circuit forgets its history.
        const int index = p.w->windowCircuit();
        p.dialogs.messageAnswers.push_back(Answer::No);
        p.window.closeActiveCircuit();
        QVERIFY(!gvl::findHistory(p.window.editor(), index));
    }

    void tabReachesTheToolBoxAndTheArrowsAndEnterChoose()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        // The wire tool moves the focus to the board, and Escape drops the tool so Tab starts from
        // there.
        p.key(Qt::Key_L, Qt::ControlModifier);  // the board has the keys
        p.key(Qt::Key_Escape);
        QToolBar *box = p.window.findChild<QToolBar *>(QStringLiteral("Toolbar2"));
        bool reached = false;
        // Tab cycles through the focus chain, at most 60 presses, until a widget of the tool box
        // holds the focus.
        for (int i = 0; i < 60 && !reached; ++i) {
            p.key(Qt::Key_Tab);
            reached = box->isAncestorOf(QApplication::focusWidget());
        }
        QVERIFY(reached);
        // Down to "CI", Enter: the picker opens with the focus on its first part.
        QWidget *ci = box->widgetForAction(p.window.item(QStringLiteral("Toolbar2:10")));
        // Down arrows walk the tool box to the "CI" button, at most 20 presses.
        for (int i = 0; i < 20 && QApplication::focusWidget() != ci; ++i)
            p.key(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), ci);
        QVERIFY(ci->hasFocus());  // the focus is shown by the style on the button that has it
        p.key(Qt::Key_Return);
        QVERIFY(p.w->menuchips()->isVisible());
        QCOMPARE(QApplication::focusWidget(), p.w->menuchips()->buttons().first());
        // Right then Enter picks the picker's second part, the four-gate AND chip tool, and the
        // focus returns to the board.
        p.key(Qt::Key_Right);
        p.key(Qt::Key_Return);
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolChipEt4);
        QVERIFY(p.w->board()->hasFocus());
    }

    // Where Tab goes the focus is seen: a widget drawn with the focus differs
    // from the same widget without it, frame and all.
    void theFocusIsSeenWhereTabGoes()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        QWidget *board = p.w->board();
        const QString shots = qEnvironmentVariable("GRAVELUNE_SHOTS");
        // The part of its window around a widget, with the focus there or elsewhere.
        auto shown = [](QWidget *w, QWidget *focus) {
            focus->setFocus(Qt::TabFocusReason);
            QWidget *window = w->window();
            window->setAttribute(Qt::WA_KeyboardFocusChange);  // as Tab leaves it
            QCoreApplication::processEvents();
            const QRect around = QRect(w->mapTo(window, QPoint(0, 0)), w->size()).adjusted(-4, -4, 4, 4);
            return window->grab(around).toImage();
        };
        auto check = [&](QWidget *w, QWidget *elsewhere, const char *name) {
            // Without is grabbed first and with second, so the widget keeps the focus for the
            // check that follows.
            const QImage without = shown(w, elsewhere);
            const QImage with = shown(w, w);
            QVERIFY2(w->hasFocus(), name);
            QVERIFY2(with != without, name);
            // A clear frame: a run of the ring's colour as long as the widget is wide.
            int ring = 0;
            for (int y = 0; y < with.height(); ++y)
                for (int x = 0; x < with.width(); ++x)
                    ring += with.pixelColor(x, y) == kFocusRingColour;
            QVERIFY2(ring >= 2 * std::min(w->width(), 40), name);
            // At y = 5, one pixel inside the widget past the 4-pixel margin, the unfocused picture
            // must not show the ring colour.
            QCOMPARE(without.pixelColor(without.width() / 2, 5) == kFocusRingColour, false);
            if (!shots.isEmpty())
                with.scaled(with.size() * 3).save(shots + QStringLiteral("/focus_%1.png").arg(QLatin1String(name)));
        };

        QToolBar *box = p.window.findChild<QToolBar *>(QStringLiteral("Toolbar2"));
        QWidget *ci = box->widgetForAction(p.window.item(QStringLiteral("Toolbar2:10")));
        check(ci, board, "tool_box");
        // The CI button gets the focus again so Enter opens the chip picker, whose first and
        // second buttons are compared.
        ci->setFocus(Qt::TabFocusReason);
        p.key(Qt::Key_Return);
        QVERIFY(p.w->menuchips()->isVisible());
        check(p.w->menuchips()->buttons().at(1), p.w->menuchips()->buttons().at(0), "picker");
        p.key(Qt::Key_Escape);

        // The truth table's current cell, and a box of the print panel.
        gvl::Circuit &c = p.w->circuit();
        QVERIFY(gvl::placeGate(c, 10, 1, gvl::kGateEt) != 0);
        QVERIFY(gvl::placeLed(c, 16, 2) != 0);
        QVERIFY(gvl::placeGround(c, 21, 2) != 0);
        p.wires({{0, 1}, {10, 1}});
        p.wires({{0, 4}, {5, 4}, {5, 3}, {10, 3}});
        p.wires({{13, 2}, {16, 2}});
        p.wires({{18, 2}, {21, 2}});
        p.dialogs.messageAnswers.push_back(Answer::No);
        p.window.item(QStringLiteral("tableV"))->trigger();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        check(tv->tablePicture(), tv, "table");
        tv->printBox()->openBox();
        check(tv->printBox()->equationsCheck(), tv->printBox()->tableCheck(), "print_box");
        tv->printBox()->cancelBox();
    }

    // Opens a circuit first so every menu and picker exists.
    void everyToolAndMenuCommandHasAnAccessibleName()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();

        // Every command of every menu, through the accessibility interface of its menu.
        int commands = 0;
        // Reads each menu through its accessibility interface, skipping separators and requiring a
        // non-blank name. It then recurses into every submenu, counting commands as it goes.
        std::function<void(QMenu *)> visit = [&](QMenu *menu) {
            QAccessibleInterface *m = QAccessible::queryAccessibleInterface(menu);
            QVERIFY(m);
            for (int i = 0; i < m->childCount(); ++i) {
                QAccessibleInterface *item = m->child(i);
                if (item->role() == QAccessible::Separator)
                    continue;
                QVERIFY2(!item->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(menu->objectName()));
                ++commands;
            }
            for (QAction *a : menu->actions())
                if (a->menu())
                    visit(a->menu());
        };
        for (QAction *top : p.window.menuBar()->actions()) {
            if (top->menu())
                visit(top->menu());
        }
        QVERIFY(commands > 20);
        QVERIFY(p.window.item(QStringLiteral("Retablir")));
        QVERIFY(p.window.item(QStringLiteral("CouleursAdaptees")));

        // Every button of the two toolbars: a name, and for the tools a description too.
        for (const char *bar : {"Toolbar1", "Toolbar2"}) {
            QToolBar *toolbar = p.window.findChild<QToolBar *>(QString::fromUtf8(bar));
            for (QAction *a : toolbar->actions()) {
                if (a->isSeparator())
                    continue;
                QWidget *button = toolbar->widgetForAction(a);
                QVERIFY2(!accessibleText(button, QAccessible::Name).isEmpty(), qPrintable(a->objectName()));
                if (QLatin1String(bar) == QLatin1String("Toolbar2"))
                    QVERIFY2(!accessibleText(button, QAccessible::Description).isEmpty(), qPrintable(a->objectName()));
            }
        }
        // The tool-box tooltips give the shortcut, as the menu "Outils" does.
        QCOMPARE(p.window.item(QStringLiteral("Toolbar2:1"))->toolTip(), QStringLiteral("Porte ET (Ctrl+1)"));
        // The shortcut belongs to the action "Outil1Touche", while "Outil1" shows it only in its
        // text after a tab.
        QCOMPARE(p.window.item(QStringLiteral("Outil1Touche"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
        QVERIFY(p.window.item(QStringLiteral("Outil1"))->text().endsWith(QStringLiteral("\tCtrl+1")));
        // The pickers' parts.
        for (PickerPanel *picker : {p.w->menuchips(), p.w->menuliaison()}) {
            QVERIFY(!accessibleText(picker, QAccessible::Name).isEmpty());
            for (QToolButton *b : picker->buttons()) {
                QVERIFY2(!accessibleText(b, QAccessible::Name).isEmpty(), qPrintable(b->objectName()));
                QVERIFY2(!accessibleText(b, QAccessible::Description).isEmpty(), qPrintable(b->objectName()));
            }
        }
        // The board.
        QCOMPARE(accessibleText(p.w->board(), QAccessible::Name), QStringLiteral("Plaque"));
    }

    // "Couleurs adaptées" reaches the pictures that show levels: a lit LED
    // and the probe at 1 turn from red to orange, level 0 stays blue, and the
    // probe keeps its digit and its trace; the truth table's marked row too.
    void theAdaptedPaletteReachesTheLevelsTheProbeAndTheTable()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        gvl::Circuit &c = p.w->circuit();
        // A half adder: E0 xor E1 lights the LED of row 2, E0 and E1 the one of row 7.
        QVERIFY(gvl::placeGate(c, 10, 1, gvl::kGateOuExclusif) != 0);
        QVERIFY(gvl::placeGate(c, 10, 6, gvl::kGateEt) != 0);
        for (int row : {2, 7}) {
            QVERIFY(gvl::placeLed(c, 16, row) != 0);
            QVERIFY(gvl::placeGround(c, 21, row) != 0);
        }
        p.wires({{0, 1}, {7, 1}, {10, 1}});
        p.wires({{7, 1}, {7, 6}, {10, 6}});
        p.wires({{0, 4}, {5, 4}, {5, 3}, {10, 3}});
        p.wires({{5, 4}, {5, 8}, {10, 8}});
        for (int row : {2, 7}) {
            p.wires({{13, row}, {16, row}});
            p.wires({{18, row}, {21, row}});
        }
        p.dialogs.messageAnswers.push_back(Answer::No);  // not saved first
        p.key(Qt::Key_F5);
        QVERIFY(p.window.testRunning());
        QCOMPARE(c.outputCount, 2);
        // Key 0 sets E0 to 1: the xor gives 1 and the and gives 0.
        p.key(Qt::Key_0);  // E0 = 1: the sum's LED lights
        QVERIFY(p.ledLit(16, 2));
        QVERIFY(!p.ledLit(16, 7));
        // Takes the probe tool and reads the XOR's output at (13,2); the probe's picture is image
        // 1 of its kind.
        p.window.onToolbarButton(QStringLiteral("Sonde"));
        TestMode *test = p.window.findChild<TestMode *>();
        QVERIFY(test);
        test->probe().readAt(*p.w, 13, 2);  // the XOR's output: 1
        PictureItem *probe = p.w->scene()->image(gvl::ImageKind::Oscillo, 1);
        QVERIFY(probe);
        PictureItem *led = p.w->scene()->image(gvl::ImageKind::Diode, c.ledGrid(16, 2));

        // How many pixels of a picture, as the board draws it, are near a colour.
        auto pixelsOf = [](PictureItem *item, gvl::Rgb rgb) {
            const QSize size = item->boundingRect().size().toSize() / 4;
            QImage image(size, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.scale(0.25, 0.25);
            item->paint(&painter, nullptr, nullptr);
            painter.end();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor px = image.pixelColor(x, y);
                    if (qAbs(px.red() - rgb.red) + qAbs(px.green() - rgb.green) + qAbs(px.blue() - rgb.blue) < 24)
                        ++count;
                }
            return count;
        };
        const gvl::Rgb orange = gvl::pictureColourFor(gvl::kLevelHighColour, true);
        const gvl::Rgb litOrange = gvl::pictureColourFor(gvl::kLitLedColour, true);
        // Before the switch the standard high and lit colours show and the adapted orange does
        // not.
        QVERIFY(pixelsOf(probe, gvl::kLevelHighColour) > 20);
        QCOMPARE(pixelsOf(probe, orange), 0);
        QVERIFY(pixelsOf(led, gvl::kLitLedColour) > 20);

        // The palette item toggles: the first trigger switches to the adapted colours and the next
        // switches back.
        p.window.item(QStringLiteral("CouleursAdaptees"))->trigger();
        QVERIFY(probe->adaptedColours() && led->adaptedColours());
        QCOMPARE(pixelsOf(probe, gvl::kLevelHighColour), 0);
        QVERIFY(pixelsOf(probe, orange) > 20);
        QCOMPARE(pixelsOf(led, gvl::kLitLedColour), 0);
        QVERIFY(pixelsOf(led, litOrange) > 20);
        // The switch at 1 too, with its digit.
        QCOMPARE(pixelsOf(p.w->switchImage(1), gvl::kLevelHighColour), 0);
        QVERIFY(pixelsOf(p.w->switchImage(1), orange) > 20);
        // At 0 the probe stays blue, with its own digit.
        test->probe().readAt(*p.w, 13, 7);
        QCOMPARE(probe->picture(), Images::path(ImageList::ImaList, gvl::kProbeLowPicture));
        QVERIFY(pixelsOf(probe, gvl::kLevelLowColour) > 20);
        QCOMPARE(pixelsOf(probe, orange), 0);
        // Back to the 1 reading before the optional shot.
        test->probe().readAt(*p.w, 13, 2);
        if (!qEnvironmentVariableIsEmpty("GRAVELUNE_SHOTS")) {
            p.window.resize(1100, 760);
            QCoreApplication::processEvents();
            p.window.grab().save(qEnvironmentVariable("GRAVELUNE_SHOTS") + QStringLiteral("/adapted_palette_test_mode.png"));
        }

        // The truth table's marked row, in the adapted palette's orange.
        p.key(Qt::Key_F6);
        p.key(Qt::Key_F7);
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        TablePicture *table = tv->tablePicture();
        table->markRow(2);
        // The grab spans cell columns 0 to 3 at cell row 1.
        const QRect row = table->cellRect(0, 1).united(table->cellRect(3, 1));
        // Looks for an exact pixel match in the grabbed row.
        auto rowHas = [&](QColor colour) {
            const QImage image = table->grab(row).toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == colour)
                        return true;
            return false;
        };
        // With the adapted palette on, the row shows the adapted mark colour and no pure red;
        // turning it off swaps them.
        const gvl::Rgb mark = gvl::tableMarkColour(true);
        QVERIFY(rowHas(QColor(mark.red, mark.green, mark.blue)));
        QVERIFY(!rowHas(QColor(255, 0, 0)));
        p.window.item(QStringLiteral("CouleursAdaptees"))->trigger();
        QVERIFY(rowHas(QColor(255, 0, 0)));
        QVERIFY(!rowHas(QColor(mark.red, mark.green, mark.blue)));
    }

    // The program's own boxes and windows: each has a name and a
    // description for a screen reader, and everything Tab reaches in it a name.
    void everyBoxAndWindowIsReadByAScreenReader()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        gvl::Circuit &c = p.w->circuit();
        QVERIFY(gvl::placeGate(c, 10, 1, gvl::kGateEt) != 0);
        QVERIFY(gvl::placeLed(c, 16, 2) != 0);
        QVERIFY(gvl::placeGround(c, 21, 2) != 0);
        p.wires({{0, 1}, {10, 1}});
        p.wires({{0, 4}, {5, 4}, {5, 3}, {10, 3}});
        p.wires({{13, 2}, {16, 2}});
        p.wires({{18, 2}, {21, 2}});
        p.dialogs.messageAnswers.push_back(Answer::No);  // not saved first
        p.key(Qt::Key_F7);
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);

        // The print box must be open, and the Karnaugh window shown, to be checked; each is closed
        // again afterwards.
        tv->printBox()->openBox();
        VERIFY_READ_BY_SCREEN_READER(tv->printBox());
        tv->printBox()->cancelBox();
        tv->showKarnaughMap();
        VERIFY_READ_BY_SCREEN_READER(tv->karnaughWindow());
        tv->karnaughWindow()->close();

        // These boxes live on the stack and are destroyed at the end of the test.
        ExerciseDialog exercise({gvl::Kind::Gate, gvl::Kind::Led}, p.dialogs, &p.window);
        exercise.show();
        VERIFY_READ_BY_SCREEN_READER(&exercise);
        AboutWindow about(&p.window);
        about.show();
        VERIFY_READ_BY_SCREEN_READER(&about);
        HelpViewer help(&p.window);
        help.show();
        VERIFY_READ_BY_SCREEN_READER(&help);
        ChronogramWindow chronogram(&p.window, p.dialogs);
        chronogram.show();
        VERIFY_READ_BY_SCREEN_READER(&chronogram);

        // The rename box of an input, opened by a double click on its name.
        EditBox rename({QStringLiteral("BoiteNewname"), QStringLiteral("Nouveau nom"), QStringLiteral("Fermer"),
                        {QStringLiteral("Entrez le nouveau nom :")}, QStringLiteral("Newname"), QFont(), 8,
                        QStringLiteral("OK"), QStringLiteral("Annuler"), QSize(240, 130)},
                       p.w);
        rename.show();
        VERIFY_READ_BY_SCREEN_READER(&rename);
        QCOMPARE(rename.accessibleName(), QStringLiteral("Nouveau nom"));
        QCOMPARE(accessibleText(rename.findChild<QLineEdit *>(QStringLiteral("Newname")), QAccessible::Name),
                 QStringLiteral("Entrez le nouveau nom :"));
    }

    void theAdaptedPaletteRecoloursTheBoardAndLitPartsGlow()
    {
        KeyboardProgram p;
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.key(Qt::Key_N, Qt::ControlModifier);
        p.w = p.window.activeCircuitWindow();
        p.key(Qt::Key_L, Qt::ControlModifier);
        p.wire({0, 1}, {6, 1});
        // Lead 1 is the new wire. It is drawn bright green, takes the adapted palette's bright
        // green after the first trigger, and returns after the second.
        QGraphicsLineItem *green = p.w->scene()->lead(1);
        QVERIFY(green);
        QCOMPARE(green->pen().color(), QColor(0, 255, 0));
        p.window.item(QStringLiteral("CouleursAdaptees"))->trigger();
        const gvl::Rgb adapted = gvl::kAdaptedPalette[gvl::kBrightGreen];
        QCOMPARE(green->pen().color(), QColor(adapted.red, adapted.green, adapted.blue));
        p.window.item(QStringLiteral("CouleursAdaptees"))->trigger();
        QCOMPARE(green->pen().color(), QColor(0, 255, 0));

        // The scene's static check accepts the lit value for diode 1 and refuses 9.
        QVERIFY(BoardScene::litPicture(gvl::ImageKind::Diode, 1, kLitLed));
        QVERIFY(!BoardScene::litPicture(gvl::ImageKind::Diode, 1, 9));
    }
};

QTEST_MAIN(KeyboardTest)
#include "keyboard_test.moc"
