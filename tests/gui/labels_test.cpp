// Input and output names and the circuit title on the desktop: renaming by a
// double-click, the rename and title boxes, showing and hiding the names,
// the font dialog, where the title sits, and what is saved and read back.

#include <QAction>
#include <QApplication>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QPainter>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "started_program.h"
#include "files/circuit_file.h"
#include "labels/edit_box.h"
#include "labels/labels_controller.h"
#include "labels/title_item.h"

using namespace gvl::gui;
using gvl::ImageKind;
using gvl::LabelKind;

namespace {

// The six menus whose enabled state menusOn counts; each name is fetched through Program::item, so
// each must resolve there. With a box shown the tests expect all six off, otherwise all six on; a
// mix satisfies neither menusEnabled nor menusDisabled.
const char *const kSixMenus[] = {"mnuFile", "mnuEdit", "mnuView", "Exécution", "mnuWindow", "mnuHelp"};

// Test fixture over a started program: it opens a new circuit, keeps a pointer to its window and
// scripts the program's dialogs by queuing answers before the command that asks for them. Each
// test builds its own Program, so each starts from a fresh circuit.
struct Program : StartedProgram {
    // Holds the files that saveAs writes; QTemporaryDir removes the directory when the fixture is
    // destroyed.
    QTemporaryDir dir;
    // The active circuit window, read again after each newCircuit and closeAndOpen; after a close
    // it points at a destroyed window until it is refreshed.
    CircuitWindow *w = nullptr;

    // inputs is the answer given to the new circuit's input-count prompt; with "3" there are input
    // labels 1 to 3, label 3 reading "E2".
    explicit Program(const char *inputs = "3")
    {
        closeSplash();
        newCircuit(inputs);
    }

