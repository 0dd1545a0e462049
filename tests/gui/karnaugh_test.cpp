// The Karnaugh map window of a truth-table window: opened from its menu, the
// list of outputs (or segments) following the table shown, the switch
// between the groups of the ones and of the zeros, the figure drawn, saved
// as SVG, and printed from the print box; above 6 inputs, the sentence in
// place of a map.
//
// With GRAVELUNE_SHOTS naming a folder, the windows of a 4- and a 6-input
// map are saved there as pictures.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include "editing/display_parts.h"
#include "editing/simple_parts.h"
#include "started_program.h"
#include "truthtable/karnaugh_drawing.h"
#include "truthtable/karnaugh_window.h"
#include "truthtable/print_box.h"
#include "truthtable/printing.h"
#include "truthtable/truth_table_window.h"

using namespace gvl::gui;

namespace {

struct Program : StartedProgram {
    QTemporaryDir dir;

    Program()
    {
        setPrinterInstalledCheck([] { return false; });
        programPrinter().setOutputFileName(QString());
        programPrinter().setOutputFormat(QPrinter::NativeFormat);
    }

    gvl::Circuit &newCircuit(int inputs)
    {
        dialogs.inputAnswers.push_back(QString::number(inputs));
        window.newCircuit();
        return *window.workspace().active();
    }

    void output(int col, int row)
    {
        gvl::Circuit &c = *window.workspace().active();
        QVERIFY(gvl::placeLed(c, col, row) != 0);
        QVERIFY(gvl::placeGround(c, col + 4, row) != 0);
        wires({{col + 2, row}, {col + 4, row}});
    }

    // Four inputs: S0 = (E0.E1) + (E2 @ E3).
    void fourInputs()
    {
        gvl::Circuit &c = newCircuit(4);
        QVERIFY(gvl::placeGate(c, 10, 1, 1) != 0);  // E0 AND E1
        wires({{0, 1}, {10, 1}});
        wires({{0, 4}, {4, 4}, {4, 3}, {10, 3}});
        QVERIFY(gvl::placeGate(c, 10, 7, 5) != 0);  // E2 XOR E3
        wires({{0, 7}, {10, 7}});
        wires({{0, 10}, {4, 10}, {4, 9}, {10, 9}});
        QVERIFY(gvl::placeGate(c, 20, 2, 3) != 0);  // OR of both
        wires({{13, 2}, {20, 2}});
        wires({{13, 8}, {16, 8}, {16, 4}, {20, 4}});
        wires({{23, 3}, {26, 3}});
        output(26, 3);
    }

    // Six inputs: S0 = ((E0.E1) + (E2 @ E3)) @ (E4.E5), and S1 = E0.E1.
    void sixInputs()
    {
        gvl::Circuit &c = newCircuit(6);
        QVERIFY(gvl::placeGate(c, 10, 1, 1) != 0);  // E0 AND E1
        wires({{0, 1}, {10, 1}});
        wires({{0, 4}, {4, 4}, {4, 3}, {10, 3}});
        QVERIFY(gvl::placeGate(c, 10, 7, 5) != 0);  // E2 XOR E3
        wires({{0, 7}, {10, 7}});
        wires({{0, 10}, {4, 10}, {4, 9}, {10, 9}});
        QVERIFY(gvl::placeGate(c, 20, 2, 3) != 0);  // OR of both
        wires({{13, 2}, {20, 2}});
        wires({{13, 8}, {16, 8}, {16, 4}, {20, 4}});
        QVERIFY(gvl::placeGate(c, 10, 13, 1) != 0);  // E4 AND E5
        wires({{0, 13}, {10, 13}});
        wires({{0, 16}, {4, 16}, {4, 15}, {10, 15}});
        QVERIFY(gvl::placeGate(c, 30, 3, 5) != 0);  // the last XOR
        wires({{23, 3}, {30, 3}});
        wires({{13, 14}, {26, 14}, {26, 5}, {30, 5}});
        wires({{33, 4}, {36, 4}});
        output(36, 4);
        wires({{13, 2}, {13, 20}, {36, 20}});
        output(36, 20);
    }

