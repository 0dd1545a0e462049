// The truth-table window: its menus by circuit content, switching tables,
// hiding the panes, scrolling, row marking, the "TV" command while the window
// exists and closing with its circuit.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>

#include "../core/feedback_boards.h"
#include "app/main_window.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "files/circuit_file.h"
#include "started_program.h"
#include "truthtable/equations_picture.h"
#include "truthtable/minimal_sums_runner.h"
#include "truthtable/screen_text.h"
#include "truthtable/table_menu.h"
#include "truthtable/table_accessible.h"
#include "truthtable/table_picture.h"
#include "truthtable/truth_table_window.h"

using namespace gvl::gui;
using gvl::Hole;

namespace {

const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");

int bit(int row, int b) { return (row >> b) & 1; }

struct Program : StartedProgram {

    gvl::Circuit &newCircuit(int inputs)
    {
        dialogs.inputAnswers.push_back(QString::number(inputs));
        window.newCircuit();
        return *window.workspace().active();
    }

    // An LED at (col, row) whose cathode is wired to a ground two holes right.
    void output(int col, int row)
    {
        gvl::Circuit &c = *window.workspace().active();
        QVERIFY(gvl::placeLed(c, col, row) != 0);
        QVERIFY(gvl::placeGround(c, col + 4, row) != 0);
        wires({{col + 2, row}, {col + 4, row}});
    }

    // A display anchored at (col, row) whose ground pin is wired to a ground.
    void placeDisplay(int col, int row)
    {
        gvl::Circuit &c = *window.workspace().active();
        QVERIFY(gvl::placeDisplay(c, col, row) != 0);
        wires({{col + 2, row + 5}, {col + 2, row + 7}});
        QVERIFY(gvl::placeGround(c, col + 2, row + 7) != 0);
    }

    // Three inputs: S0 = E0.E1, S1 = E2; two displays, segment a of the first
    // driven by E2.
    void outputsAndTwoDisplays()
    {
        gvl::Circuit &c = newCircuit(3);
        gvl::placeGate(c, 10, 1, 1);
        wires({{0, 1}, {10, 1}});
        wires({{0, 4}, {4, 4}, {4, 3}, {10, 3}});
        wires({{13, 2}, {16, 2}});
        output(16, 2);
        wires({{0, 7}, {8, 7}, {16, 7}});
        output(16, 7);
        placeDisplay(26, 12);
        placeDisplay(36, 12);
        wires({{8, 7}, {8, 9}, {28, 9}, {28, 11}});
    }

    // Two inputs, no output, one display: a = E0, b = E1.
    void oneDisplayOnly()
    {
        newCircuit(2);
        placeDisplay(20, 10);
        wires({{0, 1}, {22, 1}, {22, 9}});
        wires({{0, 4}, {24, 4}, {24, 10}});
    }

    // n inputs, each wired to an output of its own in the same row.
    void inputsToOutputs(int n, int outputs)
    {
        newCircuit(n);
        for (int k = 1; k <= outputs; ++k) {
            const int row = 3 * ((k - 1) % n) + 1 + (k - 1) / n;
            if (k <= n)
                wires({{0, row}, {10, row}});
            output(10 + 10 * ((k - 1) / n), row);
        }
    }

    // Nine inputs; S0 is bit 1 of the number of inputs at 1: three 1-bit
    // adders count E0..E2, E3..E5 and E6..E8, a fourth adds their sums, a
    // fifth their carries, and an XOR gate joins the fourth's carry with the
    // fifth's sum. Its minimal sum has hundreds of products among 504 primes,
    // far more than the exact search can prove in seconds.
    void countOfNineBit1()
    {
        gvl::Circuit &c = newCircuit(9);
        for (int a = 0; a < 3; ++a) {
            const int top = 9 * a + 1;  // the rows of inputs 3a + 1 .. 3a + 3: top, top + 3, top + 6
            QVERIFY(gvl::placeAdder1(c, 10, top) != 0);
            wires({{0, top}, {10, top}});
            wires({{0, top + 3}, {4, top + 3}, {4, top + 1}, {10, top + 1}});
            wires({{0, top + 6}, {5, top + 6}, {5, top + 2}, {10, top + 2}});
        }
        QVERIFY(gvl::placeAdder1(c, 22, 3) != 0);
        QVERIFY(gvl::placeAdder1(c, 22, 14) != 0);
        wires({{13, 1}, {16, 1}, {16, 3}, {22, 3}});
        wires({{13, 10}, {17, 10}, {17, 4}, {22, 4}});
        wires({{13, 19}, {18, 19}, {18, 5}, {22, 5}});
        wires({{13, 3}, {14, 3}, {14, 14}, {22, 14}});
        wires({{13, 12}, {15, 12}, {15, 15}, {22, 15}});
        wires({{13, 21}, {19, 21}, {19, 16}, {22, 16}});
        QVERIFY(gvl::placeGate(c, 30, 8, 5) != 0);
        wires({{25, 5}, {28, 5}, {28, 8}, {30, 8}});
        wires({{25, 14}, {29, 14}, {29, 10}, {30, 10}});
        wires({{33, 9}, {36, 9}});
        output(36, 9);
    }

    void openTable() { window.item("tableV")->trigger(); }

    // The table window brought back from maximised to the size its panes were drawn for.
    void smallestTableWindow()
    {
        auto *sub = qobject_cast<QMdiSubWindow *>(tv()->parentWidget());
        QWidget *client = child("TVClient");
        sub->showNormal();
        sub->resize(sub->size() - (client->size() - client->minimumSize()));
        QCoreApplication::processEvents();
        QCOMPARE(client->size(), client->minimumSize());
    }

