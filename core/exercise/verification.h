#pragma once
// "Vérifier": the learner's circuit goes through the checks run before a
// test, then its table is held against the exercise's target, each target
// column matched with the output of the same name, else of the same number,
// as `gravelune-cli grade` does (truthtable/table_grading.h). What the learner
// is told depends on the exercise's feedback mode.

#include <string>
#include <vector>

#include "exercise/exercise.h"
#include "truthtable/table_grading.h"

namespace gvl {

class Engine;
struct TruthTable;

// The target as a truth table (headers and columns as a window's table).
TruthTable truthTableOf(const TargetTable &target);
// A table as a target.
TargetTable targetOf(const TruthTable &table);

// One wrong row: the input digits (input n first, as a table shows them),
// then the levels of the target's columns expected and obtained, in the
// table's order (column m first); an output with no match reads "-".
struct WrongRow {
    std::string inputs;
    std::string expected;
    std::string obtained;
};

struct Verification {
    std::vector<std::string> checkMessages;  // the checks that fail; nothing compared then
    // Against a target's levels: the rows that differ (compareTables). Against
    // a seal (a learner's copy of a `none` exercise): the inputs and the
    // pairing only, no row; whether the table gives the target is sealMatches.
    TableComparison comparison;
    bool sealed = false;
    bool sealMatches = false;
    int rowCount = 0;                        // the target's rows
    std::vector<WrongRow> wrongRows;         // in row order
    std::vector<std::string> inputHeaders;   // of the target: inputs n .. 1
    std::vector<std::string> columnHeaders;  // of the target: columns m .. 1

    bool checksFailed() const { return !checkMessages.empty(); }
    // Every row right: checks passed, same inputs, every column matched, no row differs.
    bool conforming() const { return !checksFailed() && (sealed ? sealMatches : comparison.matches()); }
    // The rows right, for the mark (TableComparison::rowsRight); none when the checks fail.
    int rowsRight() const;
};

// Runs the checks on the circuit, then computes its table (of display 1 when
// the target is a display's, else the one its window opens on) and compares
// it with the target.
Verification verifyAgainstTarget(Circuit &circuit, Engine &engine, const TargetTable &target);
// The same against an exercise: its target's levels, or its seal when it
// keeps them out (the circuit's table digested under the seal's salt).
Verification verifyAgainstExercise(Circuit &circuit, Engine &engine, const Exercise &exercise);

// What "Vérifier" tells, in French, by the exercise's mode. The checks'
// messages are the caller's to show (as a test shows them) and are not in it.
inline constexpr const char *kConformingMessage = "Le circuit est conforme.";
std::string verificationMessage(const Verification &v, Feedback feedback);

// "Vérifier" as the learner gives it on a board: during a test it waits for
// the test's end; the checks that fail speak as before a test (each as an
// error, nothing compared); else the message above, told as good news when
// the circuit conforms or the exercise tells nothing yet.
inline constexpr const char *kVerifyTitle = "Vérifier";
inline constexpr const char *kEndTestBeforeVerifying = "Terminez le test avant de vérifier le circuit.";
struct VerifyAnswer {
    std::vector<std::string> checkMessages;  // the failing checks' messages
    std::string message;                     // the "Vérifier" box's text; "" when it has none to show
    bool good = false;                       // an information, not a warning
};
VerifyAnswer verifyExercise(Circuit &circuit, Engine &engine, bool testRunning);

// At most this many wrong rows are listed; a line then says how many more.
inline constexpr int kMaxListedRows = 32;

}  // namespace gvl
