/*
 * Turns a teacher's finished solution into two boards, the learner's and the teacher's key.
 * makeExercise refuses first on the choices, then on failing checks. It then computes the target
 * on the solution, draws a seal for a `none` exercise, and rebuilds a fresh board from the
 * solution's encoded file bytes, so the solution itself is never edited. Parts of kinds not kept
 * are erased and what stays is recorded as locked. The key is copied while the board still carries
 * the full exercise, and only after that does the board get the learner's copy.
 */
#include "exercise/exercise_making.h"

#include <filesystem>
#include <random>

#include "editing/editor.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "exercise/verification.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "truthtable/truth_table.h"

namespace gvl {

std::vector<Kind> kindsOnBoard(const Circuit &circuit)
{
    std::vector<Kind> kinds;
    for (int k = 0; k < kKindCount; ++k)
        if (circuit.kind(static_cast<Kind>(k)).count > 0)
            kinds.push_back(static_cast<Kind>(k));
    return kinds;
}

std::string choicesRefusal(const ExerciseChoices &choices)
{
    if (std::string why = statementRefusal(normalizedStatement(choices.statement)); !why.empty())
        return why;
    // Only known tool bits count, so a mask holding nothing but unknown bits is refused as
    // allowing no tool.
    if ((choices.allowedTools & kAllExerciseTools) == 0)
        return kNoToolAllowed;
    return "";
}

std::string keyPathBeside(const std::string &exercisePath)
{
    std::filesystem::path path(exercisePath);
    // With no extension the name just gains the suffix, and replace_filename keeps the directory
    // part of the path.
    std::string name = path.stem().string() + "-corrige" + path.extension().string();
    return path.replace_filename(name).string();
}

std::string exerciseSavedMessage(const std::string &path, const std::string &keyPath)
{
    std::string text = "L'exercice est enregistré :\n\n" + path;
    if (!keyPath.empty())
        text += "\n\nSon corrigé, pour la correction, est enregistré à côté :\n\n" + keyPath;
    return text;
}

namespace {

// A salt no one can foresee, for a seal.
std::uint64_t freshSalt()
{
    std::random_device device;
    // Two draws of the device fill the 64 bits: the first is shifted into the high half and the
    // second is xored into the low half.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// A board read back from its own bytes: a second board, the same.
std::unique_ptr<Circuit> copyOfBoard(const Circuit &board, std::string &error)
{
    const EncodedCircuit encoded = encodeCircuitFile(board);
    if (!encoded.ok()) {
        error = encoded.error;
        return nullptr;
    }
    const CircuitFileRead read = decodeCircuitFile(encoded.bytes);
    auto copy = std::make_unique<Circuit>(0);
    // A failed decode skips the rebuild and passes its own error on, so the single check below
    // covers both steps.
    const FileStatus rebuilt = read.ok() ? rebuildCircuitFromLayers(*copy, read.data) : FileStatus{read.error};
    if (!rebuilt.ok()) {
        error = rebuilt.error;
        return nullptr;
    }
    copy->modified = true;
    return copy;
}

}  // namespace

MadeExercise makeExercise(Circuit &solution, const ExerciseChoices &choices)
{
    MadeExercise made;
    const std::string statement = normalizedStatement(choices.statement);
    if (const std::string why = choicesRefusal(choices); !why.empty()) {
        made.error = why;
        return made;
    }
    auto engine = std::make_unique<Engine>();
    const CheckResult checks = runChecks(solution, *engine);
    if (checks.failed()) {
        made.checks = checks.messages;
        made.error =
            "Le circuit ne passe pas les vérifications faites avant un test : il ne peut pas servir de "
            "solution.";
        return made;
    }
    auto exercise = std::make_shared<Exercise>();
    exercise->statement = statement;
    // The table is computed with the same engine the checks ran on, directly on the solution.
    exercise->target = targetOf(computeTruthTable(solution, *engine, openingTableChoice(solution)));
    exercise->allowedTools = choices.allowedTools & kAllExerciseTools;
    exercise->feedback = choices.feedback;
    // Only a `none` exercise is sealed; its digest is taken over the target under a salt drawn
    // anew for each exercise made.
    if (exercise->feedback == Feedback::None) {
        const std::uint64_t salt = freshSalt();
        exercise->seal = TargetSeal{salt, tableDigest(exercise->target, salt)};
    }

    // The learner's board: the solution read back as from its file, then
    // every part of a kind not kept erased as by hand.
    const EncodedCircuit encoded = encodeCircuitFile(solution);
    if (!encoded.ok()) {
        made.error = encoded.error;
        return made;
    }
    CircuitFileRead read = decodeCircuitFile(encoded.bytes);
    if (!read.ok()) {
        made.error = read.error;
        return made;
    }
    // Cleared so that an exercise record the solution's file may carry does not come along onto
    // the new board.
    read.data.exercise = nullptr;
    auto board = std::make_unique<Circuit>(0);
    if (const FileStatus rebuilt = rebuildCircuitFromLayers(*board, read.data); !rebuilt.ok()) {
        made.error = rebuilt.error;
        return made;
    }
    Editor editor;
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        if ((choices.keptKinds >> k) & 1u)
            continue;
        // Indices run from the highest serial down to 1, and anchorOnBoard passes over those with
        // no part placed.
        for (int index = board->kind(kind).serial; index >= 1; --index)
            if (anchorOnBoard(*board, kind, index))
                erasePart(*board, editor, kind, index);
    }
    // Taken after the erasing, so the locked list is exactly what the learner starts with.
    exercise->locked = partsOnBoard(*board);
    board->exercise = exercise;
    // The key is copied while the board still holds the whole exercise, target included. On
    // failure the error is already in made.error and board stays null, so the result reads as
    // refused.
    std::unique_ptr<Circuit> key = copyOfBoard(*board, made.error);
    if (!key)
        return made;
    // Only now is the board's record swapped for the learner's copy, which the key does not share.
    board->exercise = std::make_shared<const Exercise>(learnersCopy(*exercise));
    board->modified = true;
    made.board = std::move(board);
    made.key = std::move(key);
    return made;
}

}  // namespace gvl
