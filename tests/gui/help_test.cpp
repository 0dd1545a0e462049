// Help from the desktop: the help window and its pages, the what's-this mode
// over the toolbar, the tool box, part images and switches, and F1.

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QRegularExpression>
#include <QDialog>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QLineEdit>
#include <QRegularExpression>
#include <QImage>

#include <algorithm>

#include "app/help_viewer.h"
#include "app/images.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "engine/engine.h"
#include "engine/test_mode.h"
#include "truthtable/truth_table_window.h"
#include "fakes.h"
#include "started_program.h"

using namespace gvl::gui;
using gvl::ImageKind;

namespace {

// Every help context number the help pages answer.
const QList<int> kHelpContexts = {3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                  20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36,
                                  37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 100, 120, 121};

// Holes (column, row) used by the test-mode circuit: the gate's input and output, the LED's anode
// and cathode, and the ground hole the cathode is wired to.
constexpr gvl::Hole kGateIn{5, 1}, kGateOut{8, 1}, kAnode{10, 1}, kCathode{12, 1}, kGround{14, 1};

// A started program with its splash closed and a spy on the help viewer's topicShown signal, so
// that each test can read which topics were shown, and in what order, from a single object.
struct Program : StartedProgram {
    // Owned by Program: created in the constructor and deleted in the destructor. Each entry is
    // one emission of topicShown, and its first argument is the topic number.
    QSignalSpy *topics = nullptr;

    Program()
    {
        closeSplash();
        // The spy starts recording here, so shown() lists only the topics shown after the program
        // is built.
        topics = new QSignalSpy(window.helpViewer(), &HelpViewer::topicShown);
    }
    ~Program() { delete topics; }

    // Gives the topic numbers in the order they were emitted. For example, F1 with no circuit and
    // then F1 with a gate tool chosen gives {0, 22}.
    QList<int> shown() const
    {
        QList<int> out;
        for (const QList<QVariant> &args : *topics)
            out << args.at(0).toInt();
        return out;
    }
    CircuitWindow *newCircuit(int inputs)
    {
        // The answer to the input-count prompt is queued before newCircuit() runs, so the fake
        // dialogs can hand it over when the window asks for it.
        dialogs.inputAnswers.push_back(QString::number(inputs));
        window.newCircuit();
        return window.activeCircuitWindow();
    }
    // Looks an action up by name. The UTF-8 conversion keeps accented names such as the Exécution
    // menu intact.
    QAction *item(const char *name) const { return window.item(QString::fromUtf8(name)); }
    // Triggers the what's-this action. The tests then expect whatsThisMode() to be on until the
    // next click on something.
    void whatsThis() { item("Questce")->trigger(); }
    // The window's F1 key.
    void f1()
    {
        // Emits activated() on every F1 shortcut of the main window instead of sending a key. This
        // avoids any need for focus or key delivery, and the window's handler picks the context of
        // the active window.
        for (QShortcut *s : window.findChildren<QShortcut *>())
            if (s->key() == QKeySequence(Qt::Key_F1))
                emit s->activated();
    }
    // A circuit with one output (an input wired to an LED on a ground) and its truth table.
    TruthTableWindow *openTable()
    {
        // One input, so hole (0,1) carries the input that is wired to the LED anode at (10,1). The
        // cathode at (12,1) goes to the ground at (14,1).
        newCircuit(1);
        gvl::Circuit &c = *window.workspace().active();
        // Returns null as soon as one wire or part fails to be placed. A failure therefore shows
        // up as a null window in QVERIFY(tv) rather than as a later crash.
        if (!gvl::createWire(c, 0, 1, 10, 1) || !gvl::placeLed(c, 10, 1) || !gvl::placeGround(c, 14, 1) ||
            !gvl::createWire(c, 12, 1, 14, 1))
            return nullptr;
        c.modified = false;
        // Opens the truth table through the same action the menu uses.
        item("tableV")->trigger();
        // The table is looked up among the MDI sub-windows, and only a visible one is returned, so
        // a hidden sub-window never counts.
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (auto *w = qobject_cast<TruthTableWindow *>(s->widget()); w && s->isVisible())
                return w;
        return nullptr;
    }
};

// True only if the widget has its own cursor (WA_SetCursor) and that cursor's pixmap matches the
// given pointer picture pixel for pixel. Both sides are converted to QImage and compared as
// images.
bool hasPointer(const QWidget *w, int picture)
{
    return w->testAttribute(Qt::WA_SetCursor) &&
           w->cursor().pixmap().toImage() == Images::pointer(picture).pixmap().toImage();
}

// The same check for a scene item: hasCursor() is true only when a cursor was set on the item
// itself.
bool itemHasPointer(const QGraphicsItem *item, int picture)
{
    return item->hasCursor() && item->cursor().pixmap().toImage() == Images::pointer(picture).pixmap().toImage();
}

// Maps the centre of the item's bounding rectangle to the scene and then to board coordinates.
// QTest::mouseClick on the viewport then lands on that item.
QPoint pixelOf(CircuitWindow *w, const QGraphicsItem *image)
{
    return w->board()->mapFromScene(image->mapToScene(image->boundingRect().center()));
}

}  // namespace

