// Printing: the printer set-up, the main window's print of the active
// window, and the truth-table window's print box with the table and equations
// printed to a PDF file.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "board/circuit.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "started_program.h"
#include "truthtable/karnaugh_map.h"
#include "truthtable/print_box.h"
#include "truthtable/printing.h"
#include "truthtable/screen_text.h"
#include "truthtable/table_picture.h"
#include "truthtable/truth_table_window.h"
#include "../pdf_words.h"

using namespace gvl::gui;
using gvl::Hole;

namespace {

// The caption of the sheet-count question, naming the truth-table window of Circuit1.
const QString kQuestionTitle = QStringLiteral("Imprimer - [Table de vérité - Circuit1]");

// Expected text of the sheet-count question: for example sheetQuestion(10) is the question asked
// for nine inputs.
QString sheetQuestion(int sheets)
{
    return QStringLiteral("L'impression de la table de vérité nécessite %1 feuille(s) format A4 !\n\n"
                          "Désirez-vous poursuivre ?")
        .arg(sheets);
}

// Pages of a PDF file: its page objects; -1 when there is no file.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The lookahead skips "/Pages", so the page-tree node is not counted as a page; reading as
    // Latin-1 maps each byte to one character, so binary streams cannot break the text.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    const QString text = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

// The sizes of the pictures (image objects) that a PDF file holds, in their own pixels.
QList<QSize> pdfImages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromLatin1(f.readAll());
    static const QRegularExpression image(QStringLiteral("/Subtype\\s*/Image"));
    static const QRegularExpression width(QStringLiteral("/Width\\s+(\\d+)"));
    static const QRegularExpression height(QStringLiteral("/Height\\s+(\\d+)"));
    QList<QSize> out;
    // Each image is found through its subtype, and its width and height are read from the
    // dictionary around it; a missing key gives an empty capture, which toInt turns into 0.
    for (auto it = image.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // The picture's dictionary lies around the word that names it.
        const int from = text.lastIndexOf(QStringLiteral("<<"), m.capturedStart());
        const int to = text.indexOf(QStringLiteral(">>"), m.capturedEnd());
        const QString dictionary = text.mid(from, to - from);
        out << QSize(width.match(dictionary).captured(1).toInt(), height.match(dictionary).captured(1).toInt());
    }
    return out;
}

// The size of the first page of a PDF file in points.
QSizeF pdfPageSize(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only a MediaBox that starts at 0 0 is matched; its two other numbers are the width and the
    // height, about 595 by 842 for A4 portrait.
    static const QRegularExpression box(
        QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)\\s*\\]"));
    const auto m = box.match(QString::fromLatin1(f.readAll()));
    // A file without such a box gives an empty size, which fails the A4 check below.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

// Adds a temporary folder to StartedProgram; every PDF a test writes goes there and is removed
// with it.
struct Program : StartedProgram {
    QTemporaryDir dir;

    // Every test starts on a machine with no printer and nothing set up.
    Program()
    {
        // programPrinter() is reached the same way in every test, so its file name, output format
        // and orientation are reset here, and printing is told there is no printer installed.
        setPrinterInstalledCheck([] { return false; });
        programPrinter().setOutputFileName(QString());
        programPrinter().setOutputFormat(QPrinter::NativeFormat);
        programPrinter().setPageOrientation(QPageLayout::Portrait);
    }

    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The printer set-up, answered with a PDF file.
    void printTo(const QString &path)
    {
        // The path is queued as the answer to the printer set-up before Config is triggered; an
        // empty answer acts as Cancel.
        dialogs.printerAnswers.push_back(path);
        window.item("Config")->trigger();
    }

    // n inputs, the first `outputs` of them each wired to an LED of its own.
    gvl::Circuit &inputsToOutputs(int n, int outputs)
    {
        // Each output k uses input row 3k-2, as on the board: for k = 2, row 4 is wired from
        // column 0 to an LED at column 10, and from column 12 to a ground at 14.
        dialogs.inputAnswers.push_back(QString::number(n));
        window.newCircuit();
        gvl::Circuit &c = *window.workspace().active();
        for (int k = 1; k <= outputs; ++k) {
            const int row = 3 * k - 2;
            wires({{0, row}, {10, row}});
            // A part that cannot be placed ends the whole run, because the tests that follow would
            // mean nothing without it.
            if (!gvl::placeLed(c, 10, row) || !gvl::placeGround(c, 14, row))
                qFatal("an output could not be placed");
            wires({{12, row}, {14, row}});
        }
        // The circuit is marked unchanged, so closing it later asks no save question.
        c.modified = false;
        return c;
    }

