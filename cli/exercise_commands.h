#pragma once
// The exercise commands of gravelune-cli, apart from the others' parsing:
//
//   gravelune-cli exercise SOLUTION.gvl OUT.gvl --statement TEXT [--keep KINDS]
//                 [--allow TOOLS] [--feedback rows|count|none] [--key KEY.gvl]
//   gravelune-cli grade REFERENCE.gvl FILE.gvl... --csv NOTES.csv
//
// `exercise` makes an exercise of a teacher's solution (exercise/exercise_making.h)
// and, with --key (required with `none`), the teacher's key that grades it;
// `--csv` adds a grade book to `grade` (exercise/grade_book.h).

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace gvl {

// Runs `exercise`; returns the exit code.
int runExerciseCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Writes the grade book of `grade` (its CSV text) as a CSV file for a
// spreadsheet, with the careful save; "" when written, else the reason. The
// command has made sure before grading that it is none of the files graded.
std::string writeGradeBook(const std::string &bookPath, const std::string &csv);

}  // namespace gvl
