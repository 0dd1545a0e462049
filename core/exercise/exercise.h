#pragma once
// An exercise: a circuit file that also says what to build. It holds the
// statement, the target table (the outputs of the teacher's solution for
// every row of its inputs; the solution itself is not kept), the parts left
// on the learner's board, which cannot be erased (locked), the tools the
// learner may take, and how much "Vérifier" tells.
//
// The record travels with the circuit (Circuit::exercise): opening an
// exercise gives it to the circuit, every save writes it back, so the
// learner's work stays tied to its exercise. Its file form is in
// exercise/exercise_record.h.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/circuit.h"

namespace gvl {

// How much the verification tells the learner.
enum class Feedback : int {
    Rows = 0,   // each wrong row with the expected and the obtained outputs
    Count = 1,  // only how many rows are wrong
    None = 2,   // nothing about the table until the class is graded
};
inline constexpr int kFeedbackCount = 3;

// The tools an exercise can allow, one bit each in Exercise::allowedTools.
// The values never change: they are stored in files.
enum class ExerciseTool : int {
    GateEt,
    GateEtNon,
    GateOu,
    GateOuNon,
    GateOuExclusif,
    GateOuNonExclusif,
    GateOui,
    GateNon,
    Led,
    Display,
    Wire,
    Vcc,
    Ground,
    ChipEt3,
    ChipOu3,
    ChipEt4,
    ChipOu4,
    Decoder,
    Adder1,
    Adder2,
    Adder4,
};
inline constexpr int kExerciseToolCount = 21;
inline constexpr std::uint32_t kAllExerciseTools = (1u << kExerciseToolCount) - 1;

struct ExerciseToolFacts {
    ExerciseTool tool;
    const char *key;    // its name on the command line ("et-non")
    const char *label;  // its name in the program ("Porte ET-NON")
    int toolCode;       // editing/tool_codes.h
    int gateType;       // 1..8 for a gate tool, else 0
};
const ExerciseToolFacts &exerciseToolFacts(ExerciseTool tool);

// The tool a tool code takes (the gate type says which gate); nothing for
// codes that are no placing tool (no tool, the probe).
std::optional<ExerciseTool> exerciseToolOf(int toolCode, int gateType);
// The tool that placed part `index` of a kind (a gate's type says which gate).
std::optional<ExerciseTool> exerciseToolOfPart(const Circuit &circuit, Kind kind, int index);

// The names of the kinds on the command line ("porte", "del", ...), in the
// order of Kind, and the kind named so.
const char *kindKey(Kind kind);
std::optional<Kind> kindOfKey(const std::string &key);
// The name of a kind on the exercise dialog ("Portes", "DEL", ...).
const char *kindLabel(Kind kind);
// The name of one part of a kind ("Porte", "DEL", "Masse", ...).
const char *onePartLabel(Kind kind);

// The kinds left on the board when the teacher does not choose: what an
// exercise usually gives (LEDs, displays, Vcc and grounds).
inline constexpr std::uint32_t kDefaultKeptKinds =
    1u << static_cast<int>(Kind::Led) | 1u << static_cast<int>(Kind::Display) | 1u << static_cast<int>(Kind::Vcc) |
    1u << static_cast<int>(Kind::Ground);

// The feedback modes by their names on the command line: rows, count, none.
const char *feedbackKey(Feedback feedback);
std::optional<Feedback> feedbackOfKey(const std::string &key);
// Their names in the program.
const char *feedbackLabel(Feedback feedback);

// The table the learner's circuit must give: column j (1..m) named
// columnNames[j - 1], its level in row i at values[j - 1][i]; the rows run
// over every combination of the inputs as a truth table's do. A learner's
// copy of a `none` exercise has the names and no levels (values empty).
struct TargetTable {
    int inputCount = 1;         // 1..9
    bool displayTable = false;  // the columns are the segments of display 1
    std::vector<std::string> columnNames;
    std::vector<std::vector<std::uint8_t>> values;

