/*
 * Runs the exercise command and writes the grade book for grade. runExerciseCommand turns the
 * scanned options into ExerciseChoices and rejects bad arguments with the usage code before any
 * file is read. It then reads and rebuilds the solution with readCircuitFile and
 * rebuildCircuitFromLayers, passes it to makeExercise, and writes the key and then the exercise.
 * writeGradeBook stands apart from this path: it only saves the CSV text that grade produced.
 */
#include "exercise_commands.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "arguments.h"
#include "cli_commands.h"
#include "exercise/exercise_making.h"
#include "files/circuit_file.h"
#include "files/circuit_recognition.h"
#include "files/circuit_rebuild.h"
#include "files/csv_field.h"
#include "files/safe_save.h"

namespace gvl {

namespace {

// The prefix of every error line, written as "gravelune-cli : path : reason".
constexpr const char *kProgram = "gravelune-cli";

// Splits a comma list and drops empty pieces, so "a,,b," gives {"a", "b"} and "," gives nothing.
// An empty --keep list therefore keeps no kind.
std::vector<std::string> splitKeys(const std::string &list)
{
    std::vector<std::string> keys;
    std::string key;
    std::istringstream in(list);
    while (std::getline(in, key, ','))
        if (!key.empty())
            keys.push_back(key);
    return keys;
}

// Every kind's key in enum order, joined with ", ", for the usage message about an unknown --keep
// key.
std::string kindKeys()
{
    std::string text;
    for (int k = 0; k < kKindCount; ++k)
        text += std::string(k ? ", " : "") + kindKey(static_cast<Kind>(k));
    return text;
}

// Two names of one file, whether it exists yet or not.
bool samePath(const std::string &a, const std::string &b)
{
    // One error_code serves both calls and is never read. A failed canonicalisation shows up as an
    // empty path instead, and the !pa.empty() test stops two failed names from counting as one
    // file.
    std::error_code ec;
    const std::filesystem::path pa = std::filesystem::weakly_canonical(a, ec);
    const std::filesystem::path pb = std::filesystem::weakly_canonical(b, ec);
    // The canonical comparison also covers names of files that do not exist yet, such as a key or
    // exercise about to be created.
    return sameExistingFile(a, b) || (!pa.empty() && pa == pb);
}

// Every tool's key in enum order, joined with ", ", for the usage message about an unknown --allow
// key.
std::string toolKeys()
{
    std::string text;
    for (int k = 0; k < kExerciseToolCount; ++k)
        text += std::string(k ? ", " : "") + exerciseToolFacts(static_cast<ExerciseTool>(k)).key;
    return text;
}

// A statement file longer than this cannot hold a statement that is kept.
constexpr std::uintmax_t kMaxStatementFileBytes = 64 * 1024;

// The text of a statement file; false, with the reason, when it cannot be read.
bool readStatementFile(const std::string &path, std::string &text, std::string &why)
{
    // The circuit file's problem check is reused here, but its "no such circuit" message is
    // replaced because the file is a statement, not a circuit.
    if (std::string problem = circuitFileProblem(path); !problem.empty()) {
        why = problem == kNoSuchCircuitMessage ? "Ce fichier n'existe pas." : problem;
        return false;
    }
    std::error_code ec;
    // With an error_code, file_size returns the largest uintmax_t on failure, so a size that
    // cannot be read also counts as too long.
    if (std::filesystem::file_size(path, ec) > kMaxStatementFileBytes) {
        why = "Ce fichier est trop long pour être un énoncé.";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "Le fichier n'a pas pu être ouvert.";
        return false;
    }
    // The whole file is read byte for byte; binary mode keeps line endings as they are.
    text.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

}  // namespace

// Argument checks run first and return kExitUsage, and they touch no file. Only then does the
// command check that the solution exists, read the statement file, rebuild the solution, make the
// exercise and write the files.
int runExerciseCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    Arguments scanned;
    if (std::string problem = scanArguments(args, "exercise", optionsOf("exercise"), scanned); !problem.empty())
        return usageError(err, problem);
    if (scanned.help) {
        out << kCliHelp;
        return kExitDone;
    }
    ExerciseChoices choices;
    if (const std::string *statement = scanned.value("--statement"))
        choices.statement = *statement;
    // --keep replaces the default set with the listed kinds only: kind k sets bit k, so kind 3
    // sets 1u << 3 = 8.
    if (const std::string *keep = scanned.value("--keep")) {
        choices.keptKinds = 0;
        for (const std::string &key : splitKeys(*keep)) {
            const std::optional<Kind> kind = kindOfKey(key);
            if (!kind)
                return usageError(err, "« " + key + " » n'est pas une sorte d'élément (" + kindKeys() + ").");
            choices.keptKinds |= 1u << static_cast<int>(*kind);
        }
    }
    // Tool t sets bit t. The loop does not stop at the first match, so a key that belongs to
    // several tools sets all of them.
    if (const std::string *allow = scanned.value("--allow")) {
        choices.allowedTools = 0;
        for (const std::string &key : splitKeys(*allow)) {
            bool found = false;
            for (int t = 0; t < kExerciseToolCount; ++t)
                if (key == exerciseToolFacts(static_cast<ExerciseTool>(t)).key) {
                    choices.allowedTools |= 1u << t;
                    found = true;
                }
            if (!found)
                return usageError(err, "« " + key + " » n'est pas un outil (" + toolKeys() + ").");
        }
        // "--allow ," splits into no keys and leaves the mask at 0, and that case is refused here.
        if (choices.allowedTools == 0)
            return usageError(err, "l'option --allow ne nomme aucun outil : l'élève ne pourrait rien placer.");
    }
    if (const std::string *mode = scanned.value("--feedback")) {
        const std::optional<Feedback> feedback = feedbackOfKey(*mode);
        if (!feedback)
            return usageError(err, "le mode de vérification « " + *mode + " » n'est pas rows, count ou none.");
        choices.feedback = *feedback;
    }
    // Exactly three positional words are needed: the command, the solution and the exercise to
    // write.
    const std::vector<std::string> &positional = scanned.positional;
    // positional[0] is the command word.
    if (positional.size() < 2)
        return usageError(err, "il manque le fichier de la solution.");
    if (positional.size() < 3)
        return usageError(err, "il manque le fichier de l'exercice à écrire.");
    if (positional.size() > 3)
        return usageError(err, "argument en trop « " + positional[3] + " ».");
    // The statement must come from exactly one source, either --statement or --statement-file.
    if (!scanned.has("--statement") && !scanned.has("--statement-file"))
        return usageError(err, "il manque l'énoncé (--statement TEXTE).");
    if (scanned.has("--statement") && scanned.has("--statement-file"))
        return usageError(err, "l'énoncé est donné deux fois : --statement ou --statement-file, pas les deux.");
    const std::string *keyPath = scanned.value("--key");
    // With feedback None the exercise keeps no target table, so a key file must be written for
    // grading.
    if (choices.feedback == Feedback::None && !keyPath)
        return usageError(err,
                          "un exercice --feedback none ne garde pas sa table cible : il faut aussi écrire son "
                          "corrigé, qui servira à la correction (--key CORRIGE.gvl).");
    const std::string &solutionPath = positional[1];
    const std::string &outPath = positional[2];
    // The solution already exists, so comparing existing files is enough here. The key may be new,
    // so it is compared with samePath, which also matches two names for a file not yet created.
    if (sameExistingFile(solutionPath, outPath))
        return usageError(err, "l'exercice ne peut pas remplacer le fichier de la solution.");
    if (keyPath && (samePath(solutionPath, *keyPath) || samePath(*keyPath, outPath)))
        return usageError(err, "le corrigé ne peut remplacer ni la solution ni l'exercice.");

