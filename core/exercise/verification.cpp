/*
 * Compares a learner's circuit with an exercise target and words the outcome. truthTableOf and
 * targetOf convert between a target (columns named 1..m) and a window-style table (headers listed
 * from the last column down). tableForTarget runs the pre-test checks and computes the circuit's
 * table. verifyAgainstTarget, or verifyAgainstExercise for a sealed exercise, fills a Verification
 * from that table. verificationMessage words the Verification by feedback mode, and verifyExercise
 * ties it all to the board's Vérifier.
 */
#include "exercise/verification.h"

#include <memory>
#include <optional>

#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

// Level of 1-based output column `column` at `row`, or -1 when either is outside the table.
int valueOf(const TruthTable &t, int column, int row)
{
    if (column < 1 || column > static_cast<int>(t.outputValues.size()))
        return -1;
    const auto &values = t.outputValues[static_cast<std::size_t>(column - 1)];
    return row >= 0 && row < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(row)] : -1;
}

std::string joinedNames(const std::vector<std::string> &names)
{
    std::string text;
    for (const std::string &n : names)
        text += (text.empty() ? "" : " ") + n;
    return text;
}

std::string rowsSentence(int wrong, int total)
{
    return "Le circuit n'est pas conforme : " + std::to_string(wrong) + (wrong == 1 ? " ligne" : " lignes") + " sur " +
           std::to_string(total) + (wrong == 1 ? " est fausse." : " sont fausses.");
}

}  // namespace