    // Four inputs into display 1 through nothing: a = E0, b = E1, c = E2, d = E3.
    void fourInputsToADisplay()
    {
        gvl::Circuit &c = newCircuit(4);
        QVERIFY(gvl::placeDisplay(c, 20, 14) != 0);
        wires({{22, 19}, {22, 21}});
        QVERIFY(gvl::placeGround(c, 22, 21) != 0);
        wires({{0, 1}, {22, 1}, {22, 13}});
        wires({{0, 4}, {24, 4}, {24, 14}});
    }

    // n inputs, the first wired to an LED.
    void inputToOutput(int n)
    {
        newCircuit(n);
        wires({{0, 1}, {10, 1}});
        output(10, 1);
    }

    TruthTableWindow *openTable()
    {
        window.item("tableV")->trigger();
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList())
            if (auto *w = qobject_cast<TruthTableWindow *>(s->widget()); w && s->isVisible())
                return w;
        return nullptr;
    }

    KarnaughWindow *openMap(TruthTableWindow *tv)
    {
        QAction *item = tv->item(QStringLiteral("Karnaugh"));
        if (!item)
            return nullptr;
        item->trigger();
        return tv->karnaughWindow();
    }
};

QStringList listed(const QComboBox *box)
{
    QStringList out;
    for (int k = 0; k < box->count(); ++k)
        out << box->itemText(k);
    return out;
}

// Whether a picture holds a pixel of this colour.
bool holdsColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8 &&
                qAbs(c.blue() - colour.blue()) < 8)
                return true;
        }
    return false;
}

void saveShot(QWidget *w, const char *name)
{
    const QByteArray folder = qgetenv("GRAVELUNE_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    w->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/") + QString::fromUtf8(name));
}

}  // namespace

class KarnaughTest : public QObject {
    Q_OBJECT
private slots:
    void theMenuOpensTheMapOfTheChosenOutput()
    {
        Program p;
        p.sixInputs();
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        QCOMPARE(tv->item(QStringLiteral("Karnaugh"))->text(), QStringLiteral("Tableau de Karnaugh"));
        KarnaughWindow *k = p.openMap(tv);
        QVERIFY(k);
        QVERIFY(k->isVisible());
        QCOMPARE(k->windowTitle(), QStringLiteral("Tableau de Karnaugh - Circuit1"));
        QCOMPARE(listed(k->outputList()), (QStringList{QStringLiteral("S0"), QStringLiteral("S1")}));
        QVERIFY(k->sumButton()->isChecked());
        QCOMPARE(k->sumButton()->text(), QStringLiteral("Somme de produits"));
        QCOMPARE(k->productButton()->text(), QStringLiteral("Produit de sommes"));
        QVERIFY(!k->message()->isVisible());

        // S0 of six inputs: the map of the window's table, in four sub-maps.
        const gvl::KarnaughMap &map = k->map();
        QCOMPARE(map.inputCount, 6);
        QCOMPARE(map.blockRows * map.blockColumns, 4);
        QVERIFY(!map.productOfSums);
        for (int row = 0; row < 64; ++row) {
            const bool s0 = (((row & 1) && (row & 2)) || (((row >> 2) & 1) != ((row >> 3) & 1))) !=
                            (((row >> 4) & 1) && ((row >> 5) & 1));
            QCOMPARE(map.column[static_cast<std::size_t>(row)] != 0, s0);
        }
        k->resize(1000, 760);
        QTest::qWait(20);
        saveShot(k, "karnaugh_6_inputs.png");

        // The figure as a picture: the first group's blue and the second's vermilion.
        QImage image(k->view()->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        k->view()->render(&image);
        QVERIFY(holdsColour(image, QColor(0x00, 0x72, 0xB2)));
        QVERIFY(holdsColour(image, QColor(0xD5, 0x5E, 0x00)));

        // The product of sums groups the zeros.
        k->productButton()->setChecked(true);
        QVERIFY(k->map().productOfSums);
        QVERIFY(k->map().expression.find('(') != std::string::npos);
        for (const gvl::KarnaughGroup &g : k->map().groups)
            for (int row : g.rows)
                QCOMPARE(k->map().column[static_cast<std::size_t>(row)], std::uint8_t(0));
        QVERIFY(tv->karnaughProductOfSums());

        // S1 = E0.E1: one group of 16 cells, in four pieces of 4.
        k->sumButton()->setChecked(true);
        k->outputList()->setCurrentIndex(1);
        QCOMPARE(k->map().expression, std::string("E0.E1"));
        QCOMPARE(k->map().groups.size(), std::size_t(1));
        QCOMPARE(k->map().groups[0].rows.size(), std::size_t(16));
        QCOMPARE(k->map().groups[0].pieces.size(), std::size_t(4));
    }

    void theFigureIsValidSvgAndSavesCarefully()
    {
        Program p;
        p.sixInputs();
        KarnaughWindow *k = p.openMap(p.openTable());
        QVERIFY(k);
        const std::string svg = k->svg();
        QXmlStreamReader xml(QByteArray::fromStdString(svg));
        int elements = 0;
        while (!xml.atEnd())
            if (xml.readNext() == QXmlStreamReader::StartElement)
                ++elements;
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QVERIFY(elements > 100);
        QVERIFY(QSvgRenderer(QByteArray::fromStdString(svg)).isValid());

        const QString path = p.dir.filePath(QStringLiteral("carte.svg"));
        p.dialogs.fileAnswers.push_back(path);
        QVERIFY(k->saveSvg());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray::fromStdString(svg));
    }