    TruthTableWindow *openTable()
    {
        // tableV opens the truth table of the active circuit; the first visible truth-table window
        // is returned, or nullptr if none was opened.
        window.item("tableV")->trigger();
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (auto *w = qobject_cast<TruthTableWindow *>(s->widget()); w && s->isVisible())
                return w;
        return nullptr;
    }
};

template <typename T> T *child(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromUtf8(name)); }

// True only when all eight items are enabled; the print box greys them while it is open and gives
// them back when it closes.
bool menusEnabled(TruthTableWindow *tv)
{
    for (const char *name : {"Fichier", "Retourner", "Fermer", "Imprimer", "affichage", "Equa", "TdV", "Aide"})
        if (!tv->item(QString::fromUtf8(name))->isEnabled())
            return false;
    return true;
}

}  // namespace

class PrintTest : public QObject {
    Q_OBJECT
private slots:
    void printerSetupKeepsTheChoiceAndIgnoresACancel()
    {
        Program p;
        p.inputsToOutputs(1, 1);
        const QString path = p.file("choisi.pdf");
        p.printTo(path);
        QCOMPARE(p.dialogs.printerSetups, 1);
        QCOMPARE(programPrinter().outputFileName(), path);

        // An empty answer is a cancelled set-up: the set-up still counts as shown, but the file
        // chosen before stays and nothing is said.
        p.dialogs.printerAnswers.push_back(QString());  // Cancel
        p.window.item("Config")->trigger();
        QCOMPARE(p.dialogs.printerSetups, 2);
        QCOMPARE(programPrinter().outputFileName(), path);
        QVERIFY(p.dialogs.messages.empty());
    }

    // Three inputs give eight rows, which fit on one sheet, so the question asks for one sheet.
    void theTablePrintsOnOneSheet()
    {
        Program p;
        p.inputsToOutputs(3, 2);
        const QString path = p.file("table.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        QVERIFY(tv->item("Imprimer")->isEnabled());

        PrintBox *box = tv->printBox();
        // The box is built with the window but stays hidden, with nothing ticked, until Imprimer
        // is chosen.
        QVERIFY(box && !box->isVisible());
        QVERIFY(!box->tableCheck()->isChecked() && !box->equationsCheck()->isChecked());
        tv->item("Imprimer")->trigger();
        QVERIFY(box->printBoxOpen());
        QVERIFY(box->isVisibleTo(tv));
        // The box shows where the print goes: the file chosen, whole in its tooltip.
        QCOMPARE(box->printerName()->toolTip(), path);
        QVERIFY(box->printerName()->text().endsWith(QStringLiteral("table.pdf")));
        QVERIFY(!tv->item("Fichier")->isEnabled());
        QVERIFY(!tv->item("affichage")->isEnabled());
        QVERIFY(!tv->item("Aide")->isEnabled());
        QVERIFY(!tv->item("Fermer")->isEnabled());  // the keys of the items rest too

        // OK is greyed while nothing is ticked, and says why; asked anyway
        // it beeps and keeps the box.
        QPushButton *ok = child<QPushButton>(box, "Imprimok");
        QVERIFY(!ok->isEnabled());
        QCOMPARE(ok->toolTip(), QStringLiteral("Cochez ce qu'il faut imprimer."));
        // confirmBox is called even though OK is greyed: it only beeps, keeps the box open and
        // writes no file.
        const int beeps = p.dialogs.beeps;
        box->confirmBox();
        QCOMPARE(p.dialogs.beeps, beeps + 1);
        QVERIFY(box->printBoxOpen());
        QVERIFY(!QFileInfo::exists(path));
        // Three inputs have their Karnaugh maps.
        QVERIFY(box->karnaughCheck()->isEnabled());
        box->karnaughCheck()->setChecked(true);
        QVERIFY(ok->isEnabled());
        box->karnaughCheck()->setChecked(false);
        QVERIFY(!ok->isEnabled());

        box->tableCheck()->setChecked(true);
        QVERIFY(ok->isEnabled());
        QCOMPARE(ok->toolTip(), QString());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!box->printBoxOpen());
        QVERIFY(!box->isVisibleTo(tv));
        QVERIFY(menusEnabled(tv));
        QVERIFY(tv->item("About")->isEnabled());

        // The table asks the sheet question before printing; OK is answered because no answer is
        // queued.
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        const ShownMessage &m = p.dialogs.messages[0];
        QCOMPARE(m.text, sheetQuestion(1));
        QCOMPARE(m.title, kQuestionTitle);
        QCOMPARE(m.buttons, MessageButtons::OkCancel);
        QCOMPARE(m.icon, MessageIcon::Question);
        QCOMPARE(pdfPages(path), 1);
        // The ticks stay for the window's life.
        QVERIFY(box->tableCheck()->isChecked());
    }

