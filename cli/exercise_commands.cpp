#include "exercise_commands.h"

#include <filesystem>
#include <memory>
#include <sstream>

#include "cli_commands.h"
#include "exercise/exercise_making.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "files/safe_save.h"

namespace gvl {

namespace {

constexpr const char *kProgram = "gravelune-cli";

// The options that take a value, in the commands of this file and the others.
bool takesValue(const std::string &option)
{
    return option == "--statement" || option == "--keep" || option == "--allow" || option == "--feedback" ||
           option == "--display";
}

int usage(std::ostream &err, const std::string &problem)
{
    err << kProgram << " : " << problem << "\n"
        << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
    return kExitUsage;
}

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

std::string commandWord(const std::vector<std::string> &args)
{
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &a = args[k];
        if (a.size() > 1 && a.front() == '-') {
            if (takesValue(a) || a == "--csv")
                ++k;
            continue;
        }
        return a;
    }
    return "";
}

int runExerciseCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    ExerciseChoices choices;
    bool statementGiven = false, keepGiven = false, allowGiven = false, feedbackGiven = false;
    std::vector<std::string> positional;
    for (std::size_t k = 0; k < args.size(); ++k) {
        std::string a = args[k];
        std::string value;
        bool hasValue = false;
        if (const std::size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            hasValue = true;
        }
        if (a == "--help" || a == "-h") {
            out << kCliHelp;
            return kExitDone;
        }
        if (!takesValue(a) || a == "--display") {
            if (a.size() > 1 && a.front() == '-')
                return usage(err, a == "--display" || a == "--csv" || a == "--minimal"
                                      ? "l'option " + a + " ne s'emploie pas avec exercise."
                                      : "option inconnue « " + a + " ».");
            positional.push_back(a);
            continue;
        }
        if (!hasValue) {
            if (k + 1 >= args.size())
                return usage(err, "l'option " + a + " attend une valeur.");
            value = args[++k];
        }
        bool &given = a == "--statement" ? statementGiven
                      : a == "--keep"    ? keepGiven
                      : a == "--allow"   ? allowGiven
                                         : feedbackGiven;
        if (given)
            return usage(err, "l'option " + a + " est donnée deux fois.");
        given = true;
        if (a == "--statement") {
            choices.statement = value;
        } else if (a == "--keep") {
            choices.keptKinds = 0;
            for (const std::string &key : splitKeys(value)) {
                const std::optional<Kind> kind = kindOfKey(key);
                if (!kind)
                    return usage(err, "« " + key + " » n'est pas une sorte d'élément (" + kindKeys() + ").");
                choices.keptKinds |= 1u << static_cast<int>(*kind);
            }
        } else if (a == "--allow") {
            choices.allowedTools = 0;
            for (const std::string &key : splitKeys(value)) {
                bool found = false;
                for (int t = 0; t < kExerciseToolCount; ++t)
                    if (key == exerciseToolFacts(static_cast<ExerciseTool>(t)).key) {
                        choices.allowedTools |= 1u << t;
                        found = true;
                    }
                if (!found)
                    return usage(err, "« " + key + " » n'est pas un outil (" + toolKeys() + ").");
            }
        } else {
            const std::optional<Feedback> feedback = feedbackOfKey(value);
            if (!feedback)
                return usage(err, "le mode de vérification « " + value + " » n'est pas rows, count ou none.");
            choices.feedback = *feedback;
        }
    }
    // positional[0] is the command word.
    if (positional.size() < 2)
        return usage(err, "il manque le fichier de la solution.");
    if (positional.size() < 3)
        return usage(err, "il manque le fichier de l'exercice à écrire.");
    if (positional.size() > 3)
        return usage(err, "argument en trop « " + positional[3] + " ».");
    if (!statementGiven)
        return usage(err, "il manque l'énoncé (--statement TEXTE).");
    const std::string &solutionPath = positional[1];
    const std::string &outPath = positional[2];
    if (sameExistingFile(solutionPath, outPath))
        return usage(err, "l'exercice ne peut pas remplacer le fichier de la solution.");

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
        for (const std::string &m : made.checks)
            err << m << '\n';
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

std::optional<std::string> takeGradeBookPath(std::vector<std::string> &args, std::string &error)
{
    std::optional<std::string> path;
    for (std::size_t k = 0; k < args.size();) {
        const std::string &a = args[k];
        if (a != "--csv" && a.rfind("--csv=", 0) != 0) {
            k += takesValue(a) && k + 1 < args.size() ? 2 : 1;
            continue;
        }
        if (path) {
            error = "l'option --csv est donnée deux fois.";
            return std::nullopt;
        }
        if (a == "--csv") {
            if (k + 1 >= args.size()) {
                error = "l'option --csv attend le fichier du carnet de notes.";
                return std::nullopt;
            }
            path = args[k + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(k),
                       args.begin() + static_cast<std::ptrdiff_t>(k) + 2);
        } else {
            path = a.substr(6);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(k));
        }
        if (path->empty()) {
            error = "l'option --csv attend le fichier du carnet de notes.";
            return std::nullopt;
        }
    }
    return path;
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
