// Exercises in the program: making one from the teacher's circuit, the
// statement pane, the tools an exercise allows, the parts it locks, and what
// "Vérifier" says in each mode on a right and on a wrong circuit.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "app/main_window.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/editing_controller.h"
#include "editing/picker_panel.h"
#include "exercise/exercise.h"
#include "exercise/exercise_commands.h"
#include "exercise/exercise_dialog.h"
#include "exercise/exercise_making.h"
#include "exercise_boards.h"
#include "files/circuit_file.h"
#include "files/file_commands.h"
#include "started_program.h"

using namespace gvl::gui;
using gvl::Circuit;
using gvl::ExerciseTool;
using gvl::Feedback;
using gvl::ImageKind;
using gvl::Kind;

namespace {

// Statement given to every exercise these tests make; the pane text, the saved file and the
// teacher's dialog are all compared with these exact UTF-8 bytes, so a change here flows through
// all of those checks.
const char *const kStatement = "Construisez un demi-additionneur.\nS0 : la somme, S1 : la retenue.";

// Packs the listed tools into the allowed-tools mask, one bit at each tool's enum value; for tools
// whose values are 0 and 2 the result is 0b101 = 5. A repeated tool sets the same bit again, and
// an empty list gives 0. Each tool's value must stay below 32 for the shift to fit the 32-bit
// mask.
constexpr std::uint32_t tools(std::initializer_list<ExerciseTool> list)
{
    std::uint32_t bits = 0;
    for (ExerciseTool t : list)
        bits |= 1u << static_cast<int>(t);
    return bits;
}

// Each test builds its own Program; the files a test writes go into the QTemporaryDir, which
// removes them when the Program is destroyed.
struct Program : StartedProgram {
    QTemporaryDir dir;

    Program() { closeSplash(); }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Found among the window's children with findChild, so this is null if the window holds none;
    // the tests dereference the result directly.
    EditingController *editing() const { return window.findChild<EditingController *>(); }
    ExerciseCommands *exercises() const { return window.findChild<ExerciseCommands *>(); }

    // The half adder made an exercise (LEDs and grounds kept), written to `name`.
    QString exercise(const QString &name, Feedback feedback, std::uint32_t allowed = gvl::kAllExerciseTools)
    {
        // The teacher's solution circuit; a half adder built on it becomes the exercise.
        Circuit solution(1);
        // Every failure returns an empty path; only the statement test checks for it, while the
        // other tests pass the path straight to open.
        if (!exercise_boards::halfAdder(solution))
            return {};
        gvl::ExerciseChoices choices;
        choices.statement = kStatement;
        choices.feedback = feedback;
        choices.allowedTools = allowed;
        const gvl::MadeExercise made = gvl::makeExercise(solution, choices);
        // Making the exercise and writing its board must both succeed, or the caller gets an empty
        // path instead of a file that was never written.
        if (!made.ok() || !gvl::writeCircuitFile(*made.board, path(name).toStdString()).ok())
            return {};
        return path(name);
    }
    void open(const QString &file) { window.findChild<FileCommands *>()->openCircuitFile(file); }
    // Dereferences the workspace's active circuit, so it is only called once a circuit has been
    // opened or made.
    Circuit &active() { return *window.workspace().active(); }
    // Takes back() of the recorded messages, so it is only called after an action that showed at
    // least one message.
    const ShownMessage &lastMessage() { return dialogs.messages.back(); }
};

}  // namespace

// QtTest runs each private slot as a test; the slot with the _data suffix supplies the rows that
// its namesake runs once per row.
class ExerciseTest : public QObject {
    Q_OBJECT
private slots:
    void openingAnExerciseShowsItsStatement();
    void aDisallowedToolCannotBeTaken();
    void aLockedPartRefusesErasure();
    void verifyGivesEachModesAnswer_data();
    void verifyGivesEachModesAnswer();
    void theTeacherMakesAnExerciseFromTheCircuit();
    void aNoneExerciseIsSavedWithItsKey();
    void aPlainCircuitHasNoExerciseCommands();
};

