#pragma once
// The rules of an exercise that grading holds a learner's file to, besides
// its table: the file was made from the exercise, every part on its board is
// one the exercise allows (or one it left there), and every part it left is
// still there as it was. They are checked against the teacher's record (the
// reference of the grading), never against the learner's copy of it, which
// the learner could have changed.

#include <string>
#include <vector>

#include "exercise/exercise.h"

namespace gvl {

// The problems of the grade, in these words.
inline constexpr const char *kOtherExerciseProblem = "fichier d'un autre exercice";
inline constexpr const char *kNotFromExerciseProblem = "fichier qui n'est pas fait à partir de l'exercice";
// "outil non permis : Porte ET", the tool as the program names it.
std::string toolNotAllowedProblem(ExerciseTool tool);
// "pièce imposée déplacée ou retirée : DEL (colonne 17, rangée 3)".
std::string lockedPartMissingProblem(const LockedPart &part);

// Every rule the learner's circuit breaks, as problems: the file's record
// first (none, or another exercise's), then each tool not allowed (once,
// in the order of the tools), then each locked part missing (in the
// record's order). Nothing when the work keeps them all.
std::vector<std::string> exerciseRuleBreaches(const Exercise &teacher, const Circuit &work);

}  // namespace gvl
