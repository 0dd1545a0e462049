#pragma once
// The dialog of "Créer un exercice...": the statement, a check box per kind
// of part placed on the teacher's board ("Laisser sur la planche"), a check
// box per tool ("Outils permis") and the verification mode.

#include <QDialog>

#include <optional>
#include <vector>

#include "exercise/exercise_making.h"

class QCheckBox;
class QComboBox;
class QPlainTextEdit;

namespace gvl::gui {

class Dialogs;

class ExerciseDialog : public QDialog {
    Q_OBJECT
public:
    // `kinds`: the kinds of parts placed, one check box each.
    ExerciseDialog(const std::vector<gvl::Kind> &kinds, Dialogs &dialogs, QWidget *parent = nullptr);

    gvl::ExerciseChoices choices() const;

    // The statement typed, its line breaks as line feeds.
    QPlainTextEdit *statementEdit() const { return statement_; }
    QCheckBox *keepBox(gvl::Kind kind) const;
    QCheckBox *toolBox(gvl::ExerciseTool tool) const;
    QComboBox *feedbackBox() const { return feedback_; }

    void accept() override;

private:
    Dialogs &dialogs_;
    QPlainTextEdit *statement_ = nullptr;
    std::vector<std::pair<gvl::Kind, QCheckBox *>> keep_;
    std::vector<QCheckBox *> tools_;
    QComboBox *feedback_ = nullptr;
};

}  // namespace gvl::gui