// Qt Test runs each private slot as one test. A slot ending in _data supplies the rows that its
// namesake fetches with QFETCH.
class HelpTest : public QObject {
    Q_OBJECT
private slots:
    // Every context number must have a resource page, a link from index.html and a title of its
    // own that differs from the contents title. Each page must also hold the word Utilisation.
    void everyHelpContextHasItsPageInTheContents()
    {
        QFile contents(QStringLiteral(":/help/index.html"));
        QVERIFY(contents.open(QIODevice::ReadOnly));
        const QString index = QString::fromUtf8(contents.readAll());
        HelpViewer viewer;
        viewer.showContents();
        const QString contentsTitle = viewer.browser()->documentTitle();
        QCOMPARE(contentsTitle, QStringLiteral("Aide de GRAVELUNE"));
        for (int n : kHelpContexts) {
            const QString page = QStringLiteral("topic_%1.html").arg(n);
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + page), qPrintable(page));
            QVERIFY2(index.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
            // lastTopic() must echo the number asked for when that number has a page.
            viewer.showTopic(n);
            QCOMPARE(viewer.lastTopic(), n);
            QVERIFY2(!viewer.browser()->documentTitle().isEmpty(), qPrintable(page));
            QVERIFY2(viewer.browser()->documentTitle() != contentsTitle, qPrintable(page));
            QVERIFY2(viewer.browser()->toPlainText().contains(QStringLiteral("Utilisation")), qPrintable(page));
        }
        // A number without a page of its own, and 0, open the contents.
        for (int n : {0, 1, 2, 54, 99}) {
            // Any number without a page falls back to the contents, and lastTopic() then reports 0
            // rather than the number asked for.
            viewer.showTopic(n);
            QCOMPARE(viewer.lastTopic(), 0);
            QCOMPARE(viewer.browser()->documentTitle(), contentsTitle);
        }
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Aide de GRAVELUNE"));
    }

    void elementPagesShowPicturePinsAndTruthTable_data()
    {
        // One row per element page. truthRows counts the body rows of the page's truth table; for
        // example, the ET row expects 4.
        QTest::addColumn<int>("context");
        QTest::addColumn<int>("truthRows");  // rows of the truth table, 0 for none
        QTest::newRow("OUI") << 3 << 2;
        QTest::newRow("ET") << 5 << 4;
        QTest::newRow("OU-NON EXCLUSIF") << 10 << 4;
        QTest::newRow("afficheur") << 11 << 0;
        QTest::newRow("décodeur") << 12 << 17;
        QTest::newRow("additionneur 2 bits") << 13 << 32;
        QTest::newRow("trois ET à 3 entrées") << 29 << 8;
        QTest::newRow("deux OU à 4 entrées") << 32 << 16;
        QTest::newRow("diode") << 33 << 0;
        QTest::newRow("additionneur 1 bit") << 100 << 8;
    }

    void elementPagesShowPicturePinsAndTruthTable()
    {
        QFETCH(int, context);
        QFETCH(int, truthRows);
        QFile f(QStringLiteral(":/help/topic_%1.html").arg(context));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(f.readAll());
        HelpViewer viewer;
        viewer.showTopic(context);
        const QString text = viewer.browser()->toPlainText();
        QVERIFY(text.contains(QStringLiteral("Les broches")));
        // Every picture of the page is one the program has.
        static const QRegularExpression img(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        // pictures is counted in the loop's increment, so it ends equal to the number of img tags
        // found.
        for (auto it = img.globalMatch(html); it.hasNext(); ++pictures) {
            const QUrl url(it.next().captured(1));
            // Each picture is loaded through the browser's own resource loader and must decode
            // into a non-null image.
            const QVariant loaded = viewer.browser()->loadResource(QTextDocument::ImageResource, url);
            QVERIFY2(!loaded.isNull() && !QImage::fromData(loaded.toByteArray()).isNull(), qPrintable(url.toString()));
        }
        QVERIFY(pictures > 0);
        const int at = html.indexOf(QStringLiteral("Table de vérité</h3>"));
        // A page has a truth-table heading exactly when the row expects rows, so a missing or
        // unexpected table fails here.
        QCOMPARE(at >= 0, truthRows > 0);
        if (truthRows > 0) {
            const int end = html.indexOf(QStringLiteral("</table>"), at);
            // Counts the <tr> tags between the heading and the first </table> after it. For ET
            // that is 4 body rows plus the heading row, so 5.
            QCOMPARE(html.mid(at, end - at).count(QStringLiteral("<tr>")), truthRows + 1);  // with its heading
        }
    }

    // Pages must quote each button's name between guillemets exactly as the program labels it, so
    // the learner can find the named button.
    void pagesNameTheButtonsAsTheToolBoxShowsThem()
    {
        Program p;
        // Pages and the tool-box buttons (or picker buttons) they tell the learner to use.
        const QList<std::pair<int, QString>> uses = {
            {5, "Toolbar2:1"},  {6, "Toolbar2:2"},   {7, "Toolbar2:3"},   {8, "Toolbar2:4"},
            {9, "Toolbar2:5"},  {10, "Toolbar2:6"},  {3, "Toolbar2:7"},   {4, "Toolbar2:8"},
            {28, "Toolbar2:10"}, {23, "Toolbar2:12"}, {33, "Toolbar2:12"}, {11, "Toolbar2:13"},
            {24, "Toolbar2:13"}, {25, "Toolbar2:15"}, {34, "Toolbar2:15"}, {26, "Toolbar2:16"},
            {36, "Toolbar2:16"}, {27, "Toolbar2:18"},
        };
        HelpViewer viewer;
        // Each pair is a topic and the tool-box action its page names. Some buttons, such as
        // Toolbar2:12, are named by two pages.
        for (const auto &[context, button] : uses) {
            viewer.showTopic(context);
            // The button's name: its tooltip without the shortcut that follows it.
            const QString name = p.window.item(button)->text();
            QVERIFY2(viewer.browser()->toPlainText().contains(QStringLiteral("« %1 »").arg(name)),
                     qPrintable(QStringLiteral("%1: %2").arg(context).arg(name)));
        }
        // The picker buttons are children of a circuit window, so a circuit with two inputs is
        // made before they are looked up.
        p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
        p.window.newCircuit();
        CircuitWindow *w = p.window.activeCircuitWindow();
        const QList<std::pair<int, QString>> picked = {
            {29, "CommandEt3"}, {30, "CommandEt4"}, {31, "CommandOu3"}, {32, "CommandOu4"},
            {12, "Dec"},        {100, "Adt1"},      {13, "Adt2"},       {14, "Adt4"},
            {36, "ButtonVcc"},  {35, "buttonmasse"},
        };
        for (const auto &[context, button] : picked) {
            // Picker buttons are found by object name, and their page must quote the tooltip
            // rather than an action text.
            auto *b = w->findChild<QToolButton *>(button);
            QVERIFY2(b, qPrintable(button));
            viewer.showTopic(context);
            QVERIFY2(viewer.browser()->toPlainText().contains(QStringLiteral("« %1 »").arg(b->toolTip())),
                     qPrintable(QStringLiteral("%1: %2").arg(context).arg(b->toolTip())));
        }
    }

    void theContentsListAndTheSearchBox()
    {
        HelpViewer viewer;
        QTreeWidget *list = viewer.contentsList();
        QList<int> listed;
        QHash<int, QTreeWidgetItem *> items;
        // Only items that carry a topic number in Qt::UserRole are collected. Section headings
        // carry none and are skipped.
        for (QTreeWidgetItemIterator it(list); *it; ++it)
            if (const QVariant c = (*it)->data(0, Qt::UserRole); c.isValid()) {
                listed << c.toInt();
                items.insert(c.toInt(), *it);
            }
        std::sort(listed.begin(), listed.end());
        QList<int> all = kHelpContexts;
        std::sort(all.begin(), all.end());
        // Both lists are sorted before the comparison. Every context must therefore be listed
        // exactly once, and a duplicate or missing item fails.
        QCOMPARE(listed, all);

        // A click on a topic shows its page.
        list->setCurrentItem(items.value(12));
        emit list->itemClicked(items.value(12), 0);
        QCOMPARE(viewer.lastTopic(), 12);

        // The search keeps the topics whose text holds every word, accents and case aside.
        QTest::keyClicks(viewer.searchBox(), QStringLiteral("RETENUE"));
        for (int n : {13, 14, 100})
            QVERIFY2(!items.value(n)->isHidden(), qPrintable(QString::number(n)));
        for (int n : {5, 33, 37})
            QVERIFY2(items.value(n)->isHidden(), qPrintable(QString::number(n)));
        // setText replaces the query. Both words must occur in a topic for it to stay visible, so
        // the decoder (12) stays and the two-bit adder (13) goes.
        viewer.searchBox()->setText(QStringLiteral("segment decodeur"));
        QVERIFY(!items.value(12)->isHidden());
        QVERIFY(items.value(13)->isHidden());
        QVERIFY(items.value(3)->parent()->isHidden());  // a section with nothing found goes too
        viewer.searchBox()->clear();
        // Clearing the box brings back every topic and every section heading.
        for (QTreeWidgetItem *item : items)
            QVERIFY(!item->isHidden() && !item->parent()->isHidden());
    }

    // The truth table's pages are found by what a user would type, and the
    // list marks the page shown.
    void theTruthTablePagesAreFoundAndMarked()
    {
        HelpViewer viewer;
        QTreeWidget *list = viewer.contentsList();
        QHash<int, QTreeWidgetItem *> items;
        for (QTreeWidgetItemIterator it(list); *it; ++it)
            if (const QVariant c = (*it)->data(0, Qt::UserRole); c.isValid())
                items.insert(c.toInt(), *it);
        // Each entry is a query and a topic that must stay visible for it. The queries are written
        // without accents, as a user would type them.
        const struct {
            const char *words;
            int topic;
        } searches[] = {{"csv", 51}, {"point-virgule tableur", 51}, {"equations simplifiees", 52},
                        {"ou exclusif somme de produits", 52}, {"fiche de TP", 53}, {"molette", 50}};
        for (const auto &search : searches) {
            viewer.searchBox()->setText(QString::fromUtf8(search.words));
            QVERIFY2(!items.value(search.topic)->isHidden(), search.words);
        }
        // A query also hides what does not match: csv hides topic 3.
        viewer.searchBox()->setText(QStringLiteral("csv"));
        QVERIFY(items.value(3)->isHidden());
        viewer.searchBox()->clear();

        // Showing a topic makes its item current and selected in the list, whichever topic was
        // shown before.
        for (int topic : {52, 12, 50}) {
            viewer.showTopic(topic);
            QCOMPARE(list->currentItem(), items.value(topic));
            QVERIFY(list->currentItem()->isSelected());
        }
        // The contents page has no item, so showing it leaves nothing selected.
        viewer.showContents();
        QVERIFY(list->selectedItems().isEmpty());
    }

    // F1 in the truth-table window shows its page; over an item of its
    // menus with a page of its own, that page.
    void theTruthTableItemsHaveTheirPages()
    {
        Program p;
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        // With no menu open, F1 in the table window gives the table's own page, 50.
        p.f1();
        QCOMPARE(p.shown(), QList<int>{50});
        const struct {
            const char *menu;
            const char *item;
            int topic;
        } items[] = {{"Fichier", "ExportCSV", 51}, {"affichage", "EquaSimp", 52}, {"Fichier", "Imprimer", 53},
                     {"Fichier", "Fermer", 15}};
        QList<int> expected{50};
        for (const auto &it : items) {
            // Each menu is reached through its action. aboutToShow is emitted first so that the
            // window follows that menu.
            QMenu *m = tv->item(QString::fromUtf8(it.menu))->menu();
            emit m->aboutToShow();
            // Hovering an item sets the window's context to that item's topic before F1 reads it.
            emit m->hovered(tv->item(QString::fromUtf8(it.item)));
            QCOMPARE(tv->helpContext, it.topic);
            p.f1();
            expected << it.topic;
            QCOMPARE(p.shown(), expected);
            // Closing the menu returns the context to the window's own 50. The next row therefore
            // starts from the same state.
            emit m->aboutToHide();
            QCOMPARE(tv->helpContext, 50);
        }
    }

    void theContentsCommandsOpenTheContents()
    {
        Program p;
        // The contents command shows topic 0 and makes the help window visible.
        QVERIFY(p.item("Aide")->isEnabled());
        p.item("Aide")->trigger();
        QCOMPARE(p.shown(), QList<int>{0});
        QVERIFY(p.window.helpViewer()->isVisible());
    }

    void whatsThisWithNoCircuitMarksOnlyTheToolbar()
    {
        Program p;
        // With no circuit open, only the main toolbar gets pointer picture 8. The main window
        // itself keeps no cursor of its own, and no topic is shown yet.
        p.whatsThis();
        QVERIFY(p.window.whatsThisMode());
        QVERIFY(hasPointer(p.window.mainToolbar(), 8));
        QVERIFY(!p.window.testAttribute(Qt::WA_SetCursor));
        QVERIFY(p.shown().isEmpty());

        // "Nouveau" then shows its topic and makes no circuit.
        p.window.onToolbarButton(QStringLiteral("Nouveau"));
        QCOMPARE(p.shown(), QList<int>{37});
        QVERIFY(!p.window.whatsThisMode());
        // In the mode, the button only shows its topic: no prompt, no new window, and the toolbar
        // cursor is removed.
        QCOMPARE(p.window.childWindowCount(), 0);
        QVERIFY(p.dialogs.prompts.empty());
        QVERIFY(!p.window.mainToolbar()->testAttribute(Qt::WA_SetCursor));

        // The mode is off: the next click acts.
        p.newCircuit(2);
        QCOMPARE(p.window.childWindowCount(), 1);
        QCOMPARE(p.shown(), QList<int>{37});
    }

    void toolbarButtonsShowTheirTopicAndDoNothingElse_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("topic");
        const QList<QPair<const char *, int>> rows = {
            {"Nouveau", 37}, {"Ouvrir", 38}, {"Enregistrer", 39}, {"Imprimer", 40}, {"Lancer", 41},
            {"Fin", 41},     {"Outils", 42}, {"Annuler", 43},     {"TV", 44},       {"AffichES", 45},
            {"Titre", 46},   {"Sonde", 47},  {"Quitter", 48},     {"Questceque", 49},
        };
        // The key also names the row, so a failure reports which button failed. Lancer and Fin
        // share topic 41.
        for (const auto &[key, topic] : rows)
            QTest::newRow(key) << QString::fromUtf8(key) << topic;
    }
    void toolbarButtonsShowTheirTopicAndDoNothingElse()
    {
        QFETCH(QString, key);
        QFETCH(int, topic);
        Program p;
        // A circuit holding one gate and marked modified, with the tool box hidden. Any side
        // effect of the button, such as a save prompt, a removed gate, a shown tool box or a
        // started test, would then show up in the checks below.
        CircuitWindow *w = p.newCircuit(1);
        QVERIFY(gvl::placeGate(w->circuit(), 10, 5, 2) > 0);
        w->circuit().modified = true;
        p.window.hideToolBox();
        // Records toolbarCommand so that a command passed on to the circuit can be detected. The
        // count must stay 0.
        QSignalSpy forwarded(&p.window, &MainWindow::toolbarCommand);
        p.window.onToolbarButton(QStringLiteral("Questceque"));
        QVERIFY(p.window.whatsThisMode());
        // Entering the mode also sets the circuit window's context to 49, the what's-this topic.
        QCOMPARE(w->helpContext, 49);

        p.window.onToolbarButton(key);
        QCOMPARE(p.shown(), QList<int>{topic});
        QVERIFY(!p.window.whatsThisMode());
        QCOMPARE(forwarded.count(), 0);
        QCOMPARE(p.window.childWindowCount(), 1);
        QVERIFY(!p.window.testRunning());
        QVERIFY(!p.window.quitRequested());
        QVERIFY(!p.window.toolBox()->isVisible());
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(w->circuit().kind(gvl::Kind::Gate).count, 1);
        QVERIFY(!p.window.mainToolbar()->testAttribute(Qt::WA_SetCursor));
    }

    void whatsThisMarksTheCircuitAndAGateClickShowsItsType()
    {
        Program p;
        CircuitWindow *w = p.newCircuit(2);
        // Gate type 2 is placed at column 10, row 5 with the circuit's two inputs available.
        const int gate = gvl::placeGate(w->circuit(), 10, 5, 2);  // ET-NON
        QVERIFY(gate > 0);
        p.window.showEditCommands();
        p.whatsThis();
        PictureItem *image = w->scene()->image(ImageKind::Porte, gate);
        QVERIFY(image);
        QVERIFY(hasPointer(p.window.mainToolbar(), 8));
        // The board's viewport gets picture 9, while the gate image and both switch images get
        // picture 8.
        QVERIFY(hasPointer(w->board()->viewport(), 9));
        QVERIFY(itemHasPointer(image, 8));
        for (int i = 1; i <= 2; ++i)
            QVERIFY(itemHasPointer(w->switchImage(i), 8));

        // A click at the gate image's centre shows topic 6 and leaves the mode. The gate stays the
        // same item, and every what's-this cursor is removed.
        QTest::mouseClick(w->board()->viewport(), Qt::LeftButton, {}, pixelOf(w, image));
        QCOMPARE(p.shown(), QList<int>{6});
        QVERIFY(!p.window.whatsThisMode());
        QCOMPARE(w->circuit().kind(gvl::Kind::Gate).count, 1);
        QCOMPARE(w->scene()->image(ImageKind::Porte, gate), image);
        QVERIFY(!image->hasCursor());
        QVERIFY(!w->board()->viewport()->testAttribute(Qt::WA_SetCursor));

        // A second click acts normally: in erase mode it erases the gate, with no help.
        p.item("Effac")->trigger();
        QTest::mouseClick(w->board()->viewport(), Qt::LeftButton, {}, pixelOf(w, image));
        QCOMPARE(w->circuit().kind(gvl::Kind::Gate).count, 0);
        QCOMPARE(p.shown(), QList<int>{6});
    }

    void aToolBoxButtonShowsItsTopicThenActsNormally()
    {
        Program p;
        p.newCircuit(2);
        p.whatsThis();
        // The first trigger in the mode only shows topic 25 and leaves no tool chosen. The second
        // trigger, made with the mode off, chooses the tool and shows nothing more.
        p.item("Toolbar2:15")->trigger();  // "Connexion"
        QCOMPARE(p.shown(), QList<int>{25});
        QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
        p.item("Toolbar2:15")->trigger();
        QCOMPARE(p.shown(), QList<int>{25});
        QVERIFY(p.window.editor().state.currentTool != gvl::kToolNone);
    }

    void aPressOnTheBareBoardLeavesTheModeWithoutHelp()
    {
        Program p;
        CircuitWindow *w = p.newCircuit(2);
        p.whatsThis();
        // Hole (30,20) holds no part, so the click lands on the bare board.
        const gvl::Point hole = gvl::holeCentre(30, 20);
        QTest::mouseClick(w->board()->viewport(), Qt::LeftButton, {},
                          w->board()->mapFromScene(QPointF(hole.x, hole.y)));
        // Such a click ends the mode, shows no topic and removes the viewport cursor.
        QVERIFY(!p.window.whatsThisMode());
        QVERIFY(p.shown().isEmpty());
        QVERIFY(!w->board()->viewport()->testAttribute(Qt::WA_SetCursor));
    }

    void lancerInWhatsThisModeStartsNoTestAndTheSwitchShowsItsTopic()
    {
        Program p;
        CircuitWindow *w = p.newCircuit(1);
        gvl::Circuit &k = w->circuit();
        // Gate type 8 has its input wired from hole (0,1), where input 1 enters. Its output drives
        // the LED, whose cathode goes to ground, so the circuit can run a test.
        QVERIFY(gvl::placeGate(k, kGateIn.col, kGateIn.row, 8) > 0);
        QVERIFY(gvl::placeLed(k, kAnode.col, kAnode.row) > 0);
        QVERIFY(gvl::createWire(k, 0, 1, kGateIn.col, kGateIn.row) > 0);
        QVERIFY(gvl::createWire(k, kGateOut.col, kGateOut.row, kAnode.col, kAnode.row) > 0);
        QVERIFY(gvl::createWire(k, kCathode.col, kCathode.row, kGround.col, kGround.row) > 0);
        QVERIFY(gvl::placeGround(k, kGround.col, kGround.row) > 0);
        k.modified = false;
        p.window.showEditCommands();

        p.whatsThis();
        // In the mode, Lancer shows topic 41 and starts no test. Only the second press, made with
        // the mode off, starts it.
        p.window.onToolbarButton(QStringLiteral("Lancer"));
        QCOMPARE(p.shown(), QList<int>{41});
        QVERIFY(!p.window.testRunning());

        p.window.onToolbarButton(QStringLiteral("Lancer"));
        QVERIFY(p.window.testRunning());
        QCOMPARE(p.shown(), QList<int>{41});

        // During the test a what's-this click on a switch shows its topic and leaves the input as it was.
        const int level = p.window.testEngine().inputLevels[1];
        const QString picture = w->switchImage(1)->picture();
        p.whatsThis();
        QVERIFY(itemHasPointer(w->switchImage(1), 8));
        QTest::mouseClick(w->board()->viewport(), Qt::LeftButton, {}, pixelOf(w, w->switchImage(1)));
        // The switch's topic 21 follows the earlier 41. The test keeps running and the input is
        // unchanged.
        QCOMPARE(p.shown(), (QList<int>{41, 21}));
        QVERIFY(!p.window.whatsThisMode());
        QCOMPARE(p.window.testEngine().inputLevels[1], level);
        QCOMPARE(w->switchImage(1)->picture(), picture);
        QVERIFY(p.window.testRunning());
    }

    void menuTitlesGiveTheirContextAndLeaveTheModeButAffichage_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("context");
        QTest::addColumn<bool>("modeLeft");
        // modeLeft tells whether opening the menu ends the mode; only the Affichage row keeps it
        // on. The Test row names its action by an accented text.
        QTest::newRow("Fichier") << "mnuFile" << 15 << true;
        QTest::newRow("Edition") << "mnuEdit" << 16 << true;
        QTest::newRow("Affichage") << "mnuView" << 17 << false;
        QTest::newRow("Test") << QString::fromUtf8("Exécution") << 18 << true;
        QTest::newRow("Fenêtre") << "mnuWindow" << 19 << true;
        QTest::newRow("?") << "mnuHelp" << 20 << true;
    }
    void menuTitlesGiveTheirContextAndLeaveTheModeButAffichage()
    {
        QFETCH(QString, menu);
        QFETCH(int, context);
        QFETCH(bool, modeLeft);
        Program p;
        p.newCircuit(1);
        p.whatsThis();
        QMenu *m = p.window.item(menu)->menu();
        QVERIFY(m);
        // The menu's aboutToShow is emitted by hand. It sets the main window's context without
        // showing any topic.
        emit m->aboutToShow();
        QCOMPARE(p.window.helpContext(), context);
        QCOMPARE(p.window.whatsThisMode(), !modeLeft);
        QVERIFY(p.shown().isEmpty());
    }

    void f1OpensTheTopicOfTheActiveWindow()
    {
        Program p;
        QShortcut *f1 = nullptr;
        // Keeps the last F1 shortcut found so that it can be fired several times.
        for (QShortcut *s : p.window.findChildren<QShortcut *>())
            if (s->key() == QKeySequence(Qt::Key_F1))
                f1 = s;
        QVERIFY(f1);
        // No circuit: the main window's context, 0 at start (the contents).
        emit f1->activated();
        // At start the main window's context is 0, so F1 opens the contents.
        QCOMPARE(p.shown(), QList<int>{0});

        CircuitWindow *w = p.newCircuit(2);
        // Choosing a gate tool sets the circuit window's context to 22, and F1 then uses that
        // window's context rather than the main window's.
        p.item("Toolbar2:1")->trigger();  // a gate tool
        QCOMPARE(w->helpContext, 22);
        emit f1->activated();
        QCOMPARE(p.shown(), (QList<int>{0, 22}));
    }

    // The truth-table window's menus give it their context; F1 there shows
    // that topic, or the window's own page, never the last main menu's.
    void theTruthTableWindowHasItsOwnContexts()
    {
        Program p;
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        // Opening a main menu sets the main context to 17. F1 while the table is active must still
        // give 50.
        emit p.window.item("mnuView")->menu()->aboutToShow();  // a main menu opened before
        QCOMPARE(p.window.helpContext(), 17);
        p.f1();
        QCOMPARE(p.shown(), QList<int>{50});
        const struct {
            const char *menu;
            int context;
        } menus[] = {{"Fichier", 15}, {"affichage", 17}, {"Aide", 20}};
        QList<int> expected{50};
        for (const auto &m : menus) {
            emit tv->item(QString::fromUtf8(m.menu))->menu()->aboutToShow();
            QCOMPARE(tv->helpContext, m.context);
            p.f1();
            expected << m.context;
            QCOMPARE(p.shown(), expected);
        }
    }

    // F1 on an open menu shows that menu's topic and closes the menu.
    void f1OnAnOpenMenuShowsItsTopic_data()
    {
        QTest::addColumn<QString>("menu");
        // ofTheTable chooses between the table window's menus and the main window's menus.
        QTest::addColumn<bool>("ofTheTable");
        QTest::addColumn<int>("context");
        QTest::newRow("Edition") << "mnuEdit" << false << 16;
        QTest::newRow("Test") << QString::fromUtf8("Exécution") << false << 18;
        QTest::newRow("?") << "mnuHelp" << false << 20;
        QTest::newRow("Fichier de la table") << "Fichier" << true << 15;
        QTest::newRow("Affichage de la table") << "affichage" << true << 17;
    }
    void f1OnAnOpenMenuShowsItsTopic()
    {
        QFETCH(QString, menu);
        QFETCH(bool, ofTheTable);
        QFETCH(int, context);
        Program p;
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        if (!ofTheTable)
            tv->item("Retourner")->trigger();
        QMenu *m = (ofTheTable ? tv->item(menu) : p.item(menu.toUtf8().constData()))->menu();
        // popup() makes the menu really visible, so the F1 key is sent to the open menu itself.
        m->popup(QPoint(10, 10));
        QVERIFY(m->isVisible());
        QTest::keyClick(m, Qt::Key_F1);
        QCOMPARE(p.shown(), QList<int>{context});
        // Besides showing the menu's topic, F1 closes the menu.
        QVERIFY(!m->isVisible());
    }

    // "A propos de Gravelune" opens a modal window with the program's name,
    // version, purpose and licence.
    void theAboutWindowIsModalOverTheProgram()
    {
        Program p;
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        QAction *about = tv->item("About");
        QVERIFY(about->isEnabled());
        QCOMPARE(about->text(), QStringLiteral("A propos de Gravelune"));
        QStringList seen;
        // The check runs from the event loop after the dialog opens. The test relies on trigger()
        // returning only after the modal dialog is accepted. With no modal widget, seen stays
        // empty and the size check fails.
        QTimer::singleShot(0, [&seen] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            seen << modal->windowTitle();
            // Labels are found by object name. A missing label adds nothing, so a count of 5 needs
            // the title and all four labels.
            for (const char *name : {"Nom", "Version", "Description", "Licence"})
                if (auto *label = modal->findChild<QLabel *>(QString::fromUtf8(name)))
                    seen << label->text();
            // Accepting the dialog ends its modal loop, so trigger() returns and the checks below
            // run.
            static_cast<QDialog *>(modal)->accept();
        });
        about->trigger();
        QCOMPARE(seen.size(), 5);
        QCOMPARE(seen[0], QStringLiteral("A propos de Gravelune"));
        QCOMPARE(seen[1], QStringLiteral("GRAVELUNE"));
        // Only the start of the version text is checked: Version followed by two dot-separated
        // numbers.
        QVERIFY(QRegularExpression(QStringLiteral("^Version \\d+\\.\\d+")).match(seen[2]).hasMatch());
        QVERIFY(seen[3].contains(QStringLiteral("table de vérité")));
        QVERIFY(seen[4].contains(QStringLiteral("licence")));
        // After acceptance no modal window is left open.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// QTEST_MAIN creates the application and runs every slot of HelpTest. The moc include is needed
// because a Q_OBJECT class is declared in this source file.
QTEST_MAIN(HelpTest)
#include "help_test.moc"