    int rowCount() const { return 1 << inputCount; }
    int columnCount() const { return static_cast<int>(columnNames.size()); }
    bool operator==(const TargetTable &) const = default;
};

// A part left on the learner's board: its kind and anchor hole (a wire's
// first hole and the way it was drawn).
struct LockedPart {
    Kind kind = Kind::Led;
    Hole anchor;
    int wayCode = 0;  // a wire's Direction value, 0 for other kinds
    bool operator==(const LockedPart &) const = default;
};

// What stands for the target in a learner's copy of a `none` exercise: a
// digest of the target table (tableDigest) under a salt drawn when the
// exercise was made. It tells a table that gives the target from one that
// does not, and nothing else; the teacher's key holds it with the table.
struct TargetSeal {
    std::uint64_t salt = 0;
    std::uint64_t digest = 0;
    bool operator==(const TargetSeal &) const = default;
};

struct Exercise {
    std::string statement;  // UTF-8, lines joined by line feeds
    TargetTable target;
    std::vector<LockedPart> locked;
    std::uint32_t allowedTools = kAllExerciseTools;
    Feedback feedback = Feedback::Rows;
    std::optional<TargetSeal> seal;  // a `none` exercise's (older ones have none)

    bool allows(ExerciseTool tool) const { return (allowedTools >> static_cast<int>(tool)) & 1u; }
    // The target's levels are here: every exercise but a learner's copy of a `none` one.
    bool hasTable() const { return !target.values.empty(); }
    bool operator==(const Exercise &) const = default;
};

// The digest of a table's names and levels under a salt.
std::uint64_t tableDigest(const TargetTable &table, std::uint64_t salt);

// What says which exercise a file was made from: a hash of the statement and
// the target table (of its seal's digest when it has one, so that the key and
// the learners' copies agree), the same in the teacher's file and in every
// learner's.
std::uint64_t exerciseIdentity(const Exercise &exercise);

// The learner's copy of an exercise: a `none` exercise's without its levels.
Exercise learnersCopy(const Exercise &exercise);

// Limits of the statement: at most this many characters, lines included.
inline constexpr int kMaxStatementLength = 4000;

// Whether a text is UTF-8 (no overlong form, no surrogate).
bool isValidUtf8(const std::string &text);

// A statement as typed or pasted, made ready to be checked and kept: a
// carriage return followed by a line feed, or alone (texts from Windows and
// older systems), is a line feed; a tab becomes the spaces up to the next
// column that is a multiple of kStatementTabWidth, so that columns lined up
// with tabs stay lined up; a byte-order mark at the start (some editors
// begin a UTF-8 file with one) goes. Every way of making an exercise passes its
// statement through this before statementRefusal.
inline constexpr int kStatementTabWidth = 4;
std::string normalizedStatement(const std::string &text);

// Why a statement cannot be kept (empty, too long, not UTF-8, a control
// character other than the line feed, a character that turns the text's
// direction); "" when it can.
std::string statementRefusal(const std::string &statement);

// ---- what the learner may do

// Why the tool cannot be taken on this circuit ("" when it can): the
// circuit is an exercise that does not allow it.
std::string toolRefusal(const Circuit &circuit, int toolCode, int gateType);
// The same for a tool box or picker button, as its tooltip says it.
extern const char *const kToolNotAllowedText;
// A button's tooltip: its own (the tool's name), with the reason under it
// when the tool is refused.
std::string refusedToolTip(const std::string &ownTip, const std::string &refusal);

// The tool box's picker buttons and the tools each opens (in the picker's
// order): a picker button is offered when one of its tools is allowed.
enum class ToolPicker { Chips, Links };
struct ToolChoice {
    int toolCode;
    int gateType;  // 1..8 for a gate, else 0
};
const std::vector<ToolChoice> &pickerTools(ToolPicker picker);
// Why the picker button is not offered ("" when one of its tools is allowed).
std::string pickerRefusal(const Circuit &circuit, ToolPicker picker);

// Part `index` of a kind as a locked part names it (kind, anchor, a wire's
// way); nothing when no such part is on the board.
std::optional<LockedPart> placedPart(const Circuit &circuit, Kind kind, int index);
// Whether part `index` of a kind is one of the exercise's locked parts.
bool isLockedPart(const Circuit &circuit, Kind kind, int index);
// Why the part cannot be erased ("" when it can).
std::string eraseRefusal(const Circuit &circuit, Kind kind, int index);
extern const char *const kLockedPartMessage;

// The locked parts of an exercise board: every part on it.
std::vector<LockedPart> partsOnBoard(const Circuit &circuit);

}  // namespace gvl
