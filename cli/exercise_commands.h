#pragma once
// The exercise commands of gravelune-cli, apart from the others' parsing:
//
//   gravelune-cli exercise SOLUTION.gvl OUT.gvl --statement TEXT [--keep KINDS]
//                 [--allow TOOLS] [--feedback rows|count|none]
//   gravelune-cli grade REFERENCE.gvl FILE.gvl... --csv NOTES.csv
//
// `exercise` makes an exercise of a teacher's solution (exercise/exercise_making.h);
// `--csv` adds a grade book to `grade` (exercise/grade_book.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gvl {

// The command word of a command line: its first argument that is neither an
// option nor the value of one; "" when there is none.
std::string commandWord(const std::vector<std::string> &args);

// Runs `exercise`; returns the exit code.
int runExerciseCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Takes `--csv FILE` (or `--csv=FILE`) out of a `grade` command line. Sets
// `error` for a --csv without its file or given twice.
std::optional<std::string> takeGradeBookPath(std::vector<std::string> &args, std::string &error);

// Writes the grade book of `grade` with the careful save; "" when written,
// else the reason. Refused when the book would replace one of the files graded.
std::string writeGradeBook(const std::string &bookPath, const std::vector<std::string> &graded, const std::string &csv);

}  // namespace gvl
