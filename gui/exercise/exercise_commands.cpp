/*
 * Adds the exercise menu items, the "Vérifier" toolbar button and a hidden statement dock to the
 * main window, then reruns update whenever the active circuit changes, a file opens, a subwindow
 * activates or a window closes. update sets the visibility of those items from the core's command
 * states, refreshes the statement text and, when there is an active window, calls restrictTools,
 * which enables or disables the tool-box buttons, the "Outils" menu items and the picker buttons
 * according to the core's refusals. createExercise gets the teacher's choices through askChoices,
 * builds the exercise with the core, asks for a path that differs from the solution's, and writes
 * the key (for a `none` exercise) before the board. verify grades the active exercise with a fresh
 * engine and reports the core's messages.
 */
#include "exercise/exercise_commands.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <utility>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/picker_panel.h"
#include "editing/tool_codes.h"
#include "engine/engine.h"
#include "exercise/exercise.h"
#include "exercise/exercise_dialog.h"
#include "exercise/exercise_making.h"
#include "exercise/verification.h"
#include "files/circuit_file.h"
#include "files/file_commands.h"

namespace gvl::gui {

namespace {

const QString kCreateTitle = QStringLiteral("Créer un exercice");
const QString kVerifyTitle = QString::fromUtf8(gvl::kVerifyTitle);
const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");
const QString kPlainToolTip = QStringLiteral("plainToolTip");

// The tool-box buttons of one tool each (Toolbar2:<index>); the picker
// buttons are offered as the core says (pickerRefusal).
struct BoxTool {
    // The number after "Toolbar2:" and "Outil" in the item names that offerTool builds for this
    // row.
    int index;
    // Passed to gvl::toolRefusal together with gateType, which is 0 for the rows that are not
    // gates.
    int toolCode;
    int gateType;
};

// Indexes that appear neither here nor in kBoxPickers are never offered or refused by
// restrictTools, so those buttons keep whatever state they already have.
const BoxTool kBoxTools[] = {
    {1, kToolGate, kGateEt},
    {2, kToolGate, kGateEtNon},
    {3, kToolGate, kGateOu},
    {4, kToolGate, kGateOuNon},
    {5, kToolGate, kGateOuExclusif},
    {6, kToolGate, kGateOuNonExclusif},
    {7, kToolGate, kGateOui},
    {8, kToolGate, kGateNon},
    {12, kToolLed, 0},
    {13, kToolDisplay, 0},
    {15, kToolWireStart, 0},
};
// These two buttons are judged for a whole picker by pickerRefusal; the buttons inside the picker
// panels are judged one by one in restrictTools.
const std::pair<int, gvl::ToolPicker> kBoxPickers[] = {{10, gvl::ToolPicker::Chips}, {16, gvl::ToolPicker::Links}};

// Offers or refuses a button, keeping its own tooltip for when it is offered
// again; a refused one keeps its name and says why under it. The reason stays
// with the button for the key that chooses its tool anyway.
template <class Item>
void offer(Item *item, const std::string &refusal)
{
    // Only the first call stores the tooltip, taken before any refusal, so refusedToolTip always
    // builds on the original text. Without this check, a second refusal would stack its reason
    // under the first.
    if (!item->property("plainToolTip").isValid())
        item->setProperty("plainToolTip", item->toolTip());
    // An empty refusal enables the button, and any text disables it.
    item->setEnabled(refusal.empty());
    // The property is written even when empty, which clears a reason left by an earlier exercise.
    item->setProperty(kRefusalProperty, QString::fromStdString(refusal));
    item->setToolTip(QString::fromStdString(
        gvl::refusedToolTip(item->property("plainToolTip").toString().toStdString(), refusal)));
}

}  // namespace

ExerciseCommands::ExerciseCommands(MainWindow &window, FileCommands &files) : QObject(&window), window_(window)
{
    // Runs the dialog modally. Only Accepted yields choices, and by then they have passed
    // ExerciseDialog::accept's checks.
    askChoices = [this](const std::vector<gvl::Kind> &kinds) -> std::optional<gvl::ExerciseChoices> {
        ExerciseDialog dialog(kinds, window_.dialogs(), &window_);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choices();
    };

    // "Fichier ▸ Créer un exercice...", after "Enregistrer sous...".
    QMenu *file = window.item(QStringLiteral("mnuFile"))->menu();
    create_ = new QAction(QStringLiteral("Créer un exercice..."), this);
    create_->setObjectName(QStringLiteral("CreerExercice"));
    // insertAction places the new item just before mnuFileBar2.
    file->insertAction(window.item(QStringLiteral("mnuFileBar2")), create_);
    window.registerItem(create_->objectName(), create_);
    create_->setVisible(false);
    connect(create_, &QAction::triggered, this, &ExerciseCommands::createExercise);

    // "Affichage ▸ Énoncé".
    QMenu *view = window.item(QStringLiteral("mnuView"))->menu();
    statement_ = new QAction(QStringLiteral("Énoncé"), this);
    statement_->setObjectName(QStringLiteral("Enonce"));
    // Placed just before mnuaffichbar2 in the "Affichage" menu.
    view->insertAction(window.item(QStringLiteral("mnuaffichbar2")), statement_);
    window.registerItem(statement_->objectName(), statement_);
    connect(statement_, &QAction::triggered, this, &ExerciseCommands::showStatement);

    // "Test ▸ Vérifier" and its toolbar button, after "Fin".
    QMenu *test = window.item(QStringLiteral("Exécution"))->menu();
    verify_ = new QAction(QStringLiteral("Vérifier"), this);
    verify_->setObjectName(QStringLiteral("Verifier"));
    // Appended at the end of the Test menu.
    test->addAction(verify_);
    window.registerItem(verify_->objectName(), verify_);
    connect(verify_, &QAction::triggered, this, &ExerciseCommands::verify);
    verifyButton_ =
        new QAction(window.style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Vérifier"), this);
    verifyButton_->setObjectName(QStringLiteral("Toolbar1:Verifier"));
    verifyButton_->setToolTip(QStringLiteral("Vérifier l'exercice"));
    // The button goes just before Toolbar1:9 on the main toolbar.
    window.mainToolbar()->insertAction(window.item(QStringLiteral("Toolbar1:9")), verifyButton_);
    window.registerItem(verifyButton_->objectName(), verifyButton_);
    // Unlike the menu item, the toolbar button cancels the current tool before verifying.
    connect(verifyButton_, &QAction::triggered, this, [this] {
        window_.cancelCurrentTool();
        verify();
    });

    // The statement pane, beside the board.
    pane_ = new QDockWidget(QStringLiteral("Énoncé"), &window);
    pane_->setObjectName(QStringLiteral("EnoncePanneau"));
    // With only the Closable feature, the pane can be closed but cannot float or move away from
    // the left area.
    pane_->setFeatures(QDockWidget::DockWidgetClosable);
    text_ = new QTextBrowser(pane_);
    text_->setObjectName(QStringLiteral("EnonceTexte"));
    text_->setMinimumWidth(180);
    pane_->setWidget(text_);
    window.addDockWidget(Qt::LeftDockWidgetArea, pane_);
    // Stays hidden until showStatement shows it.
    pane_->setVisible(false);

    connect(&window, &MainWindow::circuitActivated, this, [this] { update(); });
    // A file just opened shows its statement pane at once when its circuit is an exercise.
    connect(&files, &FileCommands::circuitOpened, this, [this] {
        update();
        CircuitWindow *w = window_.activeCircuitWindow();
        if (w && w->circuit().exercise)
            showStatement();
    });
    // After a window closed, the one now active (or none) decides.
    connect(&window, &MainWindow::circuitClosing, this, [this] { QTimer::singleShot(0, this, [this] { update(); }); });
    connect(window.mdiArea(), &QMdiArea::subWindowActivated, this, [this] { update(); });
    update();
}

void ExerciseCommands::update()
{
    // With no child windows, w is null: no exercise, the pane hides and no tools are restricted.
    CircuitWindow *w = window_.childWindowCount() > 0 ? window_.activeCircuitWindow() : nullptr;
    const gvl::Exercise *exercise = w ? w->circuit().exercise.get() : nullptr;
    const gvl::CommandContext context = window_.commandContext();
    // Visibility follows the core's commandState for the current context rather than the mere
    // presence of `exercise`.
    const bool verify = gvl::commandState(gvl::Command::Verify, context).visible;
    statement_->setVisible(gvl::commandState(gvl::Command::Statement, context).visible);
    verify_->setVisible(verify);
    verifyButton_->setVisible(verify);
    // For an exercise, only the text is refreshed and the pane's visibility is left as the user
    // set it. Without an exercise, the pane is hidden.
    if (exercise)
        text_->setPlainText(QString::fromStdString(exercise->statement));
    else
        pane_->setVisible(false);
    // Tools are judged again for any active window, exercise or not, so buttons refused for an
    // earlier exercise are offered again once the core stops refusing them.
    if (w)
        restrictTools(w);
}

void ExerciseCommands::restrictTools(CircuitWindow *window)
{
    const gvl::Circuit &circuit = window->circuit();
    // The tool-box button and its item of the menu "Outils" alike.
    auto offerTool = [this](int index, const std::string &refusal) {
        // Each index names two items, the tool-box button and the "Outils" menu item; a name that
        // is not registered is skipped.
        for (const QString &name : {QStringLiteral("Toolbar2:%1").arg(index), QStringLiteral("Outil%1").arg(index)})
            if (QAction *a = window_.item(name))
                offer(a, refusal);
    };
    for (const BoxTool &row : kBoxTools)
        offerTool(row.index, gvl::toolRefusal(circuit, row.toolCode, row.gateType));
    for (const auto &[index, picker] : kBoxPickers)
        offerTool(index, gvl::pickerRefusal(circuit, picker));
    // Picker-panel buttons are judged by their own "toolCode" property, with gate type 0.
    for (PickerPanel *picker : {window->menuchips(), window->menuliaison()})
        for (QToolButton *b : picker->findChildren<QToolButton *>())
            offer(b, gvl::toolRefusal(circuit, b->property("toolCode").toInt(), 0));
}

void ExerciseCommands::showStatement()
{
    CircuitWindow *w = window_.activeCircuitWindow();
    if (!w || !w->circuit().exercise)
        return;
    text_->setPlainText(QString::fromStdString(w->circuit().exercise->statement));
    pane_->setVisible(true);
    // raise brings the pane to the front when it shares a tab group with other docks.
    pane_->raise();
}

// ---------------------------------------------------------------- the teacher

QString ExerciseCommands::askExercisePath(const QString &solutionPath)
{
    const QFileInfo solution(solutionPath);
    // For example, a solution saved as "and.gvl" suggests "and-exercice.gvl", and a circuit never
    // saved suggests "exercice.gvl".
    const QString suggested = (solutionPath.isEmpty() ? QStringLiteral("exercice")
                                                      : solution.completeBaseName() + QStringLiteral("-exercice")) +
                              QStringLiteral(".gvl");
    // Loops until a path is accepted or the save dialog is cancelled; cancelling returns the empty
    // path.
    for (;;) {
        const QString path = window_.dialogs().saveFileName(kCreateTitle, kCircuitFileFilter,
                                                            QString::fromLatin1(gvl::kCircuitFileExtension), suggested);
        if (path.isEmpty())
            return path;
        const QFileInfo chosen(path);
        // Comparing absolute paths catches a chosen file that does not exist yet. The canonical
        // comparison runs only when the chosen file exists, because canonicalFilePath is empty for
        // a missing file, and two empty paths would otherwise match.
        const bool same = !solutionPath.isEmpty() &&
                          (chosen.absoluteFilePath() == solution.absoluteFilePath() ||
                           (chosen.exists() && chosen.canonicalFilePath() == solution.canonicalFilePath()));
        if (same) {
            window_.dialogs().message(
                path + QStringLiteral("\n\nL'exercice ne peut pas remplacer le circuit de la solution : choisissez "
                                      "un autre nom."),
                kCreateTitle, MessageButtons::Ok, MessageIcon::Warning);
            // Reopens the save dialog.
            continue;
        }
        // A new file is taken without asking. An existing one needs "Yes", and "No" reopens the
        // dialog.
        if (!QFileInfo::exists(path))
            return path;
        if (window_.dialogs().message(path + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?"), kCreateTitle,
                                      MessageButtons::YesNo, MessageIcon::Warning) == Answer::Yes)
            return path;
    }
}

void ExerciseCommands::createExercise()
{
    CircuitWindow *w = window_.activeCircuitWindow();
    if (!w)
        return;
    // Any tool in progress is cancelled before the modal dialog opens.
    window_.cancelCurrentTool();
    gvl::Circuit &solution = w->circuit();
    // The dialog offers only the kinds present on the solution board.
    const std::optional<gvl::ExerciseChoices> choices = askChoices(gvl::kindsOnBoard(solution));
    if (!choices)
        return;
    gvl::MadeExercise made;
    {
        // The wait cursor is scoped so that it is gone before any message appears.
        const WaitCursor hourglass;
        made = gvl::makeExercise(solution, *choices);
    }
    // Each check message is shown as an error, then the overall error; nothing is written.
    if (!made.ok()) {
        for (const std::string &text : made.checks)
            window_.dialogs().message(QString::fromStdString(text), kErrorTitle, MessageButtons::Ok,
                                      MessageIcon::Error);
        window_.dialogs().message(QString::fromStdString(made.error), kCreateTitle, MessageButtons::Ok,
                                  MessageIcon::Warning);
        return;
    }
    // An unsaved solution gives an empty path, which turns off the same-file checks.
    const QString solutionPath = solution.hasFileName ? QString::fromStdString(solution.circuitPath) : QString();
    const QString path = askExercisePath(solutionPath);
    if (path.isEmpty())
        return;
    // A `none` exercise keeps its target out of the learner's file: its key,
    // saved beside it, is what grades it.
    const bool withKey = choices->feedback == gvl::Feedback::None;
    // keyPathBeside works on the path in local 8-bit encoding, and the result is decoded back, so
    // non-ASCII names survive the round trip.
    const QString keyPath =
        withKey ? QFile::decodeName(gvl::keyPathBeside(QFile::encodeName(path).toStdString()).c_str()) : QString();
    // A refused key path drops the whole save; no file has been written yet.
    if (withKey && !keyPathAccepted(keyPath, solutionPath))
        return;
    // The key is written first. If it fails, the loop returns before writing the board, so a
    // `none` exercise is never saved without its key.
    std::vector<std::pair<QString, const gvl::Circuit *>> files;
    if (withKey)
        files.emplace_back(keyPath, made.key.get());
    files.emplace_back(path, made.board.get());
    for (const auto &[file, board] : files) {
        FileStatus written;
        {
            const WaitCursor hourglass;
            written = gvl::writeCircuitFile(*board, QFile::encodeName(file).toStdString());
        }
        if (!written.ok()) {
            window_.dialogs().message(file + QStringLiteral("\n\n") + QString::fromStdString(written.error),
                                      kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
            return;
        }
    }
    // The key path goes into the message only when a key was written.
    const QString text = QString::fromStdString(gvl::exerciseSavedMessage(
        path.toStdString(), withKey ? keyPath.toStdString() : std::string()));
    window_.dialogs().message(text, kCreateTitle, MessageButtons::Ok, MessageIcon::Information);
}

bool ExerciseCommands::keyPathAccepted(const QString &keyPath, const QString &solutionPath)
{
    const QFileInfo key(keyPath);
    const QFileInfo solution(solutionPath);
    // The same two-step same-file test as askExercisePath, applied to the key path.
    const bool same =
        !solutionPath.isEmpty() && (key.absoluteFilePath() == solution.absoluteFilePath() ||
                                    (key.exists() && key.canonicalFilePath() == solution.canonicalFilePath()));
    if (same) {
        window_.dialogs().message(
            keyPath + QStringLiteral("\n\n") + QString::fromUtf8(gvl::kKeyIsTheSolution),
            kCreateTitle, MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    // A missing key file is accepted directly; an existing one needs "Yes".
    return !key.exists() ||
           window_.dialogs().message(keyPath + QString::fromUtf8(gvl::kReplaceKeyQuestion),
                                     kCreateTitle, MessageButtons::YesNo, MessageIcon::Warning) == Answer::Yes;
}

// ---------------------------------------------------------------- the learner

void ExerciseCommands::verify()
{
    CircuitWindow *w = window_.activeCircuitWindow();
    if (!w || !w->circuit().exercise)
        return;
    gvl::VerifyAnswer answer;
    {
        const WaitCursor hourglass;
        // The check gets its own Engine, which lives only while the hourglass shows. The flag
        // tells the core whether a test is running.
        auto engine = std::make_unique<gvl::Engine>();
        answer = gvl::verifyExercise(w->circuit(), *engine, window_.testRunning());
    }
    // The checks speak as before a test.
    for (const std::string &text : answer.checkMessages)
        window_.dialogs().message(QString::fromStdString(text), kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
    // An empty message shows nothing after the check messages. Otherwise, the result decides
    // between an information icon and a warning.
    if (!answer.message.empty())
        window_.dialogs().message(QString::fromStdString(answer.message), kVerifyTitle, MessageButtons::Ok,
                                  answer.good ? MessageIcon::Information : MessageIcon::Warning);
}

}  // namespace gvl::gui