    void theListFollowsTheTableShown()
    {
        Program p;
        p.fourInputsToADisplay();
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        KarnaughWindow *k = p.openMap(tv);
        QVERIFY(k);
        QCOMPARE(listed(k->outputList()), (QStringList{"a", "b", "c", "d", "e", "f", "g"}));
        // Segment b is E1: half the map in one group.
        k->outputList()->setCurrentIndex(1);
        QCOMPARE(k->map().expression, std::string("E1"));
        QCOMPARE(k->map().groups[0].rows.size(), std::size_t(8));
    }

    void fourInputsInOneMapWithWrappingGroups()
    {
        Program p;
        p.fourInputs();
        KarnaughWindow *k = p.openMap(p.openTable());
        QVERIFY(k);
        // E2 @ E3 is rows 01 and 10 of the map, E0.E1 column 11.
        QCOMPARE(k->map().expression, std::string("E0.E1+E2.-[E3]+-[E2].E3"));
        k->productButton()->setChecked(true);
        // The zeros: rows 00 and 11 of the map (E2 = E3), without column 11 (E0.E1).
        QCOMPARE(k->map().expression, std::string("(E0+E2+E3).(E0+-[E2]+-[E3]).(E1+E2+E3).(E1+-[E2]+-[E3])"));
        for (const gvl::KarnaughGroup &g : k->map().groups)
            QCOMPARE(g.rows.size(), std::size_t(2));
        k->resize(820, 520);
        QTest::qWait(20);
        saveShot(k, "karnaugh_4_inputs_pos.png");
        k->sumButton()->setChecked(true);
        saveShot(k, "karnaugh_4_inputs.png");
    }

    void aboveSixInputsOrBelowTwoASentenceStandsForTheMap()
    {
        for (const auto &[inputs, message] :
             {std::pair{7, gvl::kMapTooLargeMessage}, std::pair{1, gvl::kMapOneInputMessage}}) {
            Program p;
            p.inputToOutput(inputs);
            KarnaughWindow *k = p.openMap(p.openTable());
            QVERIFY(k);
            QVERIFY(k->message()->isVisible());
            QCOMPARE(k->message()->text(), QString::fromUtf8(message));
            QVERIFY(!k->outputList()->isEnabled());
            QVERIFY(!k->saveButton()->isEnabled());
            QVERIFY(!k->view()->hasFigure());
            QVERIFY(!k->saveSvg());
        }
    }

    void thePrintBoxPrintsTheMaps()
    {
        Program p;
        p.sixInputs();
        const QString path = p.dir.filePath(QStringLiteral("cartes.pdf"));
        p.dialogs.printerAnswers.push_back(path);
        p.window.item("Config")->trigger();
        TruthTableWindow *tv = p.openTable();
        QVERIFY(tv);
        tv->item(QStringLiteral("Imprimer"))->trigger();
        QCheckBox *box = tv->printBox()->karnaughCheck();
        QCOMPARE(box->text(), QStringLiteral("Tableaux de Karnaugh"));
        QVERIFY(box->isVisible());
        box->setChecked(true);
        tv->printBox()->confirmBox();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
        saveShot(tv->printBox(), "print_box.png");
    }
};

QTEST_MAIN(KarnaughTest)
#include "karnaugh_test.moc"