TruthTable truthTableOf(const TargetTable &target)
{
    TruthTable t;
    const int n = target.inputCount, m = target.columnCount();
    t.tableInputCount = n;
    t.tableOutputColumns = m;
    t.displayTableMode = target.displayTable;
    t.tableDisplayNumber = target.displayTable ? 1 : 0;
    // Headers run from the last input down: with 3 inputs, E2 E1 E0.
    for (int k = n; k >= 1; --k)
        t.inputHeaders.push_back("E" + std::to_string(k - 1));
    // Target column j sits at header m - j, and targetOf undoes this: with m = 3, columnNames[0]
    // comes back from valueHeaders[2].
    for (int j = m; j >= 1; --j)
        t.valueHeaders.push_back(target.columnNames[static_cast<std::size_t>(j - 1)]);
    const int rows = t.tableRowCount();
    t.inputValues.assign(static_cast<std::size_t>(n), std::vector<std::uint8_t>(static_cast<std::size_t>(rows), 0));
    // inputValues[b] holds bit b of the row number: with 2 inputs, row 2 gives 0 at index 0 and 1
    // at index 1, so rows run in counting order.
    for (int i = 0; i < rows; ++i)
        for (int b = 0; b < n; ++b)
            t.inputValues[static_cast<std::size_t>(b)][static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>((i >> b) & 1);
    t.outputValues = target.values;
    return t;
}

TargetTable targetOf(const TruthTable &table)
{
    TargetTable target;
    target.inputCount = table.tableInputCount;
    target.displayTable = table.displayTableMode;
    const int m = table.tableOutputColumns;
    for (int j = 1; j <= m; ++j)
        target.columnNames.push_back(table.valueHeaders[static_cast<std::size_t>(m - j)]);
    target.values = table.outputValues;
    return target;
}

int Verification::rowsRight() const { return checksFailed() ? 0 : comparison.rowsRight(); }

namespace {

// The checks, then the circuit's table for the target: of display 1 when the
// target is a display's, else the table the window opens on, as grading a
// plain circuit does. Nothing when the checks fail (their messages in `v`).
std::optional<TruthTable> tableForTarget(Circuit &circuit, Engine &engine, const TargetTable &target, Verification &v)
{
    // Row count and column headers are filled before the checks, so they are there whether or not
    // a table follows.
    v.rowCount = target.rowCount();
    for (int j = target.columnCount(); j >= 1; --j)
        v.columnHeaders.push_back(target.columnNames[static_cast<std::size_t>(j - 1)]);
    const CheckResult checks = runChecks(circuit, engine);
    if (checks.failed()) {
        v.checkMessages = checks.messages;
        return std::nullopt;
    }
    // Display targets always read display 1, whatever the window would open on.
    const TableChoice choice = target.displayTable ? TableChoice{true, 1} : openingTableChoice(circuit);
    TruthTable table = computeTruthTable(circuit, engine, choice);
    v.inputHeaders = table.inputHeaders;
    return table;
}

}  // namespace

Verification verifyAgainstTarget(Circuit &circuit, Engine &engine, const TargetTable &target)
{
    Verification v;
    const std::optional<TruthTable> table = tableForTarget(circuit, engine, target, v);
    if (!table)
        return v;
    const TruthTable reference = truthTableOf(target);
    v.comparison = compareTables(reference, *table);
    const int m = target.columnCount();
    for (int row : v.comparison.differingRows) {
        WrongRow w;
        w.inputs = rowDigits(*table, row);
        // Digits run from column m down to 1, as the headers do. pairing.column[j - 1] is the
        // circuit's 1-based column paired with target column j, or 0 when none, which is written
        // "-".
        for (int j = m; j >= 1; --j) {
            w.expected += static_cast<char>('0' + valueOf(reference, j, row));
            const int match = v.comparison.pairing.column[static_cast<std::size_t>(j - 1)];
            const int obtained = match ? valueOf(*table, match, row) : -1;
            w.obtained += obtained < 0 ? '-' : static_cast<char>('0' + obtained);
        }
        v.wrongRows.push_back(std::move(w));
    }
    return v;
}

Verification verifyAgainstExercise(Circuit &circuit, Engine &engine, const Exercise &exercise)
{
    // Only a sealed exercise without its levels takes the path below; with levels, or with no
    // seal, the rows are compared directly.
    if (exercise.hasTable() || !exercise.seal)
        return verifyAgainstTarget(circuit, engine, exercise.target);
    const TargetTable &target = exercise.target;
    Verification v;
    v.sealed = true;
    const std::optional<TruthTable> table = tableForTarget(circuit, engine, target, v);
    if (!table)
        return v;
    // There are no levels to compare, so only the input counts and the column pairing are filled.
    // wrongRows stays empty and conformance rests on sealMatches alone.
    TableComparison &c = v.comparison;
    c.referenceInputs = target.inputCount;
    c.inputs = table->tableInputCount;
    c.rowCount = target.rowCount();
    c.pairing = pairColumns(target.columnNames, valueColumnNames(*table));
    for (std::size_t j = 0; j < target.columnNames.size(); ++j)
        if (c.pairing.column[j] == 0)
            c.missingColumns.push_back(target.columnNames[j]);
    // A different input count or an unmatched column leaves sealMatches false without digesting.
    if (!c.sameInputs() || !c.missingColumns.empty())
        return v;
    // The circuit's levels in the target's column order, under the target's names.
    TargetTable obtained = target;
    // Every k is at least 1 here, since an unpaired column returned above.
    for (int k : c.pairing.column)
        obtained.values.push_back(table->outputValues[static_cast<std::size_t>(k - 1)]);
    // Only an equal digest under the seal's salt says the circuit gives the target.
    v.sealMatches = tableDigest(obtained, exercise.seal->salt) == exercise.seal->digest;
    return v;
}

std::string verificationMessage(const Verification &v, Feedback feedback)
{
    // Cases are tried in order: failing checks first, then the None mode that tells nothing more,
    // then conforming, then a wrong input count whose sentence stands alone.
    if (v.checksFailed())
        return "Le circuit ne passe pas les vérifications faites avant un test : corrigez-le, puis vérifiez-le "
               "de nouveau.";
    if (feedback == Feedback::None)
        return "Le circuit passe les vérifications faites avant un test.\n\nCet exercice ne dit pas si la table "
               "est juste : vous le saurez à la correction.";
    if (v.conforming())
        return kConformingMessage;
    const TableComparison &c = v.comparison;
    if (!c.sameInputs())
        return "Le circuit n'est pas conforme : il a " + std::to_string(c.inputs) + " entrée(s), l'exercice en " +
               "demande " + std::to_string(c.referenceInputs) + ".";
    std::string text;
    const int wrong = static_cast<int>(v.wrongRows.size());
    // A sealed verification has no wrong rows, so it gets the generic sentence plus any missing
    // outputs.
    text = wrong > 0 ? rowsSentence(wrong, v.rowCount) : std::string("Le circuit n'est pas conforme.");
    for (const std::string &name : c.missingColumns)
        text += "\nIl manque la sortie « " + name + " ».";
    if (feedback == Feedback::Rows && wrong > 0) {
        text += "\n\nLignes fausses (entrées " + joinedNames(v.inputHeaders) + " ; sorties " +
                joinedNames(v.columnHeaders) + ") :";
        // With 40 wrong rows, 32 are listed and a last line reads "… et 8 autres lignes fausses."
        for (int k = 0; k < wrong && k < kMaxListedRows; ++k) {
            const WrongRow &w = v.wrongRows[static_cast<std::size_t>(k)];
            text += "\n" + w.inputs + " : attendu " + w.expected + ", obtenu " + w.obtained;
        }
        if (wrong > kMaxListedRows) {
            const int more = wrong - kMaxListedRows;
            text += "\n… et " + std::to_string(more) + (more == 1 ? " autre ligne fausse." : " autres lignes fausses.");
        }
    }
    return text;
}

VerifyAnswer verifyExercise(Circuit &circuit, Engine &engine, bool testRunning)
{
    VerifyAnswer answer;
    // With no exercise on the board the answer has an empty message and is not good.
    if (!circuit.exercise)
        return answer;
    if (testRunning) {
        answer.message = kEndTestBeforeVerifying;
        return answer;
    }
    // The exercise stays alive even if the circuit's record is replaced meanwhile.
    const std::shared_ptr<const Exercise> exercise = circuit.exercise;
    const Verification v = verifyAgainstExercise(circuit, engine, *exercise);
    // Failing checks give only their messages, and the message is left empty.
    if (v.checksFailed()) {
        answer.checkMessages = v.checkMessages;
        return answer;
    }
    answer.message = verificationMessage(v, exercise->feedback);
    // Under Feedback::None the answer is good even when the table is wrong, as nothing about the
    // table is told.
    answer.good = v.conforming() || exercise->feedback == Feedback::None;
    return answer;
}

}  // namespace gvl
