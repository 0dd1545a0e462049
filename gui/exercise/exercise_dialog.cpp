/*
 * Builds the form: a statement editor, a two-column grid of check boxes for the kinds on the
 * board, a three-column grid of tool check boxes all checked at first, and a feedback combo
 * listing the modes in enum order. choices() reads the widgets back into bit masks and a Feedback
 * value. accept() keeps the dialog open while the core's choicesRefusal has text.
 */
#include "exercise/exercise_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accessible_names.h"
#include "app/dialogs.h"

namespace gvl::gui {

ExerciseDialog::ExerciseDialog(const std::vector<gvl::Kind> &kinds, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("frmExercice"));
    setWindowTitle(QStringLiteral("Créer un exercice"));
    auto *layout = new QVBoxLayout(this);

    auto *statementLabel = new QLabel(QStringLiteral("Énoncé (ce que l'élève doit construire) :"), this);
    layout->addWidget(statementLabel);
    statement_ = new QPlainTextEdit(this);
    statementLabel->setBuddy(statement_);
    statement_->setObjectName(QStringLiteral("EnonceExercice"));
    // Tab moves the focus out of the statement instead of typing a tab into it.
    statement_->setTabChangesFocus(true);
    statement_->setMinimumHeight(100);
    layout->addWidget(statement_);

    auto *keep = new QGroupBox(QStringLiteral("Laisser sur la planche"), this);
    keep->setObjectName(QStringLiteral("Laisser"));
    auto *keepLayout = new QGridLayout(keep);
    keepLayout->addWidget(new QLabel(QStringLiteral("Les entrées restent toujours. Les éléments laissés ne peuvent "
                                                    "pas être effacés par l'élève."),
                                     keep),
                          0, 0, 1, 2);
    int n = 0;
    for (gvl::Kind kind : kinds) {
        auto *box = new QCheckBox(QString::fromUtf8(gvl::kindLabel(kind)), keep);
        box->setObjectName(QStringLiteral("Laisser:%1").arg(QString::fromUtf8(gvl::kindKey(kind))));
        // The default comes from bit `kind` of kDefaultKeptKinds; for example, kind 2 starts
        // checked when the mask has the value 4 set.
        box->setChecked((gvl::kDefaultKeptKinds >> static_cast<int>(kind)) & 1u);
        // Row 0 holds the note across both columns, and the kinds fill two per row from row 1; the
        // fifth kind (n = 4) lands at row 3, column 0.
        keepLayout->addWidget(box, 1 + n / 2, n % 2);
        keep_.emplace_back(kind, box);
        ++n;
    }
    layout->addWidget(keep);

    auto *tools = new QGroupBox(QStringLiteral("Outils permis"), this);
    tools->setObjectName(QStringLiteral("Outils"));
    auto *toolLayout = new QGridLayout(tools);
    // Box t is pushed at position t, so tools_ is indexed by the ExerciseTool value, as toolBox
    // and choices expect.
    for (int t = 0; t < gvl::kExerciseToolCount; ++t) {
        const gvl::ExerciseToolFacts &facts = gvl::exerciseToolFacts(static_cast<gvl::ExerciseTool>(t));
        auto *box = new QCheckBox(QString::fromUtf8(facts.label), tools);
        box->setObjectName(QStringLiteral("Permis:%1").arg(QString::fromUtf8(facts.key)));
        box->setChecked(true);
        // Three per row; for example, tool 4 goes at row 1, column 1.
        toolLayout->addWidget(box, t / 3, t % 3);
        tools_.push_back(box);
    }
    layout->addWidget(tools);

    auto *mode = new QHBoxLayout;
    auto *feedbackLabel = new QLabel(QStringLiteral("« Vérifier » montre :"), this);
    mode->addWidget(feedbackLabel);
    feedback_ = new QComboBox(this);
    feedbackLabel->setBuddy(feedback_);
    feedback_->setObjectName(QStringLiteral("Verification"));
    // Item f is Feedback f, so choices can cast currentIndex straight back.
    for (int f = 0; f < gvl::kFeedbackCount; ++f)
        feedback_->addItem(QString::fromUtf8(gvl::feedbackLabel(static_cast<gvl::Feedback>(f))));
    mode->addWidget(feedback_, 1);
    layout->addLayout(mode);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Enregistrer l'exercice..."));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    describeForScreenReaders(this, windowTitle(),
                             QStringLiteral("L'énoncé de l'exercice, ce qui reste sur la planche, les outils permis "
                                            "et ce que « Vérifier » montre à l'élève."));
}

QCheckBox *ExerciseDialog::keepBox(gvl::Kind kind) const
{
    for (const auto &[k, box] : keep_)
        if (k == kind)
            return box;
    // Null for a kind that was not offered.
    return nullptr;
}

// Relies on tools_ holding box t at position t.
QCheckBox *ExerciseDialog::toolBox(gvl::ExerciseTool tool) const { return tools_[static_cast<std::size_t>(tool)]; }

gvl::ExerciseChoices ExerciseDialog::choices() const
{
    gvl::ExerciseChoices c;
    // The statement is stored as the core normalizes it.
    c.statement = gvl::normalizedStatement(statement_->toPlainText().toStdString());
    c.keptKinds = 0;
    for (const auto &[kind, box] : keep_)
        if (box->isChecked())
            c.keptKinds |= 1u << static_cast<int>(kind);
    c.allowedTools = 0;
    for (std::size_t t = 0; t < tools_.size(); ++t)
        if (tools_[t]->isChecked())
            c.allowedTools |= 1u << t;
    c.feedback = static_cast<gvl::Feedback>(feedback_->currentIndex());
    return c;
}

void ExerciseDialog::accept()
{
    // A statement that cannot be kept, or no tool allowed, leaves the dialog open, with the reason.
    const gvl::ExerciseChoices c = choices();
    const std::string why = gvl::choicesRefusal(c);
    if (!why.empty()) {
        dialogs_.message(QString::fromStdString(why), windowTitle(), MessageButtons::Ok, MessageIcon::Warning);
        // Focus moves to the statement only when the statement is the cause, not when the refusal
        // is about the tools.
        if (!gvl::statementRefusal(c.statement).empty())
            statement_->setFocus();
        return;
    }
    // Only choices with no refusal close the dialog as Accepted.
    QDialog::accept();
}

}  // namespace gvl::gui