void ExerciseTest::openingAnExerciseShowsItsStatement()
{
    Program p;
    const QString file = p.exercise(QStringLiteral("demi.gvl"), Feedback::Rows);
    QVERIFY(!file.isEmpty());
    p.open(file);
    // The opened circuit carries its exercise, which is what makes the pane and the exercise
    // commands appear.
    QVERIFY(p.active().exercise);
    QDockWidget *pane = p.exercises()->statementPane();
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->findChild<QTextBrowser *>(QStringLiteral("EnonceTexte"))->toPlainText(),
             QString::fromUtf8(kStatement));
    // Closed, it comes back with "Énoncé".
    pane->close();
    QVERIFY(!pane->isVisible());
    QVERIFY(p.window.item(QStringLiteral("Enonce"))->isVisible());
    p.window.item(QStringLiteral("Enonce"))->trigger();
    QVERIFY(pane->isVisible());
    // Saved under another name, the work keeps its exercise.
    p.dialogs.fileAnswers.push_back(p.path(QStringLiteral("lea.gvl")));
    p.window.item(QStringLiteral("Enregistresous"))->trigger();
    const gvl::CircuitFileRead read = gvl::readCircuitFile(p.path(QStringLiteral("lea.gvl")).toStdString());
    QVERIFY(read.ok());
    QVERIFY(read.data.exercise);
    // The saved exercise must equal the one in memory, not just be present.
    QVERIFY(*read.data.exercise == *p.active().exercise);
}

