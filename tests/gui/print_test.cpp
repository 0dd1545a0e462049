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
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "board/circuit.h"
#include "editing/edit_state.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "started_program.h"
#include "truthtable/print_box.h"
#include "truthtable/printing.h"
#include "truthtable/screen_text.h"
#include "truthtable/table_picture.h"
#include "truthtable/truth_table_window.h"

using namespace gvl::gui;
using gvl::Hole;

namespace {

const QString kQuestionTitle = QStringLiteral("Imprimer - [Table de vérité - Circuit1]");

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
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    const QString text = QString::fromLatin1(f.readAll());
    int n = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++n;
    return n;
}

struct Program : StartedProgram {
    QTemporaryDir dir;

    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // The printer set-up, answered with a PDF file.
    void printTo(const QString &path)
    {
        dialogs.printerAnswers.push_back(path);
        window.item("Config")->trigger();
    }

    // n inputs, the first `outputs` of them each wired to an LED of its own.
    gvl::Circuit &inputsToOutputs(int n, int outputs)
    {
        dialogs.inputAnswers.push_back(QString::number(n));
        window.newCircuit();
        gvl::Circuit &c = *window.workspace.active();
        for (int k = 1; k <= outputs; ++k) {
            const int row = 3 * k - 2;
            wires({{0, row}, {10, row}});
            if (!gvl::placeLed(c, 10, row) || !gvl::placeGround(c, 14, row))
                qFatal("an output could not be placed");
            wires({{12, row}, {14, row}});
        }
        c.modified = false;
        return c;
    }

    TruthTableWindow *openTable()
    {
        window.item("tableV")->trigger();
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (auto *w = qobject_cast<TruthTableWindow *>(s->widget()); w && s->isVisible())
                return w;
        return nullptr;
    }
};