    TruthTableWindow *tv() const
    {
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (auto *w = qobject_cast<TruthTableWindow *>(s->widget()); w && s->isVisible())
                return w;
        return nullptr;
    }
    QMdiSubWindow *circuitSub() const
    {
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (qobject_cast<CircuitWindow *>(s->widget()))
                return s;
        return nullptr;
    }
    bool shown(const char *name) const { return tv()->item(QString::fromUtf8(name))->isVisible(); }
    bool checked(const char *name) const { return tv()->item(QString::fromUtf8(name))->isChecked(); }
    QWidget *child(const char *name) const { return tv()->findChild<QWidget *>(QString::fromUtf8(name)); }
    QScrollBar *bar(const char *name) const { return tv()->findChild<QScrollBar *>(QString::fromUtf8(name)); }
};

// The light lines of the equations pane, "line:text".
QStringList lightTexts(const TruthTableWindow &tv)
{
    QStringList out;
    for (const gvl::EquationItem &it : tv.equations().items)
        if (it.kind == gvl::EquationItemKind::Text && it.light)
            out << QStringLiteral("%1:%2").arg(it.line).arg(QString::fromStdString(it.text));
    return out;
}

// The values of a sum written in the program's notation ("E0.-[E1]+..."),
// row by row, inputs named as the table's headers name them.
std::vector<std::uint8_t> valuesOfSum(const QString &text, const gvl::TruthTable &t)
{
    const int n = t.tableInputCount;
    QStringList names;  // names[k - 1] is input k's
    for (int k = 1; k <= n; ++k)
        names << QString::fromStdString(t.inputHeaders[static_cast<std::size_t>(n - k)]);
    std::vector<std::uint8_t> values(static_cast<std::size_t>(1 << n), 0);
    for (const QString &product : text.split(QLatin1Char('+'))) {
        int care = 0, value = 0;
        for (QString literal : product.split(QLatin1Char('.'))) {
            const bool negated = literal.startsWith(QLatin1String("-["));
            if (negated)
                literal = literal.mid(2).chopped(1);
            const int k = static_cast<int>(names.indexOf(literal));
            if (k < 0)
                return {};  // not a sum of the inputs
            care |= 1 << k;
            value |= negated ? 0 : 1 << k;
        }
        for (int r = 0; r < (1 << n); ++r)
            if (((r ^ value) & care) == 0)
                values[static_cast<std::size_t>(r)] = 1;
    }
    return values;
}

QStringList captions(const TruthTableWindow &tv)
{
    QStringList out;
    for (const gvl::EquationItem &it : tv.equations().items)
        if (it.kind == gvl::EquationItemKind::Caption)
            out << QString::fromStdString(it.text);
    return out;
}

}  // namespace

class TruthTableTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheOutputsWithATableItemPerDisplay()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(p.window.childWindowCount(), 2);
        QCOMPARE(tv->parentWidget()->windowTitle(), QStringLiteral("Table de vérité - Circuit1"));
        QCOMPARE(tv->tableCircuit(), p.window.workspace().activeCircuit);

        struct Item {
            const char *name, *caption;
            QKeySequence key;
        };
        const Item items[] = {
            {"Fichier", "&Fichier", {}},
            {"Retourner", "Retourner au circuit", QKeySequence(Qt::CTRL | Qt::Key_R)},
            {"Fermer", "Fermer", QKeySequence(Qt::CTRL | Qt::Key_F)},
            {"Imprimer", "Imprimer", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"affichage", "&Affichage", {}},
            {"Equa", "Equations logiques", QKeySequence(Qt::Key_F2)},
            {"TdV", "Table de Vérité", QKeySequence(Qt::Key_F3)},
            {"TVAffich1", "Table de vérité Afficheur 1", {}},
            {"TVAffich4", "Table de vérité Afficheur 4", {}},
            {"TVsort", "Table de vérité (Autres sorties)", {}},
            {"Aide", "&?", {}},
            {"Somaide", "Sommaire de l'aide de GRAVELUNE", {}},
            {"About", "A propos de Gravelune", {}},
        };
        for (const Item &it : items) {
            QAction *a = tv->item(QString::fromUtf8(it.name));
            QVERIFY2(a, it.name);
            QCOMPARE(a->text(), QString::fromUtf8(it.caption));
            QCOMPARE(a->shortcut(), it.key);
        }
        QVERIFY(p.checked("Equa") && p.checked("TdV") && p.checked("TVsort"));
        QVERIFY(!p.checked("TVAffich1"));
        for (const char *visible : {"TVAffich1", "TVAffich2", "TVsort", "sep2"})
            QVERIFY2(p.shown(visible), visible);
        for (const char *hidden : {"TVAffich3", "TVAffich4"})
            QVERIFY2(!p.shown(hidden), hidden);
        QVERIFY(tv->item("Imprimer")->isEnabled());

        // The window's menus stand in for the main ones.
        QVERIFY(!p.window.menuBar()->isVisible());
        QVERIFY(!p.window.mainToolbar()->isVisible());
        QVERIFY(!p.window.toolBox()->isVisible());
        QVERIFY(tv->menus()->isVisible());
        QCOMPARE(p.window.status(), QStringLiteral("Table de vérité (Autres sorties) - Aide en ligne : F1"));

        const gvl::TruthTable &t = tv->table();
        QCOMPARE(t.tableInputCount, 3);
        QCOMPARE(t.tableOutputColumns, 2);
        QCOMPARE(t.valueHeaders, (std::vector<std::string>{"S1", "S0"}));
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(t.cell(3, i), bit(i, 2));
            QCOMPARE(t.cell(4, i), bit(i, 0) & bit(i, 1));
        }
        QCOMPARE(captions(*tv), (QStringList{"S0 = ", "S1 = "}));
        QVERIFY(tv->tablePicture()->hasTable());
        QCOMPARE(tv->tablePicture()->headers().size(), 5u);
    }

    void oneDisplayAndNoOutputOpensOnTheDisplayWithoutTableItems()
    {
        Program p;
        p.oneDisplayOnly();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        QVERIFY(tv->choice().displayTableMode);
        QCOMPARE(tv->choice().tableDisplayNumber, 1);
        QCOMPARE(tv->table().valueHeaders, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
        for (const char *hidden : {"TVAffich1", "TVAffich2", "TVAffich3", "TVAffich4", "TVsort", "sep2"})
            QVERIFY2(!p.shown(hidden), hidden);
        QVERIFY(p.checked("TVAffich1"));
        QCOMPARE(p.window.status(), QStringLiteral("Table de vérité  Afficheur 1 - Aide en ligne : F1"));
        // Value column 1 is segment a (E0), column 2 segment b (E1).
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tv->table().cell(2, i), bit(i, 0));
            QCOMPARE(tv->table().cell(3, i), bit(i, 1));
        }
        QCOMPARE(captions(*tv), (QStringList{"a =", "b =", "c =", "d =", "e =", "f =", "g ="}));
        // Hiding the table leaves the (absent) table items alone.
        tv->item("TdV")->trigger();
        for (const char *hidden : {"TVAffich1", "TVsort", "sep2"})
            QVERIFY2(!p.shown(hidden), hidden);
    }

    void switchingTables_data()
    {
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<bool>("displayMode");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("status");
        QTest::newRow("display 1") << "TVAffich1" << true << 1
                                   << QStringLiteral("Table de vérité  Afficheur 1 - Aide en ligne: F1");
        QTest::newRow("display 2") << "TVAffich2" << true << 2
                                   << QStringLiteral("Table de vérité  Afficheur 2 - Aide en ligne: F1");
        QTest::newRow("outputs") << "TVsort" << false << 0
                                 << QStringLiteral("Table de vérité (Autres sorties) - Aide en ligne: F1 ");
    }
    void switchingTables()
    {
        QFETCH(QString, itemName);
        QFETCH(bool, displayMode);
        QFETCH(int, number);
        QFETCH(QString, status);
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        tv->tablePicture()->markRow(3);
        // From a display's table, so that every switch changes something.
        tv->item(itemName == QLatin1String("TVAffich2") ? "TVAffich1" : "TVAffich2")->trigger();
        tv->item(itemName)->trigger();

        QCOMPARE(tv->choice(), (gvl::TableChoice{displayMode, number}));
        for (const char *name : {"TVAffich1", "TVAffich2", "TVAffich3", "TVAffich4", "TVsort"})
            QCOMPARE(p.checked(name), itemName == QLatin1String(name));
        QCOMPARE(p.window.status(), status);
        QCOMPARE(tv->statusText(), status);
        QVERIFY(p.child("FondTable")->isVisible());
        QCOMPARE(tv->tablePicture()->markedRow(), 0);

        const gvl::TruthTable &t = tv->table();
        QCOMPARE(t.tableOutputColumns, displayMode ? 7 : 2);
        QCOMPARE(tv->tableLayout().columnCount, displayMode ? 10 : 5);
        QCOMPARE(captions(*tv).size(), displayMode ? 7 : 2);
        for (int i = 0; i < 8; ++i) {
            // Display 1's segment a follows E2; display 2's segments are all dark.
            const int first = number == 1 ? bit(i, 2) : displayMode ? 0 : bit(i, 2);
            QCOMPARE(t.cell(3, i), first);
        }
        // The status text comes back when the window is activated again.
        p.window.mdiArea()->setActiveSubWindow(p.circuitSub());
        p.window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(tv->parentWidget()));
        QCOMPARE(p.window.status(), status);
    }

    void hidingTheEquationsWidensTheTable_data()
    {
        QTest::addColumn<int>("inputs");
        QTest::addColumn<int>("outputs");
        QTest::newRow("3 inputs, narrow") << 3 << 2;
        QTest::newRow("3 inputs, 13 columns") << 3 << 10;
        QTest::newRow("4 inputs, 16 columns") << 4 << 12;
        QTest::newRow("9 inputs") << 9 << 5;
        QTest::newRow("9 inputs, 18 columns") << 9 << 9;
    }
    void hidingTheEquationsWidensTheTable()
    {
        QFETCH(int, inputs);
        QFETCH(int, outputs);
        Program p;
        p.inputsToOutputs(inputs, outputs);
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        p.smallestTableWindow();
        QCOMPARE(tv->table().tableOutputColumns, outputs);
        const gvl::TableLayout l = tv->tableLayout();
        const gvl::TablePaneGeometry narrow = gvl::tablePaneGeometry(l, true);
        const gvl::TablePaneGeometry wide = gvl::tablePaneGeometry(l, false);

        auto checkPane = [&](const gvl::TablePaneGeometry &g) {
            QCOMPARE(tv->tablePaneGeometry(), g);
            QCOMPARE(p.child("FondTable")->width(), twipsToPixels(g.paneWidth));
            QCOMPARE(p.child("Table")->pos(), QPoint(twipsToPixels(g.pictureLeft), twipsToPixels(g.pictureTop)));
            QCOMPARE(p.bar("DefH")->isVisible(), g.hBarShown);
            QCOMPARE(p.bar("DefV")->isVisible(), g.vBarShown);
            QCOMPARE(p.child("cache")->isVisible(), g.cacheShown);
            if (g.vBarShown) {
                QCOMPARE(p.bar("DefV")->x(), twipsToPixels(g.vBarLeft));
                QCOMPARE(p.bar("DefV")->value(), 0);
            }
        };
        checkPane(narrow);
        QCOMPARE(p.bar("DefV")->isVisible(), inputs >= 5);
        QCOMPARE(p.bar("DefH")->isVisible(), inputs + outputs > (inputs <= 3 ? 12 : inputs == 4 ? 15 : 16));

        // Scroll down first: widening starts the bar again at 0.
        if (narrow.vBarShown)
            p.bar("DefV")->setValue(100);
        tv->item("Equa")->trigger();
        QVERIFY(!p.checked("Equa"));
        QVERIFY(!p.child("FondFenéqua")->isVisible());
        checkPane(wide);
        QCOMPARE(p.window.status(), tv->statusText());

        tv->item("Equa")->trigger();
        QVERIFY(p.checked("Equa"));
        QVERIFY(p.child("FondFenéqua")->isVisible());
        checkPane(narrow);
    }

    void scrollBarsMoveThePictures()
    {
        Program p;
        p.inputsToOutputs(9, 15);
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        const gvl::PaneView v = tv->tablePaneView();
        QVERIFY(v.horizontal.shown && v.vertical.shown && v.cornerShown);
        const gvl::TableLayout &l = tv->tableLayout();
        // The bars count rows and columns.
        QCOMPARE(p.bar("DefV")->singleStep(), 1);
        QCOMPARE(p.bar("DefV")->pageStep(), (v.viewHeight - v.fixedTop) / l.rowHeight);
        QCOMPARE(p.bar("DefV")->maximum(), v.vertical.maximum);
        QWidget *table = p.child("Table");
        p.bar("DefV")->setValue(100);
        QCOMPARE(table->y(), twipsToPixels(v.pictureTop - 100 * l.rowHeight));
        // The headers stay in place over the rows that scroll under them: in
        // their band the pane shows the headers' dark blue, not row digits.
        QWidget *strip = tv->tableHeaderStrip();
        QVERIFY(strip->isVisible());
        QCOMPARE(strip->y(), twipsToPixels(v.pictureTop));
        QCOMPARE(strip->x(), table->x());
        QVERIFY(strip->geometry().bottom() + 1 >= twipsToPixels(v.fixedTop));
        const QImage pane = p.child("VueTable")->grab().toImage();
        auto headerBlueIn = [&pane](int top, int bottom) {
            int n = 0;
            for (int y = std::max(0, top); y < std::min(bottom, pane.height()); ++y)
                for (int x = 0; x < pane.width(); ++x) {
                    const QColor c = pane.pixelColor(x, y);
                    n += c.blue() > 90 && c.red() < 60 && c.green() < 60;
                }
            return n;
        };
        QVERIFY(headerBlueIn(twipsToPixels(v.pictureTop + l.tableTop), twipsToPixels(v.fixedTop)) > 20);
        QCOMPARE(headerBlueIn(twipsToPixels(v.fixedTop) + 2, pane.height()), 0);
        p.bar("DefV")->setValue(p.bar("DefV")->maximum());
        // The last row is in view, above the horizontal bar.
        const QRect last = tv->tablePicture()->cellTwips(0, 511);
        QVERIFY(table->y() + twipsToPixels(last.bottom()) <= p.bar("DefH")->y());
        p.bar("DefH")->setValue(2);
        QCOMPARE(table->x(), twipsToPixels(v.pictureLeft - 2 * l.columnWidth));

        // Fifteen equation lines bring the vertical bar of the equations.
        const gvl::PaneView e = tv->equationsPaneView();
        QVERIFY(e.vertical.shown);
        QCOMPARE(p.bar("DeféquaV")->isVisible(), true);
        QWidget *fenequa = p.child("fenéqua");
        p.bar("DeféquaV")->setValue(p.bar("DeféquaV")->maximum());
        // The last line is in view at the end of the bar.
        QVERIFY(fenequa->y() + twipsToPixels(tv->equations().equationLineTop + 300) <= twipsToPixels(e.viewHeight));
    }

    void theWheelTurnsThePaneScrollBars()
    {
        Program p;
        p.inputsToOutputs(9, 15);
        p.openTable();
        QVERIFY(p.tv());
        // One notch moves a bar as a notch over the bar itself does: three
        // rows, as the desktop's setting says.
        const int notch = QApplication::wheelScrollLines();
        QCOMPARE(notch, 3);
        auto turn = [&](const char *over, int notches, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QWidget *w = p.child(over);
            const QPointF at(w->width() / 2.0, 20);
            QWheelEvent event(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, modifiers,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &event);
        };
        QWidget *table = p.child("Table");
        const int top = table->y();
        turn("Table", 1);
        QCOMPARE(p.bar("DefV")->value(), notch);
        QCOMPARE(table->y(), top - twipsToPixels(notch * p.tv()->tableLayout().rowHeight));
        turn("Table", -5);
        QCOMPARE(p.bar("DefV")->value(), 0);
        turn("Table", 1, Qt::ShiftModifier);
        QCOMPARE(p.bar("DefH")->value(), notch);
        QCOMPARE(p.bar("DefV")->value(), 0);
        turn("fenéqua", 1);
        QCOMPARE(p.bar("DeféquaV")->value(), std::min(notch, p.bar("DeféquaV")->maximum()));
        QCOMPARE(p.bar("DefV")->value(), 0);
        // An arrow click moves one row, a click beside the handle one page.
        QCOMPARE(p.bar("DefV")->singleStep(), 1);
        p.bar("DefV")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCOMPARE(p.bar("DefV")->value(), 1);
        p.bar("DefV")->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(p.bar("DefV")->value(), 1 + p.tv()->tablePaneView().vertical.pageStep);
    }

    void everyRowOfAFiveHundredTwelveRowTableIsReachedWithTheWheel()
    {
        Program p;
        p.inputsToOutputs(9, 2);
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        QCOMPARE(tv->table().tableRowCount(), 512);
        TablePicture *table = tv->tablePicture();
        QWidget *view = table->parentWidget();
        QScrollBar *bar = p.bar("DefV");
        // The rows wholly in view: their cells lie inside what the bars leave of the pane.
        QSet<int> seen;
        auto look = [&] {
            for (int row = 0; row < 512; ++row) {
                const QRect cell = table->cellTwips(0, row);
                const QRect onScreen(table->mapTo(view, QPoint(twipsToPixels(cell.left()), twipsToPixels(cell.top()))),
                                     QSize(twipsToPixels(cell.width()), twipsToPixels(cell.height())));
                if (view->rect().contains(onScreen))
                    seen.insert(row);
            }
        };
        look();
        int notches = 0;
        while (bar->value() < bar->maximum() && notches < 1000) {
            const int before = bar->value();
            const QPointF at(table->width() / 4.0, 30);
            QWheelEvent event(at, table->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(table, &event);
            QVERIFY(bar->value() > before);
            QVERIFY(bar->value() - before <= 3);
            look();
            ++notches;
        }
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(seen.size(), 512);

        // The keys go back up: a row, a page, then the top.
        tv->setFocus();
        const int end = bar->value();
        QTest::keyClick(tv, Qt::Key_Up);
        QCOMPARE(bar->value(), end - 1);
        QTest::keyClick(tv, Qt::Key_PageUp);
        QCOMPARE(bar->value(), end - 1 - bar->pageStep());
        QTest::keyClick(tv, Qt::Key_Home);
        QCOMPARE(bar->value(), 0);
        QTest::keyClick(tv, Qt::Key_Down);
        QCOMPARE(bar->value(), 1);
    }

    void thePanesFollowTheWindowsSize()
    {
        Program p;
        p.inputsToOutputs(9, 15);
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        auto *sub = qobject_cast<QMdiSubWindow *>(tv->parentWidget());
        QVERIFY(sub);
        QVERIFY(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
        p.window.resize(1920, 1080);
        sub->showMaximized();
        QCoreApplication::processEvents();
        QWidget *client = p.child("TVClient");
        QVERIFY(client->width() > 1600);
        const gvl::PaneView table = tv->tablePaneView();
        const gvl::PaneView equations = tv->equationsPaneView();
        // The panes fill the client area, side by side, with the usual margins.
        QCOMPARE(p.child("FondTable")->geometry().right() + 1, twipsToPixels(table.left + table.width));
        QVERIFY(table.height > gvl::kTablePaneHeight + 3000);
        QVERIFY(qAbs(p.child("FondFenéqua")->geometry().right() - client->width()) < 20);
        QVERIFY(qAbs(p.child("FondTable")->geometry().bottom() - client->height()) < 20);
        QVERIFY(!p.bar("DefH")->isVisible());
        QVERIFY(p.bar("DefV")->isVisible());
        QCOMPARE(p.bar("DefV")->geometry().right() + 1, p.child("FondTable")->width());
        QVERIFY(equations.vertical.shown == p.bar("DeféquaV")->isVisible());
        if (!qEnvironmentVariableIsEmpty("GRAVELUNE_SHOTS")) {
            tv->item("EquaSimp")->trigger();
            p.window.grab().save(qEnvironmentVariable("GRAVELUNE_SHOTS") + QStringLiteral("/maximised_1920x1080.png"));
            tv->item("EquaSimp")->trigger();
        }

        // A scrolled table keeps its place when the window is made smaller again.
        p.bar("DefV")->setValue(50);
        sub->showNormal();
        sub->resize(900, 700);
        QCoreApplication::processEvents();
        QCOMPARE(p.bar("DefV")->value(), 50);
        QVERIFY(p.bar("DefH")->isVisible());
    }

    // With the window maximised and back, the rows in view stay in view: the
    // current row if it was in view, else the row at the top; the picture
    // lies where the bar says.
    void theCurrentRowStaysInViewAcrossSizes()
    {
        Program p;
        p.inputsToOutputs(9, 2);
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        auto *sub = qobject_cast<QMdiSubWindow *>(tv->parentWidget());
        p.window.resize(1920, 1080);
        sub->showMaximized();
        QCoreApplication::processEvents();
        QScrollBar *bar = p.bar("DefV");
        const gvl::TableLayout &l = tv->tableLayout();
        auto shown = [&](int row) { return gvl::tableRowsShown(tv->tablePaneView(), l, bar->value()).contains(row); };
        auto pictureFollowsTheBar = [&] {
            return p.child("Table")->y() == twipsToPixels(tv->tablePaneView().pictureTop - bar->value() * l.rowHeight);
        };
        tv->tablePicture()->setCurrentCell({1, 300});
        QVERIFY(shown(300));
        const int tall = tv->tablePaneView().vertical.pageStep;

        sub->showNormal();
        sub->resize(900, 600);
        QCoreApplication::processEvents();
        QVERIFY(tv->tablePaneView().vertical.pageStep < tall);
        QVERIFY(bar->value() > 0);
        QVERIFY(shown(300));
        QVERIFY(pictureFollowsTheBar());

        // The current row scrolled away: the row at the top stays at the top.
        bar->setValue(40);
        sub->showMaximized();
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 40);
        QVERIFY(pictureFollowsTheBar());
        sub->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), 40);
        QVERIFY(pictureFollowsTheBar());
        QVERIFY(tv->tableHeaderStrip()->isVisible());
    }

    // F7 names the circuit whose table shows in the main window's caption,
    // and the caption follows the window activated.
    void theCaptionNamesTheCircuitOfTheTable()
    {
        Program p;
        p.outputsAndTwoDisplays();
        gvl::Circuit &c = *p.window.workspace().active();
        const QString circuitCaption = p.window.windowTitle();
        QVERIFY(circuitCaption.contains(QString::fromStdString(c.circuitPath)));
        QCOMPARE(p.window.item("tableV")->shortcut(), QKeySequence(Qt::Key_F7));
        p.window.item("tableV")->trigger();
        QVERIFY(p.tv());
        const QString name = QString::fromStdString(gvl::circuitFileNameOf(c.circuitPath));
        QVERIFY(!name.isEmpty());
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Table de vérité - %1]").arg(name));
        p.tv()->item("Retourner")->trigger();
        QCOMPARE(p.window.windowTitle(), circuitCaption);
    }

    void hidingTheTableGivesTheEquationsTheWholeWindow()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        p.smallestTableWindow();
        tv->item("TdV")->trigger();
        QVERIFY(!p.checked("TdV"));
        QVERIFY(!p.child("FondTable")->isVisible());
        QCOMPARE(p.window.status(), QStringLiteral("Aide en ligne : F1"));
        for (const char *hidden : {"TVAffich1", "TVAffich2", "TVsort", "sep2"})
            QVERIFY2(!p.shown(hidden), hidden);
        QWidget *pane = p.child("FondFenéqua");
        QCOMPARE(pane->geometry(), twipsRect(120, 120, 11700, 7870));
        QCOMPARE(p.child("fenéqua")->x(), twipsToPixels(200));
        QCOMPARE(p.child("Titrequa")->x(), twipsToPixels(4068));

        // Activating the window with its table hidden keeps the status bar.
        p.window.mdiArea()->setActiveSubWindow(p.circuitSub());
        p.window.setStatus(QStringLiteral("x"));
        p.window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(tv->parentWidget()));
        QCOMPARE(p.window.status(), QStringLiteral("x"));

        tv->item("TdV")->trigger();
        QVERIFY(p.child("FondTable")->isVisible());
        QCOMPARE(p.window.status(), tv->statusText());
        for (const char *visible : {"TVAffich1", "TVAffich2", "TVsort", "sep2"})
            QVERIFY2(p.shown(visible), visible);
        QVERIFY(!p.shown("TVAffich3"));
        QCOMPARE(pane->geometry(), twipsRect(8025, 120, 3795, 7870));
        QCOMPARE(p.child("Titrequa")->x(), twipsToPixels(225));

        // Both hidden: an empty window.
        tv->item("TdV")->trigger();
        tv->item("Equa")->trigger();
        QVERIFY(!p.child("FondTable")->isVisible() && !pane->isVisible());
    }

    // A screen reader walks the table cell by cell: each cell reads its
    // digit, its column's header and its row, as the picture draws them.
    void theTableIsReadCellByCell()
    {
        Program p;
        p.outputsAndTwoDisplays();  // inputs E2 E1 E0; S1 = E2, S0 = E0.E1
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        TablePicture *picture = tv->tablePicture();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(picture);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Table de vérité"));
        QCOMPARE(table->text(QAccessible::Description), QStringLiteral("Table de vérité : 3 entrées, 2 sorties, 8 lignes"));
        QAccessibleTableInterface *cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 8);
        QCOMPARE(cells->columnCount(), 5);

        // The headers the picture draws, left to right.
        QStringList drawn;
        for (const gvl::TableText &t : picture->headers())
            drawn << QString::fromStdString(t.text);
        QCOMPARE(drawn, (QStringList{"E2", "E1", "E0", "S1", "S0"}));
        const QStringList kinds{"entrée", "entrée", "entrée", "sortie", "sortie"};
        for (int row = 0; row < 8; ++row) {
            const int expected[5] = {bit(row, 2), bit(row, 1), bit(row, 0), bit(row, 2), bit(row, 0) & bit(row, 1)};
            for (int column = 0; column < 5; ++column) {
                QAccessibleInterface *cell = cells->cellAt(row, column);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->parent(), table);
                QCOMPARE(table->child(table->indexOfChild(cell)), cell);
                QCOMPARE(cell->text(QAccessible::Name), QString::number(expected[column]));
                QCOMPARE(cell->text(QAccessible::Description),
                         QStringLiteral("ligne %1, %2 %3 : %4")
                             .arg(row + 1)
                             .arg(kinds[column], drawn[column])
                             .arg(expected[column]));
                QAccessibleTableCellInterface *place = cell->tableCellInterface();
                QVERIFY(place);
                QCOMPARE(place->rowIndex(), row);
                QCOMPARE(place->columnIndex(), column);
                const QList<QAccessibleInterface *> headers = place->columnHeaderCells();
                QCOMPARE(headers.size(), 1);
                QCOMPARE(headers[0]->role(), QAccessible::ColumnHeader);
                QCOMPARE(headers[0]->text(QAccessible::Name), drawn[column]);
                QCOMPARE(cells->columnDescription(column), drawn[column]);
                // The cell lies where the picture draws it.
                QCOMPARE(cell->rect(), QRect(picture->mapToGlobal(picture->cellRect(column, row).topLeft()),
                                             picture->cellRect(column, row).size()));
            }
        }
        QVERIFY(!cells->cellAt(8, 0));
        QVERIFY(!cells->cellAt(0, 5));

        // A marked row is the selected one.
        QVERIFY(cells->selectRow(2));
        QCOMPARE(picture->markedRow(), 3);
        QCOMPARE(cells->selectedRows(), QList<int>{2});
        QVERIFY(cells->cellAt(2, 4)->tableCellInterface()->isSelected());
        QVERIFY(!cells->cellAt(1, 4)->tableCellInterface()->isSelected());

        // Another table: the reader is told, and reads the new cells.
        p.tv()->item("TVAffich1")->trigger();
        QCOMPARE(cells->rowCount(), 8);
        QCOMPARE(cells->columnCount(), 10);
        QCOMPARE(table->text(QAccessible::Description),
                 QStringLiteral("Table de vérité de l'afficheur 1 : 3 entrées, 7 segments, 8 lignes"));
        QCOMPARE(cells->columnDescription(3), QStringLiteral("a"));
        for (int row = 0; row < 8; ++row)
            QCOMPARE(cells->cellAt(row, 3)->text(QAccessible::Name), QString::number(tv->table().cell(3, row)));
    }

    // The current cell moves with the keys, the view follows it and the
    // reader finds it as the table's focus. (Qt sends the focus events only
    // while an assistive technology listens, never on the test platform:
    // what they name is checked through the index they carry.)
    void theKeysMoveTheCurrentCellAndTheReaderFollows()
    {
        Program p;
        p.inputsToOutputs(9, 2);
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        p.window.show();
        p.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p.window));
        // The window, brought forward, gives the keys to its table.
        tv->activated();
        TablePicture *picture = tv->tablePicture();
        QVERIFY(picture->hasFocus());
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(picture);
        QScrollBar *bar = p.bar("DefV");
        const int columns = 11;
        // A row wholly inside what the bars leave of the pane.
        auto inView = [&](int row) {
            QWidget *view = picture->parentWidget();
            const QRect cell = picture->cellRect(1, row);
            return view->rect().contains(QRect(picture->mapTo(view, cell.topLeft()), cell.size()));
        };

        QCOMPARE(picture->currentCell(), (gvl::TableCell{0, 0}));
        QTest::keyClick(picture, Qt::Key_Right);
        QTest::keyClick(picture, Qt::Key_Down);
        QCOMPARE(picture->currentCell(), (gvl::TableCell{1, 1}));
        QCOMPARE(bar->value(), 0);  // still in view
        // The focus event names the cell by its index among the table's children.
        QAccessibleInterface *focused = table->focusChild();
        QCOMPARE(tableCellChildIndex(tv->table(), picture->currentCell()), columns * 2 + 1);  // after the headers
        QCOMPARE(table->child(columns * 2 + 1), focused);
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Description), QStringLiteral("ligne 2, entrée E7 : 0"));
        QVERIFY(focused->state().focused);

        // End: the last row, in view at the bottom.
        QTest::keyClick(picture, Qt::Key_End);
        QCOMPARE(picture->currentCell(), (gvl::TableCell{1, 511}));
        QVERIFY(bar->value() >= bar->maximum() - 1);
        QVERIFY(inView(511));
        QCOMPARE(table->tableInterface()->cellAt(511, 1)->text(QAccessible::Name), QStringLiteral("1"));
        QVERIFY(!table->tableInterface()->cellAt(511, 1)->state().offscreen);
        QVERIFY(table->tableInterface()->cellAt(0, 1)->state().offscreen);
        // A page up moves the cell by the rows in view and the view with it.
        QTest::keyClick(picture, Qt::Key_PageUp);
        QCOMPARE(picture->currentCell().row, 511 - bar->pageStep());
        QVERIFY(inView(511 - bar->pageStep()));
        QVERIFY(!table->tableInterface()->cellAt(picture->currentCell().row, 1)->state().offscreen);
        // Home: the first row, the view back at the top; Ctrl+Right: the row's last cell.
        QTest::keyClick(picture, Qt::Key_Home);
        QCOMPARE(picture->currentCell(), (gvl::TableCell{1, 0}));
        QCOMPARE(bar->value(), 0);
        QVERIFY(inView(0));
        QTest::keyClick(picture, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(picture->currentCell(), (gvl::TableCell{10, 0}));
        QCOMPARE(table->focusChild(), table->child(columns + 10));
        QCOMPARE(table->focusChild()->text(QAccessible::Description), QStringLiteral("ligne 1, sortie S0 : 0"));
        // Space marks the current cell's row, as a click does.
        QTest::keyClick(picture, Qt::Key_Down);
        QTest::keyClick(picture, Qt::Key_Space);
        QCOMPARE(picture->markedRow(), 2);
        if (!qEnvironmentVariableIsEmpty("GRAVELUNE_SHOTS"))
            tv->grab().save(qEnvironmentVariable("GRAVELUNE_SHOTS") + QStringLiteral("/table_current_cell.png"));
    }

    void aClickMarksARowInRed()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        TablePicture *table = tv->tablePicture();
        const QRect cell = table->cellTwips(4, 5);  // last value column, row 6 from the top
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(twipsToPixels(cell.center().x()), twipsToPixels(cell.center().y())));
        QCOMPARE(table->markedRow(), 6);
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(table->markedRow(), 0);
        QCOMPARE(p.dialogs.beeps, 0);
        // The window's background only beeps.
        QTest::mouseClick(p.child("TVClient"), Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(p.dialogs.beeps, 1);
    }

    void theCommandIsOffWhileTheWindowExists()
    {
        Program p;
        p.outputsAndTwoDisplays();
        const int circuit = p.window.workspace().activeCircuit;
        p.openTable();
        QVERIFY(p.tv());
        for (const char *off : {"tableV", "Toolbar1:13", "Annulation", "Toolbar1:11"})
            QVERIFY2(!p.window.item(QString::fromUtf8(off))->isEnabled(), off);
        QVERIFY(p.window.hasTruthTable(circuit));

        // Back to the circuit: its menus and toolbars return, the command stays off.
        p.tv()->item("Retourner")->trigger();
        QCOMPARE(p.window.mdiArea()->activeSubWindow(), p.circuitSub());
        QVERIFY(p.window.menuBar()->isVisible());
        QVERIFY(p.window.mainToolbar()->isVisible());
        QVERIFY(p.window.toolBox()->isVisible());
        QVERIFY(p.window.item("Bout")->isChecked());
        QCOMPARE(p.window.status(), QStringLiteral("Aide en ligne : F1"));
        QVERIFY(!p.window.item("tableV")->isEnabled());
        QVERIFY(!p.window.item("Toolbar1:13")->isEnabled());

        // A second command for the same circuit opens nothing.
        p.window.onToolbarButton(QStringLiteral("TV"));
        p.window.item("tableV")->trigger();
        int tables = 0;
        for (QMdiSubWindow *s : p.window.mdiArea()->subWindowList())
            tables += qobject_cast<TruthTableWindow *>(s->widget()) != nullptr;
        QCOMPARE(tables, 1);
        QCOMPARE(p.window.childWindowCount(), 2);

        // Closed: the command comes back with the circuit window.
        p.window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(p.tv()->parentWidget()));
        p.tv()->item("Fermer")->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.window.childWindowCount(), 1);
        QVERIFY(!p.tv());
        QVERIFY(!p.window.hasTruthTable(circuit));
        QVERIFY(p.window.menuBar()->isVisible());
        QVERIFY(p.window.mainToolbar()->isVisible());
        QVERIFY(p.window.toolBox()->isVisible());
        p.window.mdiArea()->setActiveSubWindow(p.circuitSub());
        QVERIFY(p.window.item("tableV")->isEnabled());
        QVERIFY(p.window.item("Toolbar1:13")->isEnabled());

        // And opens again from the toolbar.
        p.window.onToolbarButton(QStringLiteral("TV"));
        QVERIFY(p.tv());
        QCOMPARE(p.window.childWindowCount(), 2);
    }

    void theWindowClosesWithItsCircuit()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        QVERIFY(p.tv());
        p.window.mdiArea()->setActiveSubWindow(p.circuitSub());
        p.window.workspace().active()->modified = false;
        p.window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.tv());
        QCOMPARE(p.window.childWindowCount(), 0);
        QVERIFY(p.window.mdiArea()->subWindowList().isEmpty());
        // The no-document command set.
        QVERIFY(!p.window.item("mnuView")->isVisible());
        QVERIFY(p.window.menuBar()->isVisible());
    }

    void quittingClosesTheTableWindowsToo()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        QVERIFY(p.tv());
        p.window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(p.window.childWindowCount(), 0);
    }

    void aFailedCheckOpensNothing()
    {
        Program p;
        gvl::Circuit &c = p.newCircuit(2);
        gvl::placeGate(c, 10, 1, 1);  // no output at all
        p.openTable();
        QVERIFY(!p.tv());
        QCOMPARE(p.window.childWindowCount(), 1);
        QCOMPARE(p.dialogs.messages.size(), 1u);
        QCOMPARE(p.dialogs.messages[0].title, kErrorTitle);
        QCOMPARE(p.dialogs.messages[0].icon, MessageIcon::Error);
        QCOMPARE(p.dialogs.messages[0].buttons, MessageButtons::Ok);
        QVERIFY(p.window.item("tableV")->isEnabled());
    }

    // A line cut at the longest text kept is said under the lines, in the
    // pane, and no box comes up at each new layout.
    void anEquationCutAtTheLongestTextIsSaid()
    {
        Program p;
        gvl::Circuit &c = p.newCircuit(1);
        QVERIFY(feedback::doublyFedXorChain(c, 32));
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        QVERIFY(p.dialogs.messages.empty());
        QString notice;
        const int lines = static_cast<int>(tv->currentEquationLines().size());
        for (const gvl::EquationItem &it : tv->equations().items)
            if (it.line > lines)
                notice += (notice.isEmpty() ? QString() : QStringLiteral(" ")) + QString::fromStdString(it.text);
        QCOMPARE(notice, QStringLiteral("Une équation est trop longue pour être affichée en entier : elle est coupée "
                                        "après 4096 caractères et se termine par « … »."));
        // Its rows fit the narrow pane; the pane scrolls down to them.
        for (const gvl::EquationItem &it : tv->equations().items)
            if (it.line > lines)
                QVERIFY(it.x + gvl::gui::screenWidthMeasure(gvl::equationFont())(it.text) <
                        tv->equationsPaneView().viewWidth);
        tv->layoutEquations();
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(tv->table().outputValues[0], (std::vector<std::uint8_t>{0, 0}));
    }

    void aCancelledSavePromptOpensNothing()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.window.workspace().active()->modified = true;
        p.dialogs.messageAnswers = {Answer::Cancel};
        p.openTable();
        QVERIFY(!p.tv());
        QCOMPARE(p.dialogs.messages.size(), 1u);
        QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE - [Circuit1]"));
        QCOMPARE(p.window.childWindowCount(), 1);

        // Answering No goes on without saving.
        p.dialogs.messageAnswers = {Answer::No};
        p.openTable();
        QVERIFY(p.tv());
    }

    void minimalSumsShowUnderTheirEquations()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QAction *simple = tv->item(QStringLiteral("EquaSimp"));
        QVERIFY(simple);
        QCOMPARE(simple->text(), QStringLiteral("Equations simplifiées"));
        QVERIFY(simple->isCheckable());
        QVERIFY(!simple->isChecked());
        QVERIFY(tv->findChild<QMenu *>(QStringLiteral("affichage"))->actions().contains(simple));
        QCOMPARE(captions(*tv), (QStringList{"S0 = ", "S1 = "}));
        const int structuralTop = tv->equations().equationLineTop;

        simple->trigger();
        // The minimal sums say what they are.
        QCOMPARE(captions(*tv), (QStringList{"S0 = ", "S0 simplifiée = ", "S1 = ", "S1 simplifiée = "}));
        // The sums come from their own thread.
        QTRY_VERIFY(!tv->minimalSumsRunning());
        QStringList light, dark;
        for (const gvl::EquationItem &it : tv->equations().items)
            if (it.kind == gvl::EquationItemKind::Text)
                (it.light ? light : dark) << QStringLiteral("%1:%2").arg(it.line).arg(QString::fromStdString(it.text));
        QCOMPARE(light, (QStringList{"2:E0.E1", "4:E2"}));
        QCOMPARE(dark, (QStringList{"1:E1.E0", "3:E2"}));
        QCOMPARE(tv->equations().equationLineTop, 600 * 4 + 800);
        if (!qEnvironmentVariableIsEmpty("GRAVELUNE_SHOTS"))
            p.window.grab().save(qEnvironmentVariable("GRAVELUNE_SHOTS") + QStringLiteral("/simplified.png"));
        QVERIFY(tv->equations().equationLineTop > structuralTop);
        // What a print of the equations lays out.
        QCOMPARE(tv->currentEquationLines().size(), 4u);

        // Display 1: segment a is E2, the others reached by nothing.
        tv->item(QStringLiteral("TVAffich1"))->trigger();
        const std::vector<gvl::EquationLine> lines = tv->currentEquationLines();
        QCOMPARE(lines.size(), 14u);
        QCOMPARE(QString::fromStdString(lines[1].expression), QStringLiteral("E2"));
        QVERIFY(lines[1].light);
        QCOMPARE(QString::fromStdString(lines[3].expression), QStringLiteral("0"));

        simple->trigger();
        QCOMPARE(captions(*tv).size(), 7);
    }

    void minimalSumsOfAHardCircuitLeaveTheWindowAnswering()
    {
        Program p;
        p.countOfNineBit1();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        QCOMPARE(tv->table().tableInputCount, 9);
        std::vector<std::uint8_t> expected(512);
        for (int r = 0; r < 512; ++r)
            expected[static_cast<std::size_t>(r)] = (__builtin_popcount(static_cast<unsigned>(r)) >> 1) & 1;
        QCOMPARE(tv->table().outputValues[0], expected);

        // Ticked, the item returns at once: the search runs on, and the pane says so.
        tv->item(QStringLiteral("EquaSimp"))->trigger();
        QVERIFY(tv->minimalSumsRunning());
        QCOMPARE(lightTexts(*tv), QStringList{QStringLiteral("2:calcul en cours…")});
        QCOMPARE(tv->equationsPicture()->cursor().shape(), Qt::BusyCursor);

        // A click on the window's background, queued behind the work, is
        // answered (a beep) before the search ends.
        qint64 answeredAfter = -1;
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(0, tv, [&] {
            QTest::mouseClick(p.child("TVClient"), Qt::LeftButton, {}, QPoint(2, 2));
            answeredAfter = clock.elapsed();
        });
        QTRY_VERIFY(answeredAfter >= 0);
        QCOMPARE(p.dialogs.beeps, 1);
        QVERIFY(tv->minimalSumsRunning());
        qInfo("click answered after %lld ms while the minimal sums were searched", answeredAfter);

        // Then the sum: past its budget, marked, and exactly the column.
        QTRY_VERIFY_WITH_TIMEOUT(!tv->minimalSumsRunning(), 30000);
        QCOMPARE(tv->equationsPicture()->cursor().shape(), Qt::ArrowCursor);
        const QStringList light = lightTexts(*tv);
        QVERIFY(!light.isEmpty());
        const QString mark = QStringLiteral(" (minimale non garantie)");
        for (const QString &piece : light)
            QVERIFY2(piece.startsWith(QLatin1String("2:")), qPrintable(piece));
        QVERIFY2(light.back().endsWith(mark), qPrintable(light.back()));
        // The lines a print takes: the same sum, exactly the column.
        const std::vector<gvl::EquationLine> lines = tv->currentEquationLines();
        QCOMPARE(lines.size(), 2u);
        QVERIFY(lines[1].light);
        const QString sum = QString::fromStdString(lines[1].expression);
        QVERIFY2(sum.endsWith(mark), qPrintable(sum));
        QCOMPARE(valuesOfSum(sum.chopped(mark.size()), tv->table()), expected);
    }

    void closingOrUntickingCancelsTheSearch()
    {
        Program p;
        p.countOfNineBit1();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QVERIFY(tv);
        MinimalSumsRunner *runner = tv->minimalSumsRunner();
        // Ten minutes to search: only the cancel flag can end it soon.
        runner->setTime(std::chrono::minutes(10));
        QAction *simple = tv->item(QStringLiteral("EquaSimp"));

        // Unticked: the search stops and its lines go.
        simple->trigger();
        QVERIFY(tv->minimalSumsRunning());
        simple->trigger();
        QVERIFY(!tv->minimalSumsRunning());
        QVERIFY(runner->lastStoppedEarly());
        QCOMPARE(captions(*tv), QStringList{QStringLiteral("S0 = ")});
        QVERIFY(lightTexts(*tv).isEmpty());

        // Closed: the window goes, its search with it.
        simple->trigger();
        QVERIFY(tv->minimalSumsRunning());
        QPointer<TruthTableWindow> window = tv;
        tv->item(QStringLiteral("Fermer"))->trigger();
        QVERIFY(!runner->running());
        QVERIFY(runner->lastStoppedEarly());
        QTRY_VERIFY(window.isNull());
        QVERIFY(!p.tv());
    }

    void theTableIsExportedAsCommaSeparatedValues()
    {
        Program p;
        p.outputsAndTwoDisplays();
        p.openTable();
        TruthTableWindow *tv = p.tv();
        QAction *item = tv->item(QStringLiteral("ExportCSV"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("Exporter la table (CSV)..."));
        QVERIFY(tv->findChild<QMenu *>(QStringLiteral("Fichier"))->actions().contains(item));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("table.csv"));
        auto expectedWith = [](QChar separator) {
            QString expected = QStringLiteral("E2,E1,E0,S1,S0\n");
            for (int i = 0; i < 8; ++i)
                expected += QStringLiteral("%1,%2,%3,%4,%5\n")
                                .arg(bit(i, 2)).arg(bit(i, 1)).arg(bit(i, 0)).arg(bit(i, 2)).arg(bit(i, 0) & bit(i, 1));
            return expected.replace(QLatin1Char(','), separator);
        };
        // A file for a spreadsheet: the UTF-8 byte-order mark, then the text.
        auto textAfterMark = [](QFile &file) {
            const QByteArray bytes = file.readAll();
            return bytes.startsWith("\xEF\xBB\xBF")
                       ? QString::fromUtf8(bytes.mid(3))
                       : QStringLiteral("(no byte-order mark) ") + QString::fromUtf8(bytes);
        };
        // The dialog offers the semicolon first, as French spreadsheets expect it, then the comma.
        p.dialogs.fileAnswers = {path};
        item->trigger();
        QCOMPARE(p.dialogs.typedFilters.size(), 1);
        QCOMPARE(p.dialogs.typedFilters[0], QStringLiteral("Tables CSV, séparateur point-virgule (*.csv)|*.csv|"
                                                           "Tables CSV, séparateur virgule (*.csv)|*.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(textAfterMark(f), expectedWith(QLatin1Char(';')));
        f.close();
        QVERIFY(QFile::remove(path));

        p.dialogs.fileAnswers = {path};
        p.dialogs.fileTypeAnswers = {1};
        item->trigger();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString expected = expectedWith(QLatin1Char(','));
        QCOMPARE(textAfterMark(f), expected);
        f.close();

        // An existing file: No brings the dialog back, whose Cancel keeps the file.
        p.dialogs.fileAnswers = {path};
        p.dialogs.messageAnswers = {Answer::No};
        tv->item(QStringLiteral("TVAffich1"))->trigger();
        item->trigger();
        QCOMPARE(p.dialogs.messages.back().text, path + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(textAfterMark(f), expected);
        f.close();

        // Yes replaces it with the table shown.
        p.dialogs.fileAnswers = {path};
        p.dialogs.messageAnswers = {Answer::Yes};
        item->trigger();
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(textAfterMark(f).startsWith(QStringLiteral("E2;E1;E0;a;b;c;d;e;f;g")));
        f.close();

        // A folder that does not exist: the reason, as for a circuit file.
        const QString nowhere = dir.filePath(QStringLiteral("absent/table.csv"));
        p.dialogs.fileAnswers = {nowhere};
        item->trigger();
        QCOMPARE(p.dialogs.messages.back().title, kErrorTitle);
        QVERIFY(p.dialogs.messages.back().text.startsWith(nowhere + QStringLiteral("\n\n")));
        QVERIFY(!QFile::exists(nowhere));

        // A circuit, whatever its name, is never replaced by the table: the
        // reason, then the dialog again, whose Cancel leaves the circuit.
        const QString circuitFile = dir.filePath(QStringLiteral("circuit.csv"));
        QVERIFY(gvl::writeCircuitFile(tv->circuit(), QFile::encodeName(circuitFile).toStdString()).ok());
        QFile circuit(circuitFile);
        QVERIFY(circuit.open(QIODevice::ReadOnly));
        const QByteArray before = circuit.readAll();
        circuit.close();
        const qsizetype shown = p.dialogs.messages.size();
        p.dialogs.fileAnswers = {circuitFile};
        item->trigger();
        QCOMPARE(p.dialogs.messages.size(), shown + 1);
        QCOMPARE(p.dialogs.messages.back().text,
                 circuitFile + QStringLiteral("\n\nCe fichier est un circuit : seul un circuit peut le remplacer. "
                                              "Choisissez un autre nom."));
        QVERIFY(circuit.open(QIODevice::ReadOnly));
        QCOMPARE(circuit.readAll(), before);
    }
};

QTEST_MAIN(TruthTableTest)
#include "truth_table_test.moc"