    void newCircuit(const char *inputs)
    {
        // The answer is queued before window.newCircuit runs, since the command asks for the input
        // count while it runs.
        dialogs.inputAnswers.push_back(QString::fromUtf8(inputs));
        window.newCircuit();
        // The new circuit's window is the active one, so w follows it; a test that still needs the
        // earlier window keeps its own pointer, as activationAfterTheWindowMenuShowsTheNames does.
        w = window.activeCircuitWindow();
    }
    gvl::Circuit &circuit() const { return w->circuit(); }
    BoardScene &scene() const { return *w->scene(); }
    // Mouse events go to the board's viewport, where the graphics view receives them; the edit
    // boxes are children of this viewport too.
    QWidget *fond() const { return w->board()->viewport(); }
    // The tests pass both menu item names and "ToolbarN:k" button keys here.
    QAction *item(const char *name) const { return window.item(QString::fromUtf8(name)); }
    void run(const char *name)
    {
        item(name)->trigger();
        // Objects released with deleteLater by the command are destroyed here, so the next check
        // never sees a window or box that is only waiting for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An LED at (12, 2) wired to a ground: output 1.
    void addOutput()
    {
        gvl::placeLed(circuit(), 12, 2);
        // The wires run from (14, 2) right to (16, 2) and down to (16, 6), where the ground goes,
        // giving the circuit its first output.
        gvl::createWire(circuit(), 14, 2, 16, 2);
        gvl::createWire(circuit(), 16, 2, 16, 6);
        gvl::placeGround(circuit(), 16, 6);
    }

    // Label n is 1-based; by the tests' checks input label n starts as "E" followed by n − 1
    // (label 1 of two inputs reads "E0"), and output label 1 as "S0".
    QGraphicsSimpleTextItem *label(LabelKind kind, int n) const { return scene().label(kind, n); }
    void doubleClick(QPointF twips)
    {
        // mapFromScene turns the twip point into viewport pixels, so the click lands where the
        // item is drawn whatever the zoom and scroll.
        QTest::mouseDClick(fond(), Qt::LeftButton, {}, w->board()->mapFromScene(twips));
    }
    // Clicks the centre of the item's scene bounding rectangle, the same point middle() returns.
    void doubleClick(const QGraphicsItem *item) { doubleClick(item->sceneBoundingRect().center()); }
    // The board at 100 %, not scrolled.
    void showAtFullSize()
    {
        w->board()->setZoom(1.0);
        // With zoom 1.0 and both bars at their minimum, box positions can be compared against
        // twips divided by 15 with no scroll offset.
        for (QScrollBar *bar : {w->board()->horizontalScrollBar(), w->board()->verticalScrollBar()})
            bar->setValue(bar->minimum());
    }

    // Both boxes are found by object name under the circuit window and exist while hidden, so the
    // tests call isHidden on them without a null check.
    EditBox *renameBox() const { return w->findChild<EditBox *>(QStringLiteral("BoiteNewname")); }
    EditBox *titleBox() const { return w->findChild<EditBox *>(QStringLiteral("Entrertitre")); }
    // The title item exists even when no title is shown; tests read isVisible rather than
    // expecting a null pointer.
    TitleItem *title() const { return labelsOf(*w)->title; }
    void press(EditBox *box, const char *button)
    {
        // Buttons are found by object name inside the given box, so the click reaches that box's
        // own OK, cancel or close button.
        QTest::mouseClick(box->findChild<QPushButton *>(QString::fromUtf8(button)), Qt::LeftButton);
    }
    // Writes the name with setText instead of typing it, then presses OK; tests that need the
    // box's character limit type with keyClicks instead.
    void rename(const QGraphicsItem *label, const QString &name)
    {
        doubleClick(label);
        renameBox()->edit()->setText(name);
        press(renameBox(), "NewnameOK");
    }
    void giveTitle(const FontChoice &font, const QString &text)
    {
        // The font answer is queued first: the title command shows the font dialog before the
        // title box, and with no queued answer the dialog counts as cancelled and no box appears.
        dialogs.fontAnswers.push_back(font);
        run("AffichTitre");
        titleBox()->edit()->setText(text);
        press(titleBox(), "TitreOK");
    }
    // How many of the six menus are enabled.
    int menusOn() const
    {
        // Counting rather than testing one flag makes a partial enable, some menus on and some
        // off, fail both menusEnabled and menusDisabled.
        int on = 0;
        for (const char *m : kSixMenus)
            on += item(m)->isEnabled() ? 1 : 0;
        return on;
    }
    bool menusEnabled() const { return menusOn() == 6; }
    bool menusDisabled() const { return menusOn() == 0; }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    void saveAs(const QString &file)
    {
        // The file name is queued before "Enregistresous" because the save-as command asks for it
        // through the file dialog.
        dialogs.fileAnswers.push_back(file);
        run("Enregistresous");
    }
    void closeAndOpen(const QString &file)
    {
        // The old window is closed and its deferred deletion flushed before the file is opened, so
        // the reopened circuit is built only from what the file holds.
        window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dialogs.fileAnswers.push_back(file);
        run("Ouvrir");
        // w now points at the reopened circuit's window; label and title pointers taken before the
        // close are not used after it.
        w = window.activeCircuitWindow();
    }
};

// A bold 24-point red font: 24 points become a pixel size of 480 twips and 240000 ten-thousandths
// in the circuit, and its pure red is what redLetters looks for.
FontChoice redBold24()
{
    QFont f(QStringLiteral("DejaVu Sans"), 24);
    f.setBold(true);
    return {f, QColor(255, 0, 0)};
}

// Centre of the item's scene bounding rectangle, in twips; the tests compare it with 5557 across
// and 470 or 270 down.
QPointF middle(const QGraphicsItem *item) { return item->sceneBoundingRect().center(); }

// Where the title's letters (red) are drawn on the board, in twips, as the
// board draws them at 15 twips to a pixel; `whole` is false when a letter
// stands out of the title's white label (the board repaints the label only).
QRectF redLetters(const BoardScene &scene, const QGraphicsItem *title, bool *whole)
{
    // The title's white label, in scene twips.
    const QRectF label = title->sceneBoundingRect();
    // Widened by the label's height on every side, so letters standing outside the label still
    // fall into the picture; a 3000 by 600 twip label gives a 4200 by 1800 twip area.
    const QRectF around = label.adjusted(-label.height(), -label.height(), label.height(), label.height());
    // At 15 twips to a pixel, a 4200 by 1800 twip area gives a 280 by 120 pixel image.
    QImage image((around.size() / 15).toSize(), QImage::Format_ARGB32);
    // Filled white first, so only what the scene draws can be red.
    image.fill(Qt::white);
    {
        // The painter is scoped to end before the pixels are read, which finishes the drawing into
        // the image.
        QPainter painter(&image);
        // render maps the twip rectangle around onto the whole image; QGraphicsScene::render is
        // not const, hence the cast.
        const_cast<BoardScene &>(scene).render(&painter, QRectF(QPointF(0, 0), image.size()), around);
    }
    // Starts empty; or-ing in a 1 by 1 rectangle per red pixel grows it into their bounding box,
    // and it stays empty when no pixel is red.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The thresholds take the anti-aliased edges of pure red letters while leaving out
            // black, grey and white.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ink |= QRect(x, y, 1, 1);
        }
    // Back to twips: pixel (x, y) stands at around.topLeft() plus 15 times (x, y). whole then
    // allows one pixel, 15 twips, of slack around the label; an empty ink gives an empty
    // rectangle, which aLargeTitleIsDrawnWhole rejects.
    const QRectF letters(around.topLeft() + QPointF(ink.topLeft()) * 15, QSizeF(ink.size()) * 15);
    *whole = label.adjusted(-15, -15, 15, 15).contains(letters);
    return letters;
}

}  // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows that QFETCH
// reads in the slot of the same name.
class LabelsTest : public QObject {
    Q_OBJECT
private slots:
    void commandsAreReady();
    void renamingAnInputKeepsItsLabelCentred();
    void renamingAnOutputAndSavingKeepsBothNames();
    void theRenameBoxTakesThreeCharactersAndEmptyNames();
    void cancelledOutputThenInputRenamesTheInput();
    void renameRefusals_data();
    void renameRefusals();
    void aTruthTableBlocksRenaming();
    void aDoubleClickCancelsTheToolFirst();
    void theToolbarBeepsWhileABoxIsShown();
    void menuShortcutsRestWhileABoxIsShown();
    void namesHideAndShowWithTheirMarkersAndDisplays();
    void activationAfterTheWindowMenuShowsTheNames();
    void theTitleIsCentredAndFollowsTheToolbar();
    void theTitleIsSavedAndShownAgainOnOpen();
    void cancellingTheFontDialogChangesNothing();
    void doubleClickOnTheTitleEditsIt();
    void anEmptyTitleIsNotSaved();
    void aLargeTitleIsDrawnWhole_data();
    void aLargeTitleIsDrawnWhole();
    void titleRefusals();
};