    void cancellingTheSheetQuestionPrintsNothing()
    {
        Program p;
        p.inputsToOutputs(2, 1);
        const QString path = p.file("rien.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        tv->item("Imprimer")->trigger();
        tv->printBox()->tableCheck()->setChecked(true);
        // Cancel on the sheet question prints nothing, yet the box closes and the menus come back.
        p.dialogs.messageAnswers.push_back(Answer::Cancel);
        tv->printBox()->confirmBox();
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(menusEnabled(tv));
    }

    void bothTickedPrintTheTableThenTheEquations()
    {
        Program p;
        p.inputsToOutputs(2, 2);
        const QString path = p.file("les_deux.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        tv->item("Imprimer")->trigger();
        tv->printBox()->tableCheck()->setChecked(true);
        tv->printBox()->equationsCheck()->setChecked(true);
        tv->printBox()->confirmBox();
        // Only the table asks the sheet question, so ticking both choices still asks it once, and
        // the equations follow the table on a second page.
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(pdfPages(path), 2);
    }

    void theEquationsAloneAskNothing()
    {
        Program p;
        p.inputsToOutputs(2, 2);
        const QString path = p.file("equations.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        tv->item("Imprimer")->trigger();
        tv->printBox()->equationsCheck()->setChecked(true);
        tv->printBox()->confirmBox();
        // Printing the equations alone asks no sheet question.
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(pdfPages(path), 1);
    }

    // The 4-bit adder's minimal sums run to dozens of products: the print
    // wraps them at the sheet's width and goes on over sheets, at a size
    // that reads, and never past the printer's margins.
    void longEquationsWrapAtAReadableSize()
    {
        Program p;
        // The splash is closed first so that the file can be opened from the menu.
        p.closeSplash();
        p.dialogs.fileAnswers.push_back(QStringLiteral(GRAVELUNE_TEST_DATA "/adder_4bit.gvl"));
        p.window.item("Ouvrir")->trigger();
        const QString path = p.file("equations_additionneur.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        QCOMPARE(tv->table().tableRowCount(), 512);
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [Table de vérité - adder_4bit.gvl]"));
        tv->item("EquaSimp")->trigger();
        // The window is enlarged and the table maximised, then events are processed so that the
        // layout is in place before any geometry is checked.
        p.window.resize(1280, 800);
        qobject_cast<QMdiSubWindow *>(tv->parentWidget())->showMaximized();
        QCoreApplication::processEvents();
        // Long lines in the pane are reached with its horizontal bar, which no line is drawn over.
        auto *across = tv->findChild<QScrollBar *>(QString::fromUtf8("DeféquaH"));
        QVERIFY(across && across->isVisible());
        QWidget *lines = tv->findChild<QWidget *>(QString::fromUtf8("fenéqua"));
        // The pane holding the lines ends above the horizontal bar, so the bar covers no line.
        QVERIFY(lines->parentWidget()->geometry().bottom() < across->geometry().top());
        across->setValue(across->maximum());
        // At the end of the bar the longest line's end is in view.
        QVERIFY(lines->x() + twipsToPixels(tv->equations().equationsWidth) <= lines->parentWidget()->width());
        // Screenshots are saved only when GRAVELUNE_SHOTS names a folder; the test itself checks
        // nothing in them.
        if (!qEnvironmentVariableIsEmpty("GRAVELUNE_SHOTS")) {
            p.window.grab().save(qEnvironmentVariable("GRAVELUNE_SHOTS") + QStringLiteral("/simplified_adder_end.png"));
            across->setValue(0);
            p.window.grab().save(qEnvironmentVariable("GRAVELUNE_SHOTS") + QStringLiteral("/simplified_adder.png"));
        }
        // The bar is set back to its start whether or not screenshots were taken, so the print
        // begins from the same state either way.
        across->setValue(0);
        tv->item("Imprimer")->trigger();
        tv->printBox()->equationsCheck()->setChecked(true);
        tv->printBox()->confirmBox();
        QVERIFY(p.dialogs.messages.empty());

        // The printer's margins in points are the limits every printed word must stay within.
        const QMarginsF margins = programPrinter().pageLayout().margins(QPageLayout::Point);
        const std::vector<gvl::test::PdfPage> pages =
            gvl::test::pdfWords(path.toStdString(), p.file("mots.html").toStdString());
        QVERIFY(!pages.empty());
        std::string astray, text;
        for (const gvl::test::PdfPage &page : pages) {
            // For each page, words lying past a margin beyond the allowance given are written into
            // astray; the check below requires it to stay empty.
            astray += gvl::test::pdfWordsAstray(page, margins.left(), margins.top(), margins.right(),
                                                margins.bottom(), 8);
            for (const gvl::test::PdfWord &w : page.words)
                text += w.text + " ";
        }
        QCOMPARE(QString::fromStdString(astray), QString());
        // Every caption is there, the minimal ones marked.
        for (const char *caption : {"S0", "S4", "simplifiée", "Equations logiques"})
            QVERIFY2(text.find(caption) != std::string::npos, caption);
        if (!qEnvironmentVariableIsEmpty("GRAVELUNE_SHOTS"))
            QFile::copy(path, qEnvironmentVariable("GRAVELUNE_SHOTS") + QStringLiteral("/equations_print.pdf"));
    }

    void nineInputsTakeTenSheets()
    {
        Program p;
        p.inputsToOutputs(9, 1);
        const QString path = p.file("neuf.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        // Nine inputs give 512 rows, which need ten sheets.
        QCOMPARE(tv->table().tableRowCount(), 512);
        tv->item("Imprimer")->trigger();
        // Nine inputs have no Karnaugh map: the choice is greyed and says why,
        // and no sheet is spent on it.
        QCheckBox *maps = tv->printBox()->karnaughCheck();
        QVERIFY(!maps->isEnabled());
        QCOMPARE(maps->toolTip(), QString::fromUtf8(gvl::kMapTooLargeMessage));
        // Ticking the greyed maps box by code still leaves OK greyed, so the maps never count as a
        // choice.
        maps->setChecked(true);
        QVERIFY(!tv->printBox()->okButton()->isEnabled());
        tv->printBox()->tableCheck()->setChecked(true);
        tv->printBox()->confirmBox();
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(p.dialogs.messages[0].text, sheetQuestion(10));
        QCOMPARE(pdfPages(path), 10);
    }

    void annulerAndTheClosePictureCloseTheBox()
    {
        Program p;
        p.inputsToOutputs(1, 1);
        TruthTableWindow *tv = p.openTable();
        PrintBox *box = tv->printBox();
        box->tableCheck()->setChecked(true);

        // The table box was ticked before the box opened; Annuler closes the box and gives the
        // menus back.
        tv->item("Imprimer")->trigger();
        QTest::mouseClick(child<QPushButton>(box, "Annuler"), Qt::LeftButton);
        QVERIFY(!box->printBoxOpen());
        QVERIFY(menusEnabled(tv));

        tv->item("Imprimer")->trigger();
        QVERIFY(!menusEnabled(tv));
        // The Image4 picture closes the box like Annuler, and neither asks anything.
        QTest::mouseClick(child<QLabel>(box, "Image4"), Qt::LeftButton);
        QVERIFY(!box->printBoxOpen());
        QVERIFY(menusEnabled(tv));
        QVERIFY(p.dialogs.messages.empty());
    }

    void clicksBesideTheRowsBeepWhileTheBoxIsOpen()
    {
        Program p;
        p.inputsToOutputs(2, 1);
        TruthTableWindow *tv = p.openTable();
        TablePicture *table = tv->tablePicture();
        // The centre of cell (0, 2) is changed from twips into pixels, giving a point on the
        // table's third row.
        const QRect cell = table->cellTwips(0, 2);
        const QPoint row3(twipsToPixels(cell.center().x()), twipsToPixels(cell.center().y()));

        tv->item("Imprimer")->trigger();
        const int beeps = p.dialogs.beeps;
        // While the box is open, a click on a row still marks it without a beep.
        QTest::mouseClick(table, Qt::LeftButton, {}, row3);
        QCOMPARE(table->markedRow(), 3);  // a row's texts still mark it
        QCOMPARE(p.dialogs.beeps, beeps);
        // A click beside the rows beeps while the box is open and leaves the mark as it was.
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(p.dialogs.beeps, beeps + 1);
        QCOMPARE(table->markedRow(), 3);

        tv->printBox()->cancelBox();
        // Once the box is closed, the same click beside the rows clears the mark without a beep.
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(p.dialogs.beeps, beeps + 1);
        QCOMPARE(table->markedRow(), 0);
    }

    void theMainWindowPrintsTheActiveWindow()
    {
        Program p;
        p.inputsToOutputs(1, 1);
        // Exec starts a test, whose command set shows the print items enabled.
        p.window.item("Exec")->trigger();
        QVERIFY(p.window.testRunning());
        QVERIFY(p.window.item("mnuFilePrint")->isEnabled());
        QVERIFY(p.window.item("Toolbar1:5")->isEnabled());
        QVERIFY(p.window.item("Config")->isEnabled());

        const QString menu = p.file("menu.pdf");
        // Each print needs its own set-up, so the menu print and the toolbar print go to separate
        // files, one page each.
        p.printTo(menu);
        p.window.item("mnuFilePrint")->trigger();
        QCOMPARE(pdfPages(menu), 1);

        const QString toolbar = p.file("barre.pdf");
        p.printTo(toolbar);
        p.window.onToolbarButton(QStringLiteral("Imprimer"));
        QCOMPARE(pdfPages(toolbar), 1);
        QVERIFY(p.dialogs.messages.empty());
    }

    // A print that cannot start says so, changes nothing else, and the next
    // print, on another printer, prints.
    void aPrintThatCannotStartSaysSoAndTheNextOnePrints()
    {
        Program p;
        p.inputsToOutputs(3, 2);
        // The folder does not exist, so the print cannot start; Landscape is set after the set-up
        // as the user's own choice.
        const QString nowhere = p.file("absent/dossier/x.pdf");
        p.printTo(nowhere);
        programPrinter().setPageOrientation(QPageLayout::Landscape);  // the set-up's choice
        TruthTableWindow *tv = p.openTable();
        tv->item("Imprimer")->trigger();
        tv->printBox()->tableCheck()->setChecked(true);
        tv->printBox()->confirmBox();
        // The first message is the sheet question, the second the error that the print could not
        // start.
        QCOMPARE(p.dialogs.messages.size(), size_t(2));
        const ShownMessage &failed = p.dialogs.messages[1];
        QCOMPARE(failed.title, QStringLiteral("GRAVELUNE - Erreur"));
        QCOMPARE(failed.text, printFailedMessage(nowhere, true));
        QCOMPARE(failed.icon, MessageIcon::Error);
        QVERIFY(!QFileInfo::exists(nowhere));
        QVERIFY(menusEnabled(tv));
        // The failure leaves the printer's file and orientation as the set-up left them.
        QCOMPARE(programPrinter().outputFileName(), nowhere);
        QCOMPARE(programPrinter().pageLayout().orientation(), QPageLayout::Landscape);

        const QString path = p.file("ensuite.pdf");
        p.printTo(path);
        tv->item("Imprimer")->trigger();
        // The table box is still ticked from the first try, so confirmBox prints without ticking
        // it again.
        tv->printBox()->confirmBox();
        QCOMPARE(p.dialogs.messages.size(), size_t(3));  // the sheet question only
        QCOMPARE(pdfPages(path), 1);
        // The table's sheets are A4 portrait; the set-up keeps its own choice.
        const QSizeF sheet = pdfPageSize(path);
        // The table prints on A4 portrait, about 595 by 842 points, while the printer keeps the
        // Landscape the set-up chose.
        QVERIFY2(qAbs(sheet.width() - 595) < 1 && qAbs(sheet.height() - 842) < 1, qPrintable(QString::number(sheet.width())));
        QCOMPARE(programPrinter().pageLayout().orientation(), QPageLayout::Landscape);
    }

    // With no printer installed, a print goes to a PDF file that the user names.
    void withNoPrinterThePrintGoesToAPdfFileTheUserNames()
    {
        Program p;
        p.inputsToOutputs(2, 1);
        TruthTableWindow *tv = p.openTable();
        tv->item("Imprimer")->trigger();
        // With no printer installed, the tooltip says that a PDF file will be asked for at print
        // time.
        QCOMPARE(tv->printBox()->printerName()->toolTip(), QString::fromUtf8(kPdfAskedAtPrint));
        tv->printBox()->equationsCheck()->setChecked(true);

        // No name given: nothing is printed, and nothing is said.
        tv->printBox()->confirmBox();
        QVERIFY(p.dialogs.messages.empty());

        const QString path = p.file("equations.pdf");
        p.dialogs.fileAnswers.push_back(path);
        tv->item("Imprimer")->trigger();
        tv->printBox()->confirmBox();
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(pdfPages(path), 1);
        // The queued file name has been used up by this print.
        QVERIFY(p.dialogs.fileAnswers.empty());
    }

    // The circuit window is drawn at the printer's resolution from its
    // board, not from a picture of the screen.
    void theCircuitWindowIsPrintedAtThePrintersResolution()
    {
        Program p;
        p.inputsToOutputs(1, 1);
        p.window.item("Exec")->trigger();
        // A printer that cannot start is reported, and the test goes on.
        const QString nowhere = p.file("absent/dossier/x.pdf");
        p.printTo(nowhere);
        p.window.onToolbarButton(QStringLiteral("Imprimer"));
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        // The failed print is reported, and the test keeps running.
        QCOMPARE(p.dialogs.messages[0].text, printFailedMessage(nowhere, true));
        QCOMPARE(p.dialogs.messages[0].title, QStringLiteral("GRAVELUNE - Erreur"));
        QVERIFY(p.window.testRunning());

        const QString path = p.file("circuit.pdf");
        p.printTo(path);
        p.window.item("mnuFilePrint")->trigger();
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(pdfPages(path), 1);
        QWidget *circuit = p.window.currentChild()->widget();
        // The circuit's width in screen pixels is scaled to the printer's resolution: for example
        // 600 pixels at 1200 dpi give 7500 dots, so each picture in the PDF must be at least 3750
        // wide.
        const int dotsAcross = circuit->width() * QPrinter(QPrinter::HighResolution).resolution() / 96;
        for (const QSize &picture : pdfImages(path))
            QVERIFY2(picture.width() >= dotsAcross / 2, qPrintable(QStringLiteral("a picture %1 wide").arg(picture.width())));
    }

    void theLabSheetFollowsTheTableInOneDocument()
    {
        Program p;
        gvl::Circuit &c = p.inputsToOutputs(2, 2);
        // A title with its own font is given, so that the lab sheet has a title line to print.
        c.titleText = "Deux sorties";
        c.title.name = "Arial";
        c.title.sizeTenThousandths = 120000;
        const QString path = p.file("fiche.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        tv->item(QStringLiteral("EquaSimp"))->trigger();
        PrintBox *box = tv->printBox();
        QCheckBox *sheet = child<QCheckBox>(box, "FicheCheck");
        QVERIFY(sheet && sheet == box->sheetCheck());
        QCOMPARE(sheet->text(), QStringLiteral("Fiche complète"));
        QVERIFY(!sheet->isChecked());

        // The sheet alone: no sheet-count question, the first sheet and the table's.
        tv->item("Imprimer")->trigger();
        sheet->setChecked(true);
        // The lab sheet alone asks no sheet question and prints two pages into the file.
        QTest::mouseClick(child<QPushButton>(box, "Imprimok"), Qt::LeftButton);
        QVERIFY(!box->printBoxOpen());
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(pdfPages(path), 2);

        // With the table: its sheet first, then the lab sheet's two.
        tv->item("Imprimer")->trigger();
        box->tableCheck()->setChecked(true);
        QTest::mouseClick(child<QPushButton>(box, "Imprimok"), Qt::LeftButton);
        // With the table ticked too, the sheet question is asked once and the same file holds
        // three pages, the table's sheet first.
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(pdfPages(path), 3);

        QProcess text;
        // pdftotext writes the file's text to standard output; simplified() joins lines and spaces
        // so that phrases split across lines still match.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString read = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const char *word : {"Fiche de TP - Circuit1", "Titre : Deux sorties", "S0 = E0 S0 simplifiée = E0 S1 = E1 S1 simplifiée = E1",
                                 "Table de vérité - Circuit1"})
            QVERIFY2(read.contains(QString::fromUtf8(word)), word);
        // That sentence is printed only when the board cannot be drawn, so it must not appear.
        QVERIFY(!read.contains(QStringLiteral("La plaque n'a pas pu être dessinée.")));
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