void ExerciseTest::aDisallowedToolCannotBeTaken()
{
    Program p;
    // Only GateEtNon, Wire and Ground are allowed, so the other toolbar tools below are expected
    // to be greyed.
    p.open(p.exercise(QStringLiteral("nand.gvl"), Feedback::Rows,
                      tools({ExerciseTool::GateEtNon, ExerciseTool::Wire, ExerciseTool::Ground})));
    QAction *et = p.window.item(QStringLiteral("Toolbar2:1"));
    QAction *etNon = p.window.item(QStringLiteral("Toolbar2:2"));
    QAction *led = p.window.item(QStringLiteral("Toolbar2:12"));
    QAction *chips = p.window.item(QStringLiteral("Toolbar2:10"));
    QAction *vcc = p.window.item(QStringLiteral("Toolbar2:16"));
    const QString why = QString::fromUtf8(gvl::kToolNotAllowedText);
    QVERIFY(!et->isEnabled());
    // A refused button keeps its name and says why under it.
    QCOMPARE(et->toolTip(), QStringLiteral("Porte ET (Ctrl+1)\n") + why);
    QVERIFY(etNon->isEnabled());
    QCOMPARE(etNon->toolTip(), QStringLiteral("Porte ET-NON (Ctrl+2)"));
    QVERIFY(!led->isEnabled());
    QVERIFY(!chips->isEnabled());
    QVERIFY(vcc->isEnabled());  // its picker holds the ground
    CircuitWindow *w = p.window.activeCircuitWindow();
    // Inside the Vcc picker the Vcc button itself is refused while the ground button stays
    // enabled.
    QToolButton *vccButton = w->menuliaison()->button(QStringLiteral("ButtonVcc"));
    QVERIFY(!vccButton->isEnabled());
    QVERIFY(vccButton->toolTip().endsWith(QLatin1Char('\n') + why));
    // The tooltip must be longer than a newline plus the reason, so some name text comes before
    // the reason.
    QVERIFY(vccButton->toolTip().size() > why.size() + 1);
    QVERIFY(w->menuliaison()->button(QStringLiteral("buttonmasse"))->isEnabled());

    // Neither the button nor its handler gives the tool.
    et->trigger();
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
    // The beep count is taken first, so the check below proves that exactly one beep came from
    // this refusal.
    const int beeps = p.dialogs.beeps;
    // Calling the handler directly gets past the greyed button, so the handler has to refuse on
    // its own.
    p.editing()->onToolBoxButton(QStringLiteral("Porte ET"));
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
    QCOMPARE(p.dialogs.beeps, beeps + 1);
    QCOMPARE(p.window.status(), QString::fromUtf8(gvl::kToolNotAllowedText));
    p.editing()->onPickerButton(gvl::kToolVcc);
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolNone);
    // An allowed one is taken.
    p.editing()->onToolBoxButton(QStringLiteral("Porte Non ET"));
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGate);
    QCOMPARE(p.window.editor().state.currentGateType, gvl::kGateEtNon);

    // The menu "Outils" greys the same tools, under the names the tooltips give.
    QAction *etItem = p.window.item(QStringLiteral("Outil1"));
    QAction *etNonItem = p.window.item(QStringLiteral("Outil2"));
    QVERIFY(!etItem->isEnabled());
    QVERIFY(etNonItem->isEnabled());
    QVERIFY(!p.window.item(QStringLiteral("Outil12"))->isEnabled());
    QVERIFY(!p.window.item(QStringLiteral("Outil10"))->isEnabled());
    QVERIFY(p.window.item(QStringLiteral("Outil16"))->isEnabled());
    // The menu text starts with the tool's name followed by a tab, the place where Qt menus put
    // the shortcut text.
    QVERIFY(etNonItem->text().startsWith(QStringLiteral("Porte ET-NON\t")));
    QVERIFY(p.window.item(QStringLiteral("Outil12"))->text().startsWith(QStringLiteral("DEL\t")));
    // Its key chosen anyway says why in a box, and the tool in hand stays.
    const std::size_t shown = p.dialogs.messages.size();
    // The key action for a refused tool shows one error box and leaves the ET-NON gate taken just
    // before in hand.
    p.window.item(QStringLiteral("Outil1Touche"))->trigger();
    QCOMPARE(p.dialogs.messages.size(), shown + 1);
    QCOMPARE(p.lastMessage().text, why);
    QCOMPARE(p.lastMessage().icon, MessageIcon::Error);
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolGate);
    QCOMPARE(p.window.editor().state.currentGateType, gvl::kGateEtNon);
    // An allowed tool's key takes it.
    p.window.item(QStringLiteral("Outil15Touche"))->trigger();
    QCOMPARE(p.window.editor().state.currentTool, gvl::kToolWireStart);

    // A plain circuit gets every tool back.
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    p.window.newCircuit();
    // The same QAction objects are reused for the new circuit, so the pointers taken earlier still
    // show the restored state and plain tooltip.
    QVERIFY(et->isEnabled());
    QCOMPARE(et->toolTip(), QStringLiteral("Porte ET (Ctrl+1)"));
    QVERIFY(led->isEnabled());
    QVERIFY(p.window.item(QStringLiteral("Outil1"))->isEnabled());
}

void ExerciseTest::aLockedPartRefusesErasure()
{
    Program p;
    // The exercise keeps the half adder's LEDs and grounds, and these are the parts that erasure
    // must refuse.
    p.open(p.exercise(QStringLiteral("demi.gvl"), Feedback::Rows));
    Circuit &c = p.active();
    QCOMPARE(c.kind(Kind::Led).count, 2);
    // "Effac" turns on erase mode; the image clicks that follow then act as erasures.
    p.window.item(QStringLiteral("Effac"))->trigger();
    QVERIFY(p.window.editor().state.eraseMode);
    // Clicking locked LED 1 leaves the count at 2 and shows the locked-part message under the
    // title "Effacer".
    p.editing()->onImageClicked(ImageKind::Diode, 1);
    QCOMPARE(c.kind(Kind::Led).count, 2);
    QCOMPARE(p.lastMessage().text, QString::fromUtf8(gvl::kLockedPartMessage));
    QCOMPARE(p.lastMessage().title, QStringLiteral("Effacer"));
    p.editing()->onImageClicked(ImageKind::Mas, 2);
    QCOMPARE(c.kind(Kind::Ground).count, 2);
    // A part of the learner's goes.
    gvl::HandBuilder b(c);
    const int mine = b.led(30, 12);
    QVERIFY(mine > 0);
    p.editing()->onImageClicked(ImageKind::Diode, mine);
    // The count goes from 3 back to 2, and the grid cell at 30,12 reads 0 once the learner's LED
    // is gone.
    QCOMPARE(c.kind(Kind::Led).count, 2);
    QCOMPARE(c.ledGrid(30, 12), 0);
}