void LabelsTest::commandsAreReady()
{
    Program p;
    // On a fresh circuit the names command, the title command and their toolbar buttons 14 and 15
    // are enabled, and the names command and button 14 start checked.
    for (const char *name : {"ES", "AffichTitre", "Toolbar1:14", "Toolbar1:15"})
        QVERIFY2(p.item(name)->isEnabled(), name);
    QVERIFY(p.item("ES")->isChecked());
    QVERIFY(p.item("Toolbar1:14")->isChecked());
    QVERIFY(p.renameBox()->isHidden());
    QVERIFY(p.titleBox()->isHidden());
    QVERIFY(!p.title()->isVisible());
}

void LabelsTest::renamingAnInputKeepsItsLabelCentred()
{
    Program p("3");
    QGraphicsSimpleTextItem *e2 = p.label(LabelKind::NomEnt, 3);
    QCOMPARE(e2->text(), QStringLiteral("E2"));

    p.showAtFullSize();  // the box's place below is the one of 100 %
    p.doubleClick(e2);
    EditBox *box = p.renameBox();
    QVERIFY(box->isVisible());
    QVERIFY(p.w->renamingInput);
    QVERIFY(!p.w->renamingOutput);
    QCOMPARE(box->edit()->text(), QStringLiteral("E2"));
    // The check also passes when no widget has focus at all, as when the test's window is not the
    // active one.
    QVERIFY(box->edit()->hasFocus() || QApplication::focusWidget() == box->edit() || !QApplication::focusWidget());
    // Centred on (5557, 3000) twips of the circuit window.
    QVERIFY(qAbs(box->x() + box->width() / 2.0 - 5557 / 15.0) <= 1);
    QVERIFY(qAbs(box->y() + box->height() / 2.0 - 3000 / 15.0) <= 1);
    // While a box is shown all six menus are off, so no command can change the circuit under it.
    QVERIFY(p.menusDisabled());

    box->edit()->selectAll();
    QTest::keyClicks(box->edit(), QStringLiteral("Z"));
    p.press(box, "NewnameOK");
    QVERIFY(box->isHidden());
    QVERIFY(!p.w->renamingInput);
    QCOMPARE(e2->text(), QStringLiteral("Z"));
    // After the rename the label keeps its row at 2040 twips and is re-centred on 570 twips
    // across, so a shorter name such as "Z" moves its left edge right.
    QCOMPARE(e2->y(), 2040.0);
    QVERIFY(qAbs(e2->x() + e2->boundingRect().width() / 2 - 570) <= 1);
    // inputNames is indexed like the labels: label 3 is inputNames[3], and only that entry
    // changes.
    QCOMPARE(p.circuit().inputNames[3], std::string("Z"));
    QCOMPARE(p.circuit().inputNames[2], std::string("E1"));
    QVERIFY(p.circuit().modified);
    QVERIFY(p.menusEnabled());
}

void LabelsTest::renamingAnOutputAndSavingKeepsBothNames()
{
    Program p("2");
    p.addOutput();
    QGraphicsSimpleTextItem *s0 = p.label(LabelKind::NomSor, 1);
    QVERIFY(s0);
    const QPointF before = s0->pos();
    // The accented "Sé" is a name the file can store, unlike the characters in renameRefusals.
    p.rename(s0, QStringLiteral("Sé"));
    QCOMPARE(s0->text(), QStringLiteral("Sé"));
    QCOMPARE(s0->pos(), before);  // an output name keeps its place in the legend row
    QCOMPARE(p.circuit().outputNames[1], std::string("Sé"));
    QVERIFY(!p.w->renamingOutput);
    p.rename(p.label(LabelKind::NomEnt, 1), QStringLiteral("A"));
    QVERIFY(p.circuit().modified);

    // Saving clears modified; the file read back holds both new names and the untouched "E1".
    const QString file = p.path("noms.gvl");
    p.saveAs(file);
    QVERIFY(!p.circuit().modified);
    const gvl::CircuitFileRead read = gvl::readCircuitFile(file.toStdString());
    QVERIFY2(read.ok(), read.error.c_str());
    QCOMPARE(read.data.inputNames[1], std::string("A"));
    QCOMPARE(read.data.inputNames[2], std::string("E1"));
    QCOMPARE(read.data.outputCount, 1);
    QCOMPARE(read.data.outputNames[1], std::string("Sé"));

    // Reopening rebuilds the labels from the file: both names come back, shown, with the names
    // command checked.
    p.closeAndOpen(file);
    QCOMPARE(p.label(LabelKind::NomEnt, 1)->text(), QStringLiteral("A"));
    QCOMPARE(p.label(LabelKind::NomSor, 1)->text(), QStringLiteral("Sé"));
    QVERIFY(p.label(LabelKind::NomSor, 1)->isVisible());
    QVERIFY(p.item("ES")->isChecked());
}

