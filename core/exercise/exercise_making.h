#pragma once
// Making an exercise from the teacher's finished circuit: its table becomes
// the target, the parts of the kinds the teacher keeps stay on a board of the
// same inputs, names and title, and they are locked there. The rest of the
// solution is not kept anywhere.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "exercise/exercise.h"

namespace gvl {

// What the teacher chooses.
struct ExerciseChoices {
    std::string statement;  // as typed or pasted: normalizedStatement is applied
    std::uint32_t keptKinds = kDefaultKeptKinds;  // bit per Kind
    std::uint32_t allowedTools = kAllExerciseTools;
    Feedback feedback = Feedback::Rows;
};

struct MadeExercise {
    std::unique_ptr<Circuit> board;   // the learner's board, its exercise set; null when refused
    // The teacher's key: the same board with the whole record, the reference
    // of the grading. A `none` exercise keeps its target out of the learner's
    // board (a seal instead of the levels), so only the key can grade it; for
    // the other modes the key and the learner's board hold the same.
    std::unique_ptr<Circuit> key;
    std::string error;                // why not, in French
    std::vector<std::string> checks;  // the messages of the solution's failing checks
    bool ok() const { return board != nullptr; }
};

// The kinds of parts placed on a board, in the order of Kind: what the
// teacher can choose to keep.
std::vector<Kind> kindsOnBoard(const Circuit &circuit);

// Why the choices cannot make an exercise: the statement, normalised, cannot
// be kept (statementRefusal), or no tool is allowed; "" when they can.
std::string choicesRefusal(const ExerciseChoices &choices);
inline constexpr const char *kNoToolAllowed =
    "L'exercice ne permet aucun outil : l'élève ne pourrait rien placer sur la planche.";

// Refused when the choices are (choicesRefusal) or the solution fails the
// checks run before a test; the solution is not changed (its table is
// computed on it, as the truth-table window does). A `none` exercise gets a
// seal under a salt drawn here.
MadeExercise makeExercise(Circuit &solution, const ExerciseChoices &choices);

// Where "Créer un exercice..." saves the key of a `none` exercise: beside the
// exercise, "-corrige" added to its name ("td3.gvl" gives "td3-corrige.gvl").
std::string keyPathBeside(const std::string &exercisePath);

// What "Créer un exercice..." tells the teacher once the exercise is saved
// (and its key, when it has one: keyPath not empty).
std::string exerciseSavedMessage(const std::string &path, const std::string &keyPath);
// Its refusal of a key named as the solution, and its question before
// replacing a key that exists.
inline constexpr const char *kKeyIsTheSolution =
    "Le corrigé de l'exercice porterait le nom du circuit de la solution : choisissez un autre nom pour "
    "l'exercice.";
inline constexpr const char *kReplaceKeyQuestion = " existe déjà.\nVoulez-vous remplacer ce corrigé ?";

}  // namespace gvl