void ExerciseTest::verifyGivesEachModesAnswer_data()
{
    // Feedback is stored as an int and cast back in the test: 0 for rows, 1 for count and 2 for
    // none, as the row names give.
    QTest::addColumn<int>("feedback");
    // The gate the board uses for the sum output. With OR in place of XOR only input 11 differs:
    // XOR gives 1 XOR 1 = 0 but OR gives 1, so S1 S0 is expected 10 and obtained 11, 1 row of 4
    // wrong.
    QTest::addColumn<int>("sumGate");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("icon");
    const QString none = QStringLiteral(
        "Le circuit passe les vérifications faites avant un test.\n\nCet exercice ne "
        "dit pas si la table est juste : vous le saurez à la correction.");
    const int info = static_cast<int>(MessageIcon::Information), warning = static_cast<int>(MessageIcon::Warning);
    QTest::newRow("rows, right") << 0 << gvl::kGateOuExclusif << QStringLiteral("Le circuit est conforme.") << info;
    QTest::newRow("rows, wrong") << 0 << gvl::kGateOu
                                 << QStringLiteral(
                                        "Le circuit n'est pas conforme : 1 ligne sur 4 est fausse.\n\n"
                                        "Lignes fausses (entrées E1 E0 ; sorties S1 S0) :\n"
                                        "11 : attendu 10, obtenu 11")
                                 << warning;
    QTest::newRow("count, right") << 1 << gvl::kGateOuExclusif << QStringLiteral("Le circuit est conforme.") << info;
    // With AND as the sum gate, inputs 01 and 10 give 0 instead of 1 and input 11 gives 1 instead
    // of 0, so 3 of 4 rows are wrong.
    QTest::newRow("count, wrong") << 1 << gvl::kGateEt
                                  << QStringLiteral("Le circuit n'est pas conforme : 3 lignes sur 4 sont fausses.")
                                  << warning;
    // In none mode a right and a wrong circuit get the same text and the Information icon, so the
    // answer reveals nothing about the table.
    QTest::newRow("none, right") << 2 << gvl::kGateOuExclusif << none << info;
    QTest::newRow("none, wrong") << 2 << gvl::kGateOu << none << info;
}

void ExerciseTest::verifyGivesEachModesAnswer()
{
    QFETCH(int, feedback);
    QFETCH(int, sumGate);
    QFETCH(QString, answer);
    QFETCH(int, icon);
    Program p;
    p.open(p.exercise(QStringLiteral("demi.gvl"), static_cast<Feedback>(feedback)));
    QAction *verify = p.window.item(QStringLiteral("Verifier"));
    QVERIFY(verify->isVisible());
    QVERIFY(p.window.item(QStringLiteral("Toolbar1:Verifier"))->isVisible());

    // Before any work the checks speak, as before a test.
    verify->trigger();
    // An empty board fails the checks made before a test, and the answer comes under the program's
    // error title instead of "Vérifier".
    QCOMPARE(p.lastMessage().title, QStringLiteral("GRAVELUNE - Erreur"));

    // Wires the half adder on the learner's board using the row's sum gate.
    QVERIFY(exercise_boards::gatesAndWires(p.active(), sumGate));
    const auto before = p.dialogs.messages.size();
    // The toolbar item must give the same verification as the menu item, adding exactly one
    // message.
    p.window.item(QStringLiteral("Toolbar1:Verifier"))->trigger();
    QCOMPARE(p.dialogs.messages.size(), before + 1);
    QCOMPARE(p.lastMessage().text, answer);
    QCOMPARE(p.lastMessage().title, QStringLiteral("Vérifier"));
    QCOMPARE(static_cast<int>(p.lastMessage().icon), icon);
}