void LabelsTest::theRenameBoxTakesThreeCharactersAndEmptyNames()
{
    Program p("2");
    QGraphicsSimpleTextItem *e0 = p.label(LabelKind::NomEnt, 1);
    p.doubleClick(e0);
    QLineEdit *edit = p.renameBox()->edit();
    edit->selectAll();
    // Four characters typed leave three: the rename box caps names at three characters.
    QTest::keyClicks(edit, QStringLiteral("ABCD"));
    QCOMPARE(edit->text(), QStringLiteral("ABC"));

    // An empty name is accepted: the label text and the stored name both become empty.
    edit->clear();
    p.press(p.renameBox(), "NewnameOK");
    QCOMPARE(e0->text(), QString());
    QCOMPARE(p.circuit().inputNames[1], std::string());
    // With no text the label is zero wide, so centring on 570 twips puts its x at 570 − 0/2 = 570.
    QCOMPARE(e0->x(), 570.0);

    // The empty label can still be double-clicked where it stands.
    p.doubleClick(QPointF(570, 600 + 240 + 60));
    QVERIFY(p.renameBox()->isVisible());
    QCOMPARE(p.renameBox()->edit()->text(), QString());
    p.press(p.renameBox(), "Newnamecancel");

    // The empty name survives saving as an empty entry in the file.
    const QString file = p.path("vide.gvl");
    p.saveAs(file);
    const gvl::CircuitFileRead read = gvl::readCircuitFile(file.toStdString());
    QVERIFY(read.ok());
    QCOMPARE(read.data.inputNames[1], std::string());
}

void LabelsTest::cancelledOutputThenInputRenamesTheInput()
{
    Program p("2");
    p.addOutput();
    p.doubleClick(p.label(LabelKind::NomSor, 1));
    QVERIFY(p.w->renamingOutput);
    p.renameBox()->edit()->setText(QStringLiteral("X"));
    // Cancel discards "X", clears both rename flags and leaves the circuit unmodified.
    p.press(p.renameBox(), "Newnamecancel");
    QVERIFY(p.renameBox()->isHidden());
    QVERIFY(!p.w->renamingOutput && !p.w->renamingInput);
    QVERIFY(p.menusEnabled());
    QVERIFY(!p.circuit().modified);

    // A rename after the cancelled one changes the input only; the cancelled output rename leaves
    // nothing that sends the new name to output 1.
    p.rename(p.label(LabelKind::NomEnt, 1), QStringLiteral("K"));
    QCOMPARE(p.circuit().inputNames[1], std::string("K"));
    QCOMPARE(p.circuit().outputNames[1], std::string("S0"));
    QCOMPARE(p.label(LabelKind::NomSor, 1)->text(), QStringLiteral("S0"));

    // The close picture closes without a change too.
    p.doubleClick(p.label(LabelKind::NomEnt, 2));
    p.renameBox()->edit()->setText(QStringLiteral("Y"));
    // The close picture is found as a plain QWidget by object name, not as a push button.
    QTest::mouseClick(p.renameBox()->findChild<QWidget *>(QStringLiteral("Newnameclose")), Qt::LeftButton);
    QVERIFY(p.renameBox()->isHidden());
    QCOMPARE(p.circuit().inputNames[2], std::string("E1"));
    QVERIFY(p.menusEnabled());
}

void LabelsTest::renameRefusals_data()
{
    // Each row gives which label to rename, a name holding a character the circuit file cannot
    // store, and the exact warning expected.
    QTest::addColumn<bool>("output");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("arrow in an input name")
        << false << QStringLiteral("a→b")
        << QStringLiteral("Le nom de l'entrée 1 contient le caractère « → », qui ne peut pas être enregistré dans un "
                          "fichier de circuit.");
    QTest::newRow("Greek letter in an output name")
        << true << QStringLiteral("Ω")
        << QStringLiteral("Le nom de la sortie 1 contient le caractère « Ω », qui ne peut pas être enregistré dans un "
                          "fichier de circuit.");
}

