/*
 * Grades learners' circuit files against one reference: gradeReferenceOf opens the teacher's file
 * once and yields a table (an exercise's target, or a plain circuit's own table once its checks
 * pass), then gradeFile grades each learner's file against it. Both open files the same way,
 * reading and then rebuilding on a fresh circuit, and turn each error into a one-line problem.
 * gradeFile relies on verifyAgainstTarget for the table and on exerciseRuleBreaches for an
 * exercise's rules. Its FileGrade is printed as a tab-separated line or as a row of the CSV grade
 * book.
 */
#include "exercise/grade_book.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "exercise/verification.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "files/csv_field.h"
#include "files/escaped_text.h"
#include "truthtable/table_grading.h"

namespace gvl {

namespace {

struct Opened {
    std::unique_ptr<Circuit> circuit;
    std::string error;
};

// Opens a file as the program does: read, then rebuild with the placing routines.
Opened openFile(const std::string &path)
{
    Opened opened;
    // The reader says why a file cannot be opened (missing, a named pipe, a link loop ...).
    const CircuitFileRead read = readCircuitFile(path);
    if (!read.ok()) {
        opened.error = read.error;
        return opened;
    }
    // A fresh circuit for every file, so nothing read earlier carries over into this one.
    auto circuit = std::make_unique<Circuit>(1);
    circuit->circuitPath = path;
    if (const FileStatus rebuilt = rebuildCircuitFromLayers(*circuit, read.data); !rebuilt.ok()) {
        opened.error = rebuilt.error;
        return opened;
    }
    opened.circuit = std::move(circuit);
    return opened;
}

// The separator goes only between parts: {"a","b"} with " | " gives "a | b", and no parts give "".
std::string joined(const std::vector<std::string> &parts, const char *separator)
{
    std::string text;
    for (const std::string &p : parts)
        text += (text.empty() ? "" : separator) + p;
    return text;
}

}  // namespace

std::string oneLine(const std::string &text)
{
    // Line breaks become blanks; no blank at the start, none doubled.
    std::string line;
    // A run of line feeds, carriage returns and spaces becomes one blank, never at the start: "\n
    // a\r\n b " gives "a b" once the trailing blank is dropped below. Tabs pass unchanged.
    for (char ch : text) {
        if (ch == '\n' || ch == '\r' || ch == ' ') {
            if (!line.empty() && line.back() != ' ')
                line += ' ';
        } else {
            line += ch;
        }
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

GradeReference gradeReferenceOf(const std::string &path)
{
    GradeReference reference;
    Opened opened = openFile(path);
    if (!opened.circuit) {
        reference.problems.push_back(oneLine(opened.error));
        return reference;
    }
    // Set even when no table follows, so a reference that was read but gives nothing to grade
    // against can be told from an unreadable one.
    reference.opened = true;
    if (const auto &exercise = opened.circuit->exercise) {
        if (!exercise->hasTable()) {
            reference.problems.push_back(kNeedsKeyProblem);
            return reference;
        }
        reference.table = truthTableOf(exercise->target);
        reference.exercise = exercise;
        return reference;
    }
    const auto engine = std::make_unique<Engine>();
    // Every check message is kept as a problem, but the table is computed only when the checks do
    // not fail.
    const CheckResult checks = runChecks(*opened.circuit, *engine);
    for (const std::string &m : checks.messages)
        reference.problems.push_back(oneLine(m));
    if (!checks.failed())
        reference.table = computeTruthTable(*opened.circuit, *engine, openingTableChoice(*opened.circuit));
    return reference;
}

FileGrade gradeFile(const GradeReference &reference, const std::string &path)
{
    FileGrade grade;
    grade.path = path;
    // Set before opening, so an unreadable file still shows the total number of rows.
    grade.rowCount = reference.table ? reference.table->tableRowCount() : 0;
    Opened opened = openFile(path);
    if (!opened.circuit) {
        grade.problems.push_back(oneLine(opened.error));
        return grade;
    }
    grade.opened = true;
    Circuit &circuit = *opened.circuit;
    grade.title = circuit.titleText;
    // Without a reference table the file stays non conforming, with no rows right.
    if (!reference.table)
        return grade;

    const auto engine = std::make_unique<Engine>();
    const Verification v = verifyAgainstTarget(circuit, *engine, targetOf(*reference.table));
    for (const std::string &m : v.checkMessages)
        grade.problems.push_back(oneLine(m));
    if (!v.checksFailed()) {
        const TableComparison &c = v.comparison;
        if (!c.sameInputs())
            grade.problems.push_back(std::to_string(c.inputs) + " entrée(s) au lieu de " +
                                     std::to_string(c.referenceInputs));
        for (const std::string &name : c.missingColumns)
            grade.problems.push_back("sortie " + name + " absente");
        for (const WrongRow &w : v.wrongRows)
            grade.differingRows.push_back(w.inputs);
        grade.pairingNote = pairingNote(c.pairing);
    }
    // Breaches count whatever the table gave: a right table in a file with a moved locked part is
    // non conforming below, while rowsRight still carries the mark.
    if (reference.exercise)
        for (const std::string &breach : exerciseRuleBreaches(*reference.exercise, circuit))
            grade.problems.push_back(breach);
    grade.rowsRight = v.rowsRight();
    grade.conforming = v.conforming() && grade.problems.empty();
    return grade;
}

namespace {

// The problems, then how the outputs were paired when some went by number.
std::vector<std::string> remarks(const FileGrade &grade)
{
    std::vector<std::string> all = grade.problems;
    if (!grade.pairingNote.empty())
        all.push_back(grade.pairingNote);
    return all;
}

}  // namespace

std::string gradeLine(const FileGrade &grade)
{
    const std::string rows = joined(grade.differingRows, " ");
    const std::string problems = joined(remarks(grade), " | ");
    return escapedControls(grade.path) + '\t' + (grade.conforming ? "conforme" : "non conforme") + '\t' +
           (rows.empty() ? "-" : rows) + '\t' + (problems.empty() ? "-" : escapedControls(problems)) + '\n';
}

std::string markOutOf20(int rowsRight, int rowCount)
{
    // No rows right, or no rows at all (no reference table), gives zero without dividing by zero.
    if (rowCount <= 0 || rowsRight <= 0)
        return "0,0";
    rowsRight = std::min(rowsRight, rowCount);
    // Tenths of a point, rounded half up, in whole numbers.
    const long long tenths = (400LL * rowsRight + rowCount) / (2LL * rowCount);
    return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

namespace {

// Fields already written as CSV, one line.
void appendCsvLine(std::string &out, std::initializer_list<std::string> fields, char separator)
{
    bool first = true;
    for (const std::string &field : fields) {
        if (!first)
            out += separator;
        out += field;
        first = false;
    }
    out += '\n';
}

}  // namespace

std::string gradeBookCsv(const std::vector<FileGrade> &grades, char separator)
{
    std::string out;
    appendCsvLine(out, {"fichier", "titre", "résultat", "lignes justes", "lignes", "note sur 20", "problèmes"},
                  separator);
    // The problems column holds the same remarks as gradeLine, pairing note included.
    for (const FileGrade &g : grades)
        appendCsvLine(
            out,
            {csvField(g.path, separator), csvField(g.title, separator), g.conforming ? "conforme" : "non conforme",
             std::to_string(g.rowsRight), std::to_string(g.rowCount),
             csvField(markOutOf20(g.rowsRight, g.rowCount), separator, CsvContent::Value),
             csvField(joined(remarks(g), " | "), separator)},
            separator);
    return out;
}

}  // namespace gvl