void ExerciseTest::theTeacherMakesAnExerciseFromTheCircuit()
{
    Program p;
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    p.window.newCircuit();
    QVERIFY(exercise_boards::halfAdder(p.active()));
    QAction *create = p.window.item(QStringLiteral("CreerExercice"));
    QVERIFY(create->isVisible());

    // The dialog offers a box per kind placed, the usual ones ticked.
    std::vector<Kind> offered;
    // The chooser is replaced so that no modal dialog blocks the test; it still builds the real
    // ExerciseDialog. If the defaults are not as expected (LED ticked, gate not ticked, no Vcc box
    // because no Vcc was placed), it returns nullopt and the file checks below fail.
    p.exercises()->askChoices = [&](const std::vector<Kind> &kinds) -> std::optional<gvl::ExerciseChoices> {
        offered = kinds;
        ExerciseDialog dialog(kinds, p.dialogs);
        if (!dialog.keepBox(Kind::Led)->isChecked() || dialog.keepBox(Kind::Gate)->isChecked() ||
            dialog.keepBox(Kind::Vcc) != nullptr)
            return std::nullopt;
        dialog.statementEdit()->setPlainText(QString::fromUtf8(kStatement));
        dialog.toolBox(ExerciseTool::GateEt)->setChecked(false);
        // Index 1 of the feedback box is read back from the saved file as Feedback::Count.
        dialog.feedbackBox()->setCurrentIndex(1);
        return dialog.choices();
    };
    p.dialogs.fileAnswers.push_back(p.path(QStringLiteral("exercice.gvl")));
    create->trigger();
    // The comparison is order-sensitive, so the dialog must offer the kinds in exactly this order.
    QVERIFY(offered == (std::vector<Kind>{Kind::Gate, Kind::Led, Kind::Wire, Kind::Ground}));
    QCOMPARE(p.lastMessage().text,
             QStringLiteral("L'exercice est enregistré :\n\n") + p.path(QStringLiteral("exercice.gvl")));
    const gvl::CircuitFileRead read = gvl::readCircuitFile(p.path(QStringLiteral("exercice.gvl")).toStdString());
    QVERIFY2(read.ok(), read.error.c_str());
    QVERIFY(read.data.exercise);
    QVERIFY(read.data.exercise->statement == std::string(kStatement));
    QVERIFY(read.data.exercise->feedback == Feedback::Count);
    QVERIFY(!read.data.exercise->allows(ExerciseTool::GateEt));
    QVERIFY(read.data.exercise->allows(ExerciseTool::GateOu));
    // The teacher's circuit is left as it was.
    QVERIFY(!p.active().exercise);
    QCOMPARE(p.active().kind(Kind::Gate).count, 2);

    // An empty statement keeps the dialog open with the reason.
    ExerciseDialog dialog({Kind::Led}, p.dialogs);
    dialog.statementEdit()->setPlainText(QStringLiteral("  "));
    dialog.accept();
    QCOMPARE(p.lastMessage().text, QStringLiteral("L'énoncé est vide."));
    QCOMPARE(dialog.result(), 0);

    // The exercise cannot replace the solution's own file.
    p.dialogs.fileAnswers.push_back(p.path(QStringLiteral("solution.gvl")));
    p.window.item(QStringLiteral("Enregistresous"))->trigger();
    p.dialogs.fileAnswers.push_back(p.path(QStringLiteral("solution.gvl")));
    create->trigger();
    // The test checks only the message's end, so any text before the reason is not checked.
    QVERIFY(p.lastMessage().text.endsWith(
        QStringLiteral("L'exercice ne peut pas remplacer le circuit de la solution : choisissez un autre nom.")));
}