void LabelsTest::renameRefusals()
{
    QFETCH(bool, output);
    QFETCH(QString, name);
    QFETCH(QString, message);
    Program p("2");
    p.addOutput();
    // Cleared after the setup edits, so the final check shows that the refused rename alone left
    // the circuit unmodified.
    p.circuit().modified = false;
    QGraphicsSimpleTextItem *label = p.label(output ? LabelKind::NomSor : LabelKind::NomEnt, 1);
    const QString before = label->text();
    p.rename(label, name);
    // Exactly one warning, with the application's title and the warning icon.
    QCOMPARE(p.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(p.dialogs.messages[0].text, message);
    QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE"));
    QCOMPARE(p.dialogs.messages[0].icon, MessageIcon::Warning);
    // The box stays open with the text, nothing changed.
    QVERIFY(p.renameBox()->isVisible());
    QCOMPARE(p.renameBox()->edit()->text(), name);
    QCOMPARE(label->text(), before);
    QVERIFY(!p.circuit().modified);
    // After a refusal the box stays open, so the menus stay off.
    QVERIFY(p.menusDisabled());

    // A storable name then goes through the same open box and the menus come back.
    p.renameBox()->edit()->setText(QStringLiteral("ok"));
    p.press(p.renameBox(), "NewnameOK");
    QCOMPARE(label->text(), QStringLiteral("ok"));
    QVERIFY(p.menusEnabled());
}

void LabelsTest::aTruthTableBlocksRenaming()
{
    Program p("2");
    // Every circuit is reported as having an open truth table, whatever number the callback
    // receives.
    p.window.setTruthTableLookup([](int) { return true; });
    p.doubleClick(p.label(LabelKind::NomEnt, 2));
    QVERIFY(p.renameBox()->isHidden());
    // The double-click gives a warning naming the circuit, "Circuit1" for the first new one, and
    // no box; the menus stay on and no rename starts.
    QCOMPARE(p.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(p.dialogs.messages[0].text,
             QStringLiteral(" Avant toute modification de Circuit1,\n\n veuillez fermer sa table de vérité !"));
    QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE"));
    QCOMPARE(p.dialogs.messages[0].icon, MessageIcon::Warning);
    QVERIFY(p.menusEnabled());
    QVERIFY(!p.w->renamingInput);
}

void LabelsTest::aDoubleClickCancelsTheToolFirst()
{
    Program p("2");
    // Choosing the gate tool first shows that a double-click on a label both drops the tool and
    // places no gate at the click.
    p.item("Toolbar2:1")->trigger();  // the AND gate
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGate);
    QVERIFY(p.item("Toolbar2:1")->isChecked());
    p.doubleClick(p.label(LabelKind::NomEnt, 1));
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
    // All 18 buttons of the second toolbar end unchecked, not only the one that was chosen.
    for (int i = 1; i <= 18; ++i)
        QVERIFY(!p.item(QStringLiteral("Toolbar2:%1").arg(i).toUtf8().constData())->isChecked());
    QVERIFY(p.renameBox()->isVisible());
    QVERIFY(!p.circuit().boardHasParts());
}

void LabelsTest::theToolbarBeepsWhileABoxIsShown()
{
    Program p("2");
    p.doubleClick(p.label(LabelKind::NomEnt, 1));
    QVERIFY(p.renameBox()->isVisible());

    const int circuits = p.window.childWindowCount();
    p.item("Toolbar1:1")->trigger();  // "Nouveau"
    QCOMPARE(p.dialogs.beeps, 1);
    // The beep is all that happens: no circuit is added.
    QCOMPARE(p.window.childWindowCount(), circuits);
    QVERIFY(p.dialogs.prompts.empty() || p.dialogs.prompts.size() == 1);  // only the first circuit's prompt

    p.item("Toolbar1:14")->trigger();  // "AffichES": names stay, the button stays on
    QCOMPARE(p.dialogs.beeps, 2);
    QVERIFY(p.scene().namesShown());
    QVERIFY(p.item("Toolbar1:14")->isChecked());
    QVERIFY(p.item("ES")->isChecked());

    // The board and a second double-click beep too.
    p.doubleClick(p.label(LabelKind::NomEnt, 2));
    // At least one more beep; the exact count the double-click gives is not pinned down, and the
    // box stays in input-rename mode.
    QVERIFY(p.dialogs.beeps >= 3);
    QVERIFY(p.w->renamingInput);
    p.press(p.renameBox(), "Newnamecancel");

    p.item("Toolbar1:14")->trigger();  // now it acts
    QVERIFY(!p.scene().namesShown());
}

void LabelsTest::menuShortcutsRestWhileABoxIsShown()
{
    Program p("2");
    // The main window is made active so that its menu shortcuts fire.
    QApplication::setActiveWindow(&p.window);
    QTest::keyClick(&p.window, Qt::Key_F8);  // the shortcut of "Entrées / Sorties" works...
    QVERIFY(!p.scene().namesShown());
    QTest::keyClick(&p.window, Qt::Key_F8);
    QVERIFY(p.scene().namesShown());

    p.doubleClick(p.label(LabelKind::NomEnt, 1));
    QVERIFY(p.renameBox()->isVisible());
    QTest::keyClick(&p.window, Qt::Key_F8);  // ...but not while its menu is disabled
    QVERIFY(p.scene().namesShown());
    p.dialogs.inputAnswers.push_back(QStringLiteral("1"));  // would make a circuit if "Nouveau" ran
    QTest::keyClick(&p.window, Qt::Key_N, Qt::ControlModifier);
    // Ctrl+N made no circuit: the queued answer stays unused and the box stays shown.
    QCOMPARE(p.window.childWindowCount(), 1);
    QVERIFY(p.renameBox()->isVisible());
}

void LabelsTest::namesHideAndShowWithTheirMarkersAndDisplays()
{
    Program p("2");
    p.addOutput();
    // The display is placed with true as its last argument; its name, legend marker and image are
    // then checked along with the input and output names.
    const int display = gvl::placeDisplay(p.circuit(), 30, 10, true);
    BoardScene &s = p.scene();
    auto everything = [&] {
        return QList<QGraphicsItem *>{s.label(LabelKind::NomEnt, 1),     s.label(LabelKind::NomEnt, 2),
                                      s.label(LabelKind::NomSor, 1),     s.label(LabelKind::Nomaffich, display),
                                      s.marker(ImageKind::Repere, 1),    s.marker(ImageKind::Legend, 1),
                                      s.marker(ImageKind::LegAffich, display)};
    };
    for (QGraphicsItem *it : everything())
        QVERIFY(it && it->isVisible());
    // Data role 2 of the display's image reads 1 while names are shown and 5 while they are
    // hidden; the test only compares these values.
    QCOMPARE(s.image(ImageKind::Afficheur, display)->data(2).toInt(), 1);

    // The menu command and toolbar button 14 share one checked state: whichever is used, both
    // follow.
    p.run("ES");
    for (QGraphicsItem *it : everything())
        QVERIFY(!it->isVisible());
    QCOMPARE(s.image(ImageKind::Afficheur, display)->data(2).toInt(), 5);
    QVERIFY(!p.item("ES")->isChecked());
    QVERIFY(!p.item("Toolbar1:14")->isChecked());
    // A hidden name takes no double-click.
    p.doubleClick(QPointF(570, 900));
    QVERIFY(p.renameBox()->isHidden());

    p.item("Toolbar1:14")->trigger();
    for (QGraphicsItem *it : everything())
        QVERIFY(it->isVisible());
    QCOMPARE(s.image(ImageKind::Afficheur, display)->data(2).toInt(), 1);
    QVERIFY(p.item("ES")->isChecked());
    QVERIFY(p.item("Toolbar1:14")->isChecked());

    // The button hides the names again, and the menu command then shows them and checks the
    // button.
    p.item("Toolbar1:14")->trigger();
    QVERIFY(!s.label(LabelKind::NomEnt, 1)->isVisible());
    QVERIFY(!p.item("ES")->isChecked());
    QVERIFY(!p.item("Toolbar1:14")->isChecked());
    p.run("ES");
    QVERIFY(s.label(LabelKind::NomEnt, 1)->isVisible());
    QVERIFY(p.item("Toolbar1:14")->isChecked());
}

void LabelsTest::activationAfterTheWindowMenuShowsTheNames()
{
    Program p("2");
    CircuitWindow *first = p.w;
    // The first circuit's sub-window is kept so it can be activated later, since p.w moves to the
    // new circuit.
    QMdiSubWindow *firstSub = p.window.mdiArea()->currentSubWindow();
    p.run("ES");  // names hidden on the first board
    QVERIFY(!first->scene()->namesShown());
    p.newCircuit("1");
    CircuitWindow *second = p.w;
    // A new circuit starts with names shown and the command checked, whatever the first board's
    // state.
    QVERIFY(second->scene()->namesShown());
    QVERIFY(p.item("ES")->isChecked());

    // A plain activation keeps the first board as it was; the commands tell its state.
    p.window.mdiArea()->setActiveSubWindow(firstSub);
    QCOMPARE(p.window.activeCircuitWindow(), first);
    QVERIFY(!first->scene()->namesShown());
    QVERIFY(!p.item("ES")->isChecked());
    QVERIFY(!p.item("Toolbar1:14")->isChecked());

    // After the window menu the names come back.
    QMdiSubWindow *secondSub = nullptr;
    // The second circuit's sub-window is found by matching its widget.
    for (QMdiSubWindow *sub : p.window.mdiArea()->subWindowList())
        if (sub->widget() == second)
            secondSub = sub;
    p.window.mdiArea()->setActiveSubWindow(secondSub);
    // aboutToShow is the signal the window menu gives when it opens; after it, the next activation
    // shows the names on the board it activates and windowMenuUsed ends false.
    emit p.window.findChild<QMenu *>(QStringLiteral("mnuWindow"))->aboutToShow();  // the window menu opened
    p.window.mdiArea()->setActiveSubWindow(firstSub);
    QVERIFY(first->scene()->namesShown());
    QVERIFY(first->scene()->label(LabelKind::NomEnt, 1)->isVisible());
    QVERIFY(p.item("ES")->isChecked());
    QVERIFY(!p.window.windowMenuUsed());
}

void LabelsTest::theTitleIsCentredAndFollowsTheToolbar()
{
    Program p("2");
    p.dialogs.fontAnswers.push_back(redBold24());
    p.showAtFullSize();  // the box's place below is the one of 100 %
    p.run("AffichTitre");
    QCOMPARE(p.dialogs.fontDialogs, 1);
    EditBox *box = p.titleBox();
    QVERIFY(box->isVisible());
    // Box top-left at 2800 and 2500 twips: 2800/15 ≈ 186.67 rounds to 187 and 2500/15 ≈ 166.67 to
    // 167 pixels.
    QCOMPARE(box->pos(), QPoint(qRound(2800 / 15.0), qRound(2500 / 15.0)));
    QCOMPARE(box->parentWidget(), p.fond());
    QCOMPARE(box->edit()->text(), QString());
    QVERIFY(box->edit()->maxLength() >= 32767);  // the box itself sets no limit
    QVERIFY(p.menusDisabled());
    // Showing the box does not mark the circuit modified; the title and font are applied only on
    // OK.
    QVERIFY(!p.circuit().modified);

    QTest::keyClicks(box->edit(), QStringLiteral("Essai"));
    p.press(box, "TitreOK");
    QVERIFY(box->isHidden());
    QVERIFY(p.menusEnabled());
    TitleItem *t = p.title();
    QVERIFY(t->isVisible());
    QCOMPARE(t->text(), QStringLiteral("Essai"));
    // The pixel size is in twips, 20 to a point: 24 × 20 = 480.
    QCOMPARE(t->font().pixelSize(), 24 * 20);
    QVERIFY(t->font().bold());
    QCOMPARE(t->brush().color(), QColor(255, 0, 0));
    // Centred across on 5557 twips, the same centre as the rename box.
    QVERIFY(qAbs(middle(t).x() - 5557) <= 1);
    // Centred on 470, the top of its capitals would stand above row 300, the
    // first in view while the toolbar is shown: it comes down to that row.
    const auto atTheEdge = [&] {
        bool whole = false;
        // Passes when the red ink's top is within one pixel, 15 twips, of row 300, every letter
        // lies inside the label, and the centre lies strictly between 470 and 500 twips.
        return qAbs(redLetters(p.scene(), t, &whole).top() - 300) <= 15 && whole && middle(t).y() > 470 &&
               middle(t).y() < 470 + 30;
    };
    QVERIFY(atTheEdge());

    gvl::Circuit &k = p.circuit();
    QCOMPARE(k.titleText, std::string("Essai"));
    QCOMPARE(k.title.name, std::string("DejaVu Sans"));
    QCOMPARE(k.title.sizeTenThousandths, std::int64_t{240000});
    QVERIFY(k.title.bold);
    QVERIFY(!k.title.italic && !k.title.underline && !k.title.strikethru);
    // The colour is stored with red in the low byte: (255, 0, 0) becomes 0x0000FF, as (0, 128, 0)
    // gives 0x008000 and (0, 0, 255) gives 0xFF0000 below.
    QCOMPARE(k.title.colour, 0x0000FF);
    QVERIFY(k.modified);

    p.run("mnuViewToolbar");  // hidden
    QVERIFY(p.window.mainToolbar()->isHidden());
    // With the toolbar hidden the title's centre is at 270 twips.
    QVERIFY(qAbs(middle(t).y() - 270) <= 1);
    p.run("mnuViewToolbar");  // shown
    QVERIFY(atTheEdge());

    // The toolbar button does the same as the menu item, and the box shows the current title.
    p.dialogs.fontAnswers.push_back(redBold24());
    p.item("Toolbar1:15")->trigger();
    QCOMPARE(p.dialogs.fontDialogs, 2);
    QCOMPARE(box->edit()->text(), QStringLiteral("Essai"));
    // Cancel hides the box and keeps "Essai" as the title.
    p.press(box, "TitreAnnul");
    QVERIFY(box->isHidden());
    QVERIFY(p.menusEnabled());
}

void LabelsTest::theTitleIsSavedAndShownAgainOnOpen()
{
    Program p("2");
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(10.5);  // sizes keep their decimals through the box, the file and the drawing
    f.setItalic(true);
    f.setUnderline(true);
    f.setStrikeOut(true);
    // A green, italic, underlined and struck-out title, not bold.
    p.giveTitle({f, QColor(0, 128, 0)}, QStringLiteral("Additionneur"));
    const QString file = p.path("titre.gvl");
    p.saveAs(file);

    const gvl::CircuitFileRead read = gvl::readCircuitFile(file.toStdString());
    QVERIFY(read.ok());
    QVERIFY(read.data.hasTitle);
    QCOMPARE(read.data.titleText, std::string("Additionneur"));
    QCOMPARE(read.data.titleFont.name, std::string("DejaVu Serif"));
    // 10.5 points are stored as 105000 ten-thousandths, keeping the half point.
    QCOMPARE(read.data.titleFont.sizeTenThousandths, std::int64_t{105000});

    p.closeAndOpen(file);
    QVERIFY(p.w);
    TitleItem *t = p.title();
    QVERIFY(t->isVisible());
    QCOMPARE(t->text(), QStringLiteral("Additionneur"));
    QCOMPARE(t->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(t->font().pixelSize(), 210);  // 10.5 points of 20 twips
    QCOMPARE(p.circuit().title.sizeTenThousandths, std::int64_t{105000});
    QVERIFY(t->font().italic() && t->font().underline() && t->font().strikeOut() && !t->font().bold());
    QCOMPARE(t->brush().color(), QColor(0, 128, 0));
    QVERIFY(qAbs(middle(t).x() - 5557) <= 1);
    QVERIFY(qAbs(middle(t).y() - 470) <= 1);
    // The title came from the opened file, so the circuit is not marked modified.
    QVERIFY(!p.circuit().modified);
    QCOMPARE(p.circuit().title.colour, 0x008000);

    // A new circuit beside it has no title.
    p.newCircuit("1");
    QVERIFY(!p.title()->isVisible());
}

void LabelsTest::cancellingTheFontDialogChangesNothing()
{
    Program p("2");
    p.run("AffichTitre");  // no answer scripted: cancelled
    QCOMPARE(p.dialogs.fontDialogs, 1);
    QVERIFY(p.titleBox()->isHidden());
    QVERIFY(p.menusEnabled());
    QVERIFY(!p.title()->isVisible());
    // titleText stays empty and nothing is marked modified.
    QVERIFY(p.circuit().titleText.empty());
    QVERIFY(!p.circuit().modified);
}

void LabelsTest::doubleClickOnTheTitleEditsIt()
{
    Program p("2");
    p.giveTitle(redBold24(), QStringLiteral("Essai"));
    QCOMPARE(p.dialogs.fontDialogs, 1);

    p.doubleClick(p.title());  // the font dialog first (cancelled here): no box
    QCOMPARE(p.dialogs.fontDialogs, 2);
    QVERIFY(p.titleBox()->isHidden());

    QFont small(QStringLiteral("DejaVu Sans"), 10);
    // 10 points become 100000 ten-thousandths, and blue (0, 0, 255) is stored as 0xFF0000.
    p.dialogs.fontAnswers.push_back(FontChoice{small, QColor(0, 0, 255)});
    p.doubleClick(p.title());
    QCOMPARE(p.dialogs.fontDialogs, 3);
    QVERIFY(p.titleBox()->isVisible());
    QCOMPARE(p.titleBox()->edit()->text(), QStringLiteral("Essai"));
    p.titleBox()->edit()->setText(QStringLiteral("Essai 2"));
    p.press(p.titleBox(), "TitreOK");
    QCOMPARE(p.title()->text(), QStringLiteral("Essai 2"));
    QCOMPARE(p.circuit().title.sizeTenThousandths, std::int64_t{100000});
    QCOMPARE(p.circuit().title.colour, 0xFF0000);
    // The new text is re-centred across on 5557 twips.
    QVERIFY(qAbs(middle(p.title()).x() - 5557) <= 1);
}

void LabelsTest::anEmptyTitleIsNotSaved()
{
    Program p("2");
    p.giveTitle(redBold24(), QStringLiteral("Essai"));
    // An empty text over an existing title: the item stays visible with no text, titleText is
    // emptied and the circuit counts as modified.
    p.giveTitle(redBold24(), QString());
    QVERIFY(p.title()->isVisible());
    QCOMPARE(p.title()->text(), QString());
    QVERIFY(p.circuit().titleText.empty());
    QVERIFY(p.circuit().modified);

    const QString file = p.path("sans_titre.gvl");
    p.saveAs(file);
    const gvl::CircuitFileRead read = gvl::readCircuitFile(file.toStdString());
    QVERIFY(read.ok());
    // The file then records no title, and reopening shows none.
    QVERIFY(!read.data.hasTitle);
    p.closeAndOpen(file);
    QVERIFY(!p.title()->isVisible());
}

void LabelsTest::aLargeTitleIsDrawnWhole_data()
{
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("text");
    // Rows: a large italic title with an accented capital and a descender, a 200-point pair of
    // accented capitals, and a text wider than the board.
    QTest::newRow("72 points, italic, accented capital") << 72.0 << true << QStringLiteral("Éjà vu");
    QTest::newRow("200 points") << 200.0 << false << QStringLiteral("ÉÀ");
    QTest::newRow("wider than the board") << 48.0 << true << QStringLiteral("Jeu de portes logiques à trois entrées");
}

// Whatever its size, the title's first letter and its top lie on the board,
// and every letter lies within the white label that is drawn and repainted.
void LabelsTest::aLargeTitleIsDrawnWhole()
{
    QFETCH(qreal, points);
    QFETCH(bool, italic);
    QFETCH(QString, text);
    Program p("2");
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setPointSizeF(points);
    f.setItalic(italic);
    // Red letters, so that redLetters finds what is drawn.
    p.giveTitle({f, QColor(255, 0, 0)}, text);

    // QVERIFY inside this lambda returns only from the lambda, so the caller checks
    // currentTestFailed before going on.
    const auto check = [&](TitleItem *t) {
        QVERIFY(t->isVisible());
        bool whole = false;
        const QRectF letters = redLetters(p.scene(), t, &whole);
        QVERIFY(!letters.isEmpty());
        QVERIFY2(whole, "letters stand out of the label");
        // What is seen of the board begins at column 0 and, with the main
        // toolbar shown, at row 300.
        QVERIFY2(letters.left() >= 0, "the first letter runs off the board's left edge");
        // 300 − 15 allows one pixel of rounding at the first row in view.
        QVERIFY2(letters.top() >= 300 - 15, "the letters run off the top of the board in view");
    };
    check(p.title());
    // Stops after a failure so that saving and reopening do not run on a title already found
    // wrong.
    if (QTest::currentTestFailed())
        return;
    // As drawn again when the saved circuit is opened.
    const QString file = p.path("grand.gvl");
    p.saveAs(file);
    p.closeAndOpen(file);
    QVERIFY(p.w);
    // The reopened title is drawn again from the file's font and text and must pass the same
    // checks.
    check(p.title());
}

void LabelsTest::titleRefusals()
{
    Program p("2");
    // 125 characters is one over the 124 the file takes; the message gives both counts.
    p.giveTitle(redBold24(), QString(125, QLatin1Char('x')));
    QCOMPARE(p.dialogs.messages.size(), std::size_t(1));
    QCOMPARE(p.dialogs.messages[0].text,
             QStringLiteral("Le titre du circuit est trop long pour être enregistré : il compte 125 caractères, 124 au "
                            "plus."));
    QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE"));
    // The box stays open with nothing stored, so the text can be corrected.
    QVERIFY(p.titleBox()->isVisible());
    QVERIFY(!p.title()->isVisible());
    QVERIFY(p.circuit().titleText.empty());
    QVERIFY(!p.circuit().modified);
    QVERIFY(p.menusDisabled());

    // The arrow is refused with its own message, bringing the message list to two.
    p.titleBox()->edit()->setText(QStringLiteral("Porte → sortie"));
    p.press(p.titleBox(), "TitreOK");
    QCOMPARE(p.dialogs.messages.size(), std::size_t(2));
    QCOMPARE(p.dialogs.messages[1].text,
             QStringLiteral("Le titre du circuit contient le caractère « → », qui ne peut pas être enregistré dans un "
                            "fichier de circuit."));
    QVERIFY(p.titleBox()->isVisible());

    // Exactly 124 characters are accepted, stored whole, and the box closes.
    p.titleBox()->edit()->setText(QString(124, QLatin1Char('x')));
    p.press(p.titleBox(), "TitreOK");
    QVERIFY(p.titleBox()->isHidden());
    QCOMPARE(p.circuit().titleText.size(), std::size_t(124));
    QVERIFY(p.menusEnabled());
}

// QTEST_MAIN builds the QApplication and runs every slot of LabelsTest; the moc include is needed
// because a Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(LabelsTest)
#include "labels_test.moc"
