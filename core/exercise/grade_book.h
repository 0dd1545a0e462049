#pragma once
// Grading a class: each learner's file is opened as the program opens it,
// checked, and its table held against the reference's: the target table of
// an exercise, or the table of a plain circuit (the teacher's solution).
// One grade per file, as a line of `gravelune-cli grade` and as a line of
// the grade book (CSV).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "files/csv_field.h"
#include "exercise/exercise_rules.h"
#include "truthtable/truth_table.h"

namespace gvl {

struct GradeReference {
    std::optional<TruthTable> table;           // what every file is held against
    std::shared_ptr<const Exercise> exercise;  // the teacher's record when the reference is an exercise
    bool opened = false;                    // the file was read and rebuilt
    std::vector<std::string> problems;      // why there is no table
};

// The reference of a grading: an exercise gives its target table, a plain
// circuit the table its truth-table window opens on (after its checks). A
// learner's copy of an exercise that keeps its target out of it (`none`)
// has no table: its key is the reference.
GradeReference gradeReferenceOf(const std::string &path);
inline constexpr const char *kNeedsKeyProblem =
    "cet exercice ne garde pas sa table cible : il se corrige avec son corrigé (le fichier écrit par "
    "exercise --key).";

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

// The file's table against the reference's; against an exercise, the
// exercise's rules too (exercise/exercise_rules.h).
FileGrade gradeFile(const GradeReference &reference, const std::string &path);

// The line `grade` prints: file, "conforme" or "non conforme", the rows that
// differ (or -), the problems (or -), tab-separated, with a line feed. The
// file's name and the problems are written with their control characters
// escaped (files/escaped_text.h), so that the line stays one line of four
// fields whatever a name holds.
std::string gradeLine(const FileGrade &grade);

// The mark out of 20 of rows right out of a total, one decimal, a decimal
// comma: 6 of 8 is "15,0"; 0 rows of 0 is "0,0".
std::string markOutOf20(int rowsRight, int rowCount);

// The grade book as CSV (UTF-8, a header line, fields of files/csv_field.h):
// per file its name, the circuit's title, "conforme" or "non conforme", the
// rows right, the rows in all, the mark out of 20 and the problems joined by
// " | ". Semicolons by default, as French spreadsheets read them (the mark
// "15,0" then needs no quotes); the file saved goes through csvFile.
std::string gradeBookCsv(const std::vector<FileGrade> &grades, char separator = kCsvSemicolon);

// A problem as one field: line breaks become blanks, and no blank is left
// at either end or doubled.
std::string oneLine(const std::string &text);

}  // namespace gvl