void ExerciseTest::aNoneExerciseIsSavedWithItsKey()
{
    Program p;
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    p.window.newCircuit();
    QVERIFY(exercise_boards::halfAdder(p.active()));
    // In none mode the exercise holds no table, so the program writes a key file for correction
    // next to it, named with "-corrige" before the extension.
    p.exercises()->askChoices = [](const std::vector<Kind> &) -> std::optional<gvl::ExerciseChoices> {
        gvl::ExerciseChoices c;
        c.statement = kStatement;
        c.feedback = Feedback::None;
        return c;
    };
    const QString exercise = p.path(QStringLiteral("td.gvl")), key = p.path(QStringLiteral("td-corrige.gvl"));
    QAction *create = p.window.item(QStringLiteral("CreerExercice"));
    p.dialogs.fileAnswers.push_back(exercise);
    create->trigger();
    QCOMPARE(p.lastMessage().text,
             QStringLiteral("L'exercice est enregistré :\n\n") + exercise +
                 QStringLiteral("\n\nSon corrigé, pour la correction, est enregistré à côté :\n\n") + key);
    const gvl::CircuitFileRead given = gvl::readCircuitFile(exercise.toStdString());
    const gvl::CircuitFileRead teacher = gvl::readCircuitFile(key.toStdString());
    QVERIFY(given.ok() && teacher.ok());
    QVERIFY(given.data.exercise && teacher.data.exercise);
    // Only the teacher's key holds the table, and equal identities tie the two files together.
    QVERIFY(!given.data.exercise->hasTable());
    QVERIFY(teacher.data.exercise->hasTable());
    QCOMPARE(gvl::exerciseIdentity(*given.data.exercise), gvl::exerciseIdentity(*teacher.data.exercise));

    // Made again under the same name: the exercise replaced, but not the key the teacher keeps: nothing is written.
    const QByteArray keyBefore = [&] {
        QFile f(key);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    p.dialogs.fileAnswers.push_back(exercise);
    // The first question is answered Yes and the key question No, so two messages are shown and
    // the key must come out byte for byte unchanged.
    p.dialogs.messageAnswers = {Answer::Yes, Answer::No};
    const auto shown = p.dialogs.messages.size();
    create->trigger();
    QCOMPARE(p.dialogs.messages.size(), shown + 2);
    QCOMPARE(p.lastMessage().text, key + QStringLiteral(" existe déjà.\nVoulez-vous remplacer ce corrigé ?"));
    QFile after(key);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), keyBefore);

    // A choice of no tool at all keeps the dialog open with the reason.
    ExerciseDialog dialog({Kind::Led}, p.dialogs);
    dialog.statementEdit()->setPlainText(QString::fromUtf8(kStatement));
    // Unticks every tool from 0 up to kExerciseToolCount - 1, so the dialog sees an empty mask and
    // stays open with its result at 0.
    for (int t = 0; t < gvl::kExerciseToolCount; ++t)
        dialog.toolBox(static_cast<ExerciseTool>(t))->setChecked(false);
    dialog.accept();
    QCOMPARE(p.lastMessage().text, QString::fromUtf8(gvl::kNoToolAllowed));
    QCOMPARE(dialog.result(), 0);
}

void ExerciseTest::aPlainCircuitHasNoExerciseCommands()
{
    Program p;
    p.dialogs.inputAnswers.push_back(QStringLiteral("2"));
    p.window.newCircuit();
    // On a plain circuit both Verifier items, the Enonce item and the pane stay hidden.
    QVERIFY(!p.window.item(QStringLiteral("Verifier"))->isVisible());
    QVERIFY(!p.window.item(QStringLiteral("Toolbar1:Verifier"))->isVisible());
    QVERIFY(!p.window.item(QStringLiteral("Enonce"))->isVisible());
    QVERIFY(!p.exercises()->statementPane()->isVisible());
}

QTEST_MAIN(ExerciseTest)
#include "exercise_test.moc"
