#pragma once
// Grading a class: each learner's file is opened as the program opens it,
// checked, and its table held against the reference's: the target table of
// an exercise, or the table of a plain circuit (the teacher's solution).
// One grade per file, as a line of `gravelune-cli grade` and as a line of
// the grade book (CSV).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "truthtable/truth_table.h"

namespace gvl {

struct GradeReference {
    std::optional<TruthTable> table;        // what every file is held against
    std::optional<std::uint64_t> exercise;  // the exercise's identity when the reference is one
    bool opened = false;                    // the file was read and rebuilt
    std::vector<std::string> problems;      // why there is no table
};

// The reference of a grading: an exercise gives its target table, a plain
// circuit the table its truth-table window opens on (after its checks).
GradeReference gradeReferenceOf(const std::string &path);

struct FileGrade {
    std::string path;
    std::string title;  // the circuit's title, "" when none or unread
    bool opened = false;
    bool conforming = false;
    int rowsRight = 0;
    int rowCount = 0;                        // the reference's rows
    std::vector<std::string> differingRows;  // input digits of each row that differs
    std::vector<std::string> problems;       // checks failing, outputs missing, another exercise ...
    std::string pairingNote;                 // not a problem: which outputs were paired by number, "" when none
};

inline constexpr const char *kOtherExerciseProblem = "fichier d'un autre exercice";

FileGrade gradeFile(const GradeReference &reference, const std::string &path);

// The line `grade` prints: file, "conforme" or "non conforme", the rows that
// differ (or -), the problems (or -), tab-separated, with a line feed.
std::string gradeLine(const FileGrade &grade);

// The mark out of 20 of rows right out of a total, one decimal, a decimal
// comma: 6 of 8 is "15,0"; 0 rows of 0 is "0,0".
std::string markOutOf20(int rowsRight, int rowCount);

// The grade book as CSV (UTF-8, a header line, fields quoted as needed): per
// file its name, the circuit's title, "conforme" or "non conforme", the rows
// right, the rows in all, the mark out of 20 and the problems joined by " | ".
std::string gradeBookCsv(const std::vector<FileGrade> &grades);

// A problem as one field: line breaks become blanks, and no blank is left
// at either end or doubled.
std::string oneLine(const std::string &text);

}  // namespace gvl
