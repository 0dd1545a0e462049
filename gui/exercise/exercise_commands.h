#pragma once
// Exercises in the desktop program. For the teacher, "Fichier ▸ Créer un
// exercice..." makes one of the active circuit. For the learner, an exercise
// opened shows its statement in a pane beside the board (menu item
// "Énoncé" shows it again), its tool box offers only the tools allowed,
// "Test ▸ Vérifier" (and the toolbar button "Vérifier") holds the circuit
// against the target. What is allowed, locked and said is the core's
// (core/exercise); this class shows it.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

#include "exercise/exercise_making.h"

class QAction;
class QDockWidget;
class QTextBrowser;

namespace gvl::gui {

class CircuitWindow;
class FileCommands;
class MainWindow;

// The property of a tool-box button (and of its item of the menu "Outils")
// that holds why the exercise refuses its tool, empty when it does not.
inline constexpr char kRefusalProperty[] = "refusal";

class ExerciseCommands : public QObject {
    Q_OBJECT
public:
    ExerciseCommands(MainWindow &window, FileCommands &files);

    // Asks the teacher's choices for the kinds placed; nothing when cancelled.
    // The exercise dialog by default; tests give their own answers.
    std::function<std::optional<gvl::ExerciseChoices>(const std::vector<gvl::Kind> &kinds)> askChoices;

    // "Créer un exercice...".
    void createExercise();
    // "Vérifier".
    void verify();
    // "Énoncé": the statement pane of the active exercise, shown.
    void showStatement();

    QDockWidget *statementPane() const { return pane_; }

private:
    // The menu items, the toolbar button, the statement pane and the tool box
    // as the active circuit needs them.
    void update();
    // The tool box and the pickers of the active window: the tools the
    // exercise does not allow disabled, the reason as their tooltip.
    void restrictTools(CircuitWindow *window);
    // The path of the new exercise; `solutionPath` ("" for a circuit never saved) is refused.
    QString askExercisePath(const QString &solutionPath);
    // Whether the key of a `none` exercise may be saved at `keyPath`: not over
    // the solution, and over another file only when the teacher says so.
    bool keyPathAccepted(const QString &keyPath, const QString &solutionPath);

    MainWindow &window_;
    QAction *create_ = nullptr;
    QAction *statement_ = nullptr;
    QAction *verify_ = nullptr;
    QAction *verifyButton_ = nullptr;
    QDockWidget *pane_ = nullptr;
    QTextBrowser *text_ = nullptr;
};

}  // namespace gvl::gui
