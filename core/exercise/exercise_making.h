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
    std::string error;                // why not, in French
    std::vector<std::string> checks;  // the messages of the solution's failing checks
    bool ok() const { return board != nullptr; }
};

// The kinds of parts placed on a board, in the order of Kind: what the
// teacher can choose to keep.
std::vector<Kind> kindsOnBoard(const Circuit &circuit);

// Refused when the statement, normalised, cannot be kept (statementRefusal) or the
// solution fails the checks run before a test; the solution is not changed
// (its table is computed on it, as the truth-table window does).
MadeExercise makeExercise(Circuit &solution, const ExerciseChoices &choices);

}  // namespace gvl
