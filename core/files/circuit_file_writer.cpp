// Writing a circuit file: the header (title block, counts, names) and then
// one group of four integers for every layer cell greater than zero, visiting
// columns 0..50, within a column rows 0..32, and at each hole the layer codes
// in order.

#include <string>

#include "exercise/exercise_record.h"
#include "files/circuit_file.h"
#include "files/cp1252.h"
#include "files/file_layers.h"
#include "files/file_records.h"
#include "files/safe_save.h"
#include "labels/names.h"
#include "labels/title.h"

namespace gvl {

namespace {

// Keeps the last text() call's refusal next to the records. Callers stop calling text() after the
// first false, so error still holds the reason for the text that failed.
class HeaderWriter {
public:
    // Appends a text record; false (with the reason kept) when it cannot be stored.
    bool text(const std::string &utf8, const std::string &subject)
    {
        // The error is reset on every call, so after a successful call it is empty again.
        error = unstorableText(utf8, subject);
        if (!error.empty())
            return false;
        records.text(utf8ToCp1252(utf8).bytes);
        return true;
    }

    RecordWriter records;
    std::string error;
};

// Builds a French message for a count outside [low, high]. For example, what "d'entrées", value 0
// and low 1 give "Le nombre d'entrées du circuit (0) n'est pas compris entre 1 et …".
std::string countError(const char *what, int value, int low, int high)
{
    return std::string("Le nombre ") + what + " du circuit (" + std::to_string(value) + ") n'est pas compris entre " +
           std::to_string(low) + " et " + std::to_string(high) + ".";
}

}  // namespace

EncodedCircuit encodeCircuitFile(const Circuit &circuit)
{
    EncodedCircuit out;
    // Both counts are checked before any record is written, so a bad count returns only an error
    // and no bytes. A circuit must have at least one input, but zero outputs is allowed.
    if (circuit.inputCount < 1 || circuit.inputCount > kMaxInputs) {
        out.error = countError("d'entrées", circuit.inputCount, 1, kMaxInputs);
        return out;
    }
    if (circuit.outputCount < 0 || circuit.outputCount > kMaxOutputs) {
        out.error = countError("de sorties", circuit.outputCount, 0, kMaxOutputs);
        return out;
    }

    HeaderWriter w;
    const bool hasTitle = !circuit.titleText.empty();
    // The first record is the title flag. The title texts and font records follow only when it is
    // 1.
    w.records.integer(hasTitle ? 1 : 0);
    bool fits = true;
    if (hasTitle) {
        const TitleFont &font = circuit.title;
        // The && skips the font name once the title text has failed. The font records are written
        // either way, but a failure discards all bytes at the check below.
        fits = w.text(circuit.titleText, "Le titre du circuit") && w.text(font.name, "Le nom de la police du titre");
        w.records.currency(titleFontSizeInRange(font.sizeTenThousandths));
        w.records.boolean(font.bold);
        w.records.boolean(font.italic);
        w.records.boolean(font.underline);
        w.records.boolean(font.strikethru);
        w.records.longInteger(font.colour);
    }
    w.records.integer(circuit.inputCount);
    w.records.integer(circuit.outputCount);
    // Names are indexed from 1. Each loop stops at the first name that cannot be stored, and the
    // output loop does not start after a failed input, so the reported reason is the first failing
    // text.
    for (int i = 1; fits && i <= circuit.inputCount; ++i)
        fits = w.text(circuit.inputNames[i], "Le nom de l'entrée " + std::to_string(i));
    for (int n = 1; fits && n <= circuit.outputCount; ++n)
        fits = w.text(circuit.outputNames[n], "Le nom de la sortie " + std::to_string(n));
    if (!fits) {
        out.error = w.error;
        return out;
    }

    // Only positive cells are written, each as four integers. A value 3 at column 2, row 5 of a
    // layer becomes code, 2, 5, 3; empty holes add nothing.
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            for (int code : kFileLayerCodes) {
                const int value = fileLayerCell(circuit, code, c, r);
                if (value > 0) {
                    w.records.integer(code);
                    w.records.integer(c);
                    w.records.integer(r);
                    w.records.integer(value);
                }
            }

    // An exercise follows the board, in groups that other readers skip.
    if (circuit.exercise) {
        const ExerciseGroups exercise = encodeExercise(*circuit.exercise);
        // A failed exercise discards the whole encoding, board included.
        if (!exercise.ok()) {
            out.error = exercise.error;
            return out;
        }
        // Exercise groups use the same four-integer shape as board cells.
        for (const FileCell &g : exercise.groups)
            for (int v : {g.code, g.col, g.row, g.value})
                w.records.integer(v);
    }

    // Bytes are set only here, so every early return leaves them empty with an error set.
    out.bytes = w.records.bytes();
    return out;
}

FileStatus writeCircuitFile(const Circuit &circuit, const std::string &path, ReadOnlyTarget readOnlyTarget)
{
    // The whole file is built in memory first, so a refused circuit never touches the file at
    // path.
    const EncodedCircuit encoded = encodeCircuitFile(circuit);
    if (!encoded.ok())
        return {encoded.error};
    const SaveOutcome saved = saveFileSafely(path, encoded.bytes, readOnlyTarget);
    return {saved.error, saved.readOnly, saved.notice};
}

}  // namespace gvl
