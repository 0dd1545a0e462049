#include "exercise_commands.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "arguments.h"
#include "cli_commands.h"
#include "exercise/exercise_making.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "files/safe_save.h"

namespace gvl {

namespace {

constexpr const char *kProgram = "gravelune-cli";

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

std::string kindKeys()
{
    std::string text;
    for (int k = 0; k < kKindCount; ++k)
        text += std::string(k ? ", " : "") + kindKey(static_cast<Kind>(k));
    return text;
}

std::string toolKeys()
{
    std::string text;
    for (int k = 0; k < kExerciseToolCount; ++k)
        text += std::string(k ? ", " : "") + exerciseToolFacts(static_cast<ExerciseTool>(k)).key;
    return text;
}

}  // namespace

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
    if (const std::string *keep = scanned.value("--keep")) {
        choices.keptKinds = 0;
        for (const std::string &key : splitKeys(*keep)) {
            const std::optional<Kind> kind = kindOfKey(key);
            if (!kind)
                return usageError(err, "« " + key + " » n'est pas une sorte d'élément (" + kindKeys() + ").");
            choices.keptKinds |= 1u << static_cast<int>(*kind);
        }
    }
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
    }
    if (const std::string *mode = scanned.value("--feedback")) {
        const std::optional<Feedback> feedback = feedbackOfKey(*mode);
        if (!feedback)
            return usageError(err, "le mode de vérification « " + *mode + " » n'est pas rows, count ou none.");
        choices.feedback = *feedback;
    }
    const std::vector<std::string> &positional = scanned.positional;
    // positional[0] is the command word.
    if (positional.size() < 2)
        return usageError(err, "il manque le fichier de la solution.");
    if (positional.size() < 3)
        return usageError(err, "il manque le fichier de l'exercice à écrire.");
    if (positional.size() > 3)
        return usageError(err, "argument en trop « " + positional[3] + " ».");
    if (!scanned.has("--statement"))
        return usageError(err, "il manque l'énoncé (--statement TEXTE).");
    const std::string &solutionPath = positional[1];
    const std::string &outPath = positional[2];
    if (sameExistingFile(solutionPath, outPath))
        return usageError(err, "l'exercice ne peut pas remplacer le fichier de la solution.");

    std::error_code ec;
    if (!std::filesystem::exists(solutionPath, ec)) {
        err << kProgram << " : " << solutionPath << " : Ce circuit n'existe pas.\n";
        return kExitUnreadable;
    }
    const CircuitFileRead read = readCircuitFile(solutionPath);
    auto solution = std::make_unique<Circuit>(1);
    const FileStatus rebuilt = read.ok() ? rebuildCircuitFromLayers(*solution, read.data) : FileStatus{read.error};
    if (!rebuilt.ok()) {
        err << kProgram << " : " << solutionPath << " : " << rebuilt.error << '\n';
        return kExitUnreadable;
    }
    const MadeExercise made = makeExercise(*solution, choices);
    if (!made.ok()) {
        err << kProgram << " : " << solutionPath << " : " << made.error << '\n';
        printMessages(made.checks, err);
        if (!made.checks.empty())
            return kExitChecksFailed;
        return kExitUsage;
    }
    const FileStatus written = writeCircuitFile(*made.board, outPath);
    if (!written.ok()) {
        err << kProgram << " : " << outPath << " : " << written.error << '\n';
        return kExitUnreadable;
    }
    return kExitDone;
}

std::string writeGradeBook(const std::string &bookPath, const std::vector<std::string> &graded, const std::string &csv)
{
    for (const std::string &file : graded)
        if (sameExistingFile(bookPath, file))
            return "le carnet de notes ne peut pas remplacer le fichier " + file + ".";
    const std::vector<std::uint8_t> bytes(csv.begin(), csv.end());
    const SaveOutcome saved = saveFileSafely(bookPath, bytes);
    return saved.error;
}

}  // namespace gvl
