// The program's real dialogs where they are its own: the message text as
// the screen shows it, the folder file dialogs open in, and the font box.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrinter>
#include <QFontDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "accessible_check.h"
#include "app/dialogs.h"

using namespace gvl::gui;

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // A French message never leaves its "!" or "?" alone at the start of a line.
    void punctuationStaysWithItsWord()
    {
        const QString nbsp(QChar(0x00a0));
        QCOMPARE(textForScreen(QStringLiteral(" Aucune sortie n'a été définie !  Terminez le circuit avant de poursuivre !")),
                 QStringLiteral(" Aucune sortie n'a été définie") + nbsp + QStringLiteral("!  Terminez le circuit avant de poursuivre") +
                     nbsp + QStringLiteral("!"));
        QCOMPARE(textForScreen(QStringLiteral("Voulez-vous le remplacer ?\r\nle fichier « a.gvl » : non")),
                 QStringLiteral("Voulez-vous le remplacer") + nbsp + QStringLiteral("?\nle fichier «") + nbsp +
                     QStringLiteral("a.gvl") + nbsp + QStringLiteral("»") + nbsp + QStringLiteral(": non"));
        // Nothing else is touched.
        QCOMPARE(textForScreen(QStringLiteral("S0 = E0!")), QStringLiteral("S0 = E0!"));
    }

    void fileDialogsOpenInTheCircuitsFolder()
    {
        QTemporaryDir circuits, last;
        const QString circuit = QDir(circuits.path()).filePath(QStringLiteral("carte.gvl"));
        QCOMPARE(fileDialogFolder(circuit, last.path()), circuits.path());
        // A circuit never saved (or whose folder is gone): the last folder used, else the home folder.
        QCOMPARE(fileDialogFolder(QString(), last.path()), last.path());
        QCOMPARE(fileDialogFolder(QStringLiteral("Circuit1"), last.path()), last.path());
        QCOMPARE(fileDialogFolder(QStringLiteral("/absent/ailleurs/x.gvl"), QString()), QDir::homePath());
        QCOMPARE(fileDialogFolder(QString(), QStringLiteral("/absent/dossier")), QDir::homePath());
    }

    // Enter in the font chooser answers for the whole box: nothing is left on the screen.
    void enterInTheFontBoxChoosesAndClosesIt()
    {
        QtDialogs dialogs;
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Police"));
            auto *chooser = box->findChild<QFontDialog *>();
            QVERIFY(chooser);
            const QList<QListView *> lists = chooser->findChildren<QListView *>();
            QVERIFY(!lists.isEmpty());
            QTest::keyClick(lists.first(), Qt::Key_Return);
            pressed = true;
        });
        const std::optional<FontChoice> chosen = dialogs.fontDialog();
        QVERIFY(pressed);
        QVERIFY(chosen.has_value());
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(!top->isVisible() || top->windowTitle() != QStringLiteral("Police"), "a Police box is left");

        // Escape cancels the box in the same way.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::keyClick(box->findChild<QFontDialog *>()->findChildren<QListView *>().first(), Qt::Key_Escape);
        });
        QVERIFY(!dialogs.fontDialog().has_value());
    }

    // Every box of the program opens with a name and a description for a
    // screen reader, and names everything Tab reaches in it.
    void everyBoxIsReadByAScreenReader()
    {
        QtDialogs dialogs;
        QStringList seen;
        auto readAndClose = [&] {
            QTimer::singleShot(0, [&] {
                auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(box);
                box->reject();  // first: a failed check below leaves no box waiting
                seen << box->accessibleName();
                VERIFY_READ_BY_SCREEN_READER(box);
            });
        };
        readAndClose();
        dialogs.message(QStringLiteral("Voulez-vous enregistrer ?"), QStringLiteral("GRAVELUNE"),
                        MessageButtons::YesNoCancel, MessageIcon::Question);
        readAndClose();
        dialogs.inputBox(QStringLiteral("Nombre d'entrées (1 à 9) :"), QStringLiteral("Nouveau circuit"),
                         QStringLiteral("2"));
        readAndClose();
        dialogs.fontDialog();
        readAndClose();
        dialogs.openFileName(QStringLiteral("Ouvrir un circuit"), QStringLiteral("Circuits (*.gvl)|*.gvl"));
        readAndClose();
        dialogs.saveFileName(QStringLiteral("Enregistrer le circuit"), QStringLiteral("Circuits (*.gvl)|*.gvl"),
                             QStringLiteral("gvl"), QStringLiteral("Circuit1"));
        QPrinter printer;
        readAndClose();
        dialogs.printerSetup(printer);
        QCOMPARE(seen, (QStringList{"GRAVELUNE", "Nouveau circuit", "Police", "Ouvrir un circuit",
                                    "Enregistrer le circuit", "Configuration de l'impression"}));
    }
};

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