    std::error_code ec;
    // This check comes before the statement file is read, so a missing solution is reported first.
    if (!std::filesystem::exists(solutionPath, ec)) {
        err << kProgram << " : " << solutionPath << " : Ce circuit n'existe pas.\n";
        return kExitUnreadable;
    }
    if (const std::string *file = scanned.value("--statement-file")) {
        std::string why;
        if (!readStatementFile(*file, choices.statement, why)) {
            err << kProgram << " : " << *file << " : " << why << '\n';
            return kExitUnreadable;
        }
    }

    const CircuitFileRead read = readCircuitFile(solutionPath);
    auto solution = std::make_unique<Circuit>(1);
    // A read error is turned into a FileStatus, so one branch reports both read and rebuild
    // failures.
    const FileStatus rebuilt = read.ok() ? rebuildCircuitFromLayers(*solution, read.data) : FileStatus{read.error};
    if (!rebuilt.ok()) {
        err << kProgram << " : " << solutionPath << " : " << rebuilt.error << '\n';
        return kExitUnreadable;
    }
    const MadeExercise made = makeExercise(*solution, choices);
    // When made.checks is non-empty the failure comes from the circuit checks (exit 2); when it is
    // empty the failure is treated as a bad choice (exit 64).
    if (!made.ok()) {
        err << kProgram << " : " << solutionPath << " : " << made.error << '\n';
        printMessages(made.checks, err);
        if (!made.checks.empty())
            return kExitChecksFailed;
        return kExitUsage;
    }
    // The key first: an exercise handed out without its key could not be graded.
    if (keyPath)
        if (const FileStatus key = writeCircuitFile(*made.key, *keyPath); !key.ok()) {
            err << kProgram << " : " << *keyPath << " : " << key.error << '\n';
            return kExitUnreadable;
        }
    // The exercise is written only after the key was written, or when no key was asked for.
    const FileStatus written = writeCircuitFile(*made.board, outPath);
    if (!written.ok()) {
        err << kProgram << " : " << outPath << " : " << written.error << '\n';
        return kExitUnreadable;
    }
    return kExitDone;
}

// Converts the CSV text with csvFile and copies it into bytes for saveFileSafely. It returns
// saved.error, which the header describes as "" on success.
std::string writeGradeBook(const std::string &bookPath, const std::string &csv)
{
    const std::string file = csvFile(csv);
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    const SaveOutcome saved = saveFileSafely(bookPath, bytes);
    return saved.error;
}

}  // namespace gvl