template <typename T> T *child(QWidget *w, const char *name) { return w->findChild<T *>(QString::fromUtf8(name)); }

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

        p.dialogs.printerAnswers.push_back(QString());  // Cancel
        p.window.item("Config")->trigger();
        QCOMPARE(p.dialogs.printerSetups, 2);
        QCOMPARE(programPrinter().outputFileName(), path);
        QVERIFY(p.dialogs.messages.empty());
    }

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
        QVERIFY(box && !box->isVisible());
        QVERIFY(!box->tableCheck()->isChecked() && !box->equationsCheck()->isChecked());
        tv->item("Imprimer")->trigger();
        QVERIFY(box->printBoxOpen());
        QVERIFY(box->isVisibleTo(tv));
        QCOMPARE(box->printerName()->text(), QStringLiteral("table.pdf"));
        QVERIFY(!tv->item("Fichier")->isEnabled());
        QVERIFY(!tv->item("affichage")->isEnabled());
        QVERIFY(!tv->item("Aide")->isEnabled());
        QVERIFY(!tv->item("Fermer")->isEnabled());  // the keys of the items rest too

        // OK with nothing ticked beeps and keeps the box.
        const int beeps = p.dialogs.beeps;
        QTest::mouseClick(child<QPushButton>(box, "Imprimok"), Qt::LeftButton);
        QCOMPARE(p.dialogs.beeps, beeps + 1);
        QVERIFY(box->printBoxOpen());
        QVERIFY(!QFileInfo::exists(path));

        box->tableCheck()->setChecked(true);
        QTest::mouseClick(child<QPushButton>(box, "Imprimok"), Qt::LeftButton);
        QVERIFY(!box->printBoxOpen());
        QVERIFY(!box->isVisibleTo(tv));
        QVERIFY(menusEnabled(tv));
        QVERIFY(!tv->item("About")->isEnabled());  // an item off before stays off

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
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(pdfPages(path), 1);
    }

    void nineInputsTakeTenSheets()
    {
        Program p;
        p.inputsToOutputs(9, 1);
        const QString path = p.file("neuf.pdf");
        p.printTo(path);
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        QCOMPARE(tv->table().tableRowCount(), 512);
        tv->item("Imprimer")->trigger();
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

        tv->item("Imprimer")->trigger();
        QTest::mouseClick(child<QPushButton>(box, "Annuler"), Qt::LeftButton);
        QVERIFY(!box->printBoxOpen());
        QVERIFY(menusEnabled(tv));

        tv->item("Imprimer")->trigger();
        QVERIFY(!menusEnabled(tv));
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
        const QRect cell = table->cellTwips(0, 2);
        const QPoint row3(twipsToPixels(cell.center().x()), twipsToPixels(cell.center().y()));

        tv->item("Imprimer")->trigger();
        const int beeps = p.dialogs.beeps;
        QTest::mouseClick(table, Qt::LeftButton, {}, row3);
        QCOMPARE(table->markedRow(), 3);  // a row's texts still mark it
        QCOMPARE(p.dialogs.beeps, beeps);
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(p.dialogs.beeps, beeps + 1);
        QCOMPARE(table->markedRow(), 3);

        tv->printBox()->cancelBox();
        QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(p.dialogs.beeps, beeps + 1);
        QCOMPARE(table->markedRow(), 0);
    }

    void theMainWindowPrintsTheActiveWindow()
    {
        Program p;
        p.inputsToOutputs(1, 1);
        p.window.item("Exec")->trigger();
        QVERIFY(p.window.testRunning);
        QVERIFY(p.window.item("mnuFilePrint")->isEnabled());
        QVERIFY(p.window.item("Toolbar1:5")->isEnabled());
        QVERIFY(p.window.item("Config")->isEnabled());

        const QString menu = p.file("menu.pdf");
        p.printTo(menu);
        p.window.item("mnuFilePrint")->trigger();
        QCOMPARE(pdfPages(menu), 1);

        const QString toolbar = p.file("barre.pdf");
        p.printTo(toolbar);
        p.window.onToolbarButton(QStringLiteral("Imprimer"));
        QCOMPARE(pdfPages(toolbar), 1);
        QVERIFY(p.dialogs.messages.empty());
    }

    void aFailingPrinterIsIgnored()
    {
        Program p;
        p.inputsToOutputs(1, 1);
        p.window.item("Exec")->trigger();
        const QString nowhere = p.file("absent/dossier/x.pdf");
        p.printTo(nowhere);
        p.window.item("mnuFilePrint")->trigger();
        p.window.onToolbarButton(QStringLiteral("Imprimer"));
        QVERIFY(p.dialogs.messages.empty());
        QVERIFY(!QFileInfo::exists(nowhere));
        QVERIFY(p.window.testRunning);
    }

    void theLabSheetFollowsTheTableInOneDocument()
    {
        Program p;
        gvl::Circuit &c = p.inputsToOutputs(2, 2);
        c.titleText = "Deux sorties";
        c.title.name = "Arial";
        c.title.size = 12;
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
        QTest::mouseClick(child<QPushButton>(box, "Imprimok"), Qt::LeftButton);
        QVERIFY(!box->printBoxOpen());
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(pdfPages(path), 2);

        // With the table: its sheet first, then the lab sheet's two.
        tv->item("Imprimer")->trigger();
        box->tableCheck()->setChecked(true);
        QTest::mouseClick(child<QPushButton>(box, "Imprimok"), Qt::LeftButton);
        QCOMPARE(p.dialogs.messages.size(), size_t(1));
        QCOMPARE(pdfPages(path), 3);

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString read = QString::fromUtf8(text.readAllStandardOutput()).simplified();
        for (const char *word : {"Fiche de TP - Circuit1", "Titre : Deux sorties", "S0 = E0 S0 = E0 S1 = E1 S1 = E1",
                                 "Table de vérité - Circuit1"})
            QVERIFY2(read.contains(QString::fromUtf8(word)), word);
        QVERIFY(!read.contains(QStringLiteral("La plaque n'a pas pu être dessinée.")));
    }
};

QTEST_MAIN(PrintTest)
#include "print_test.moc"
