#include "cli_commands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>

#include "board/board_view.h"
#include "board/circuit.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

namespace gvl {

const char *const kCliHelp =
    "Usage :\n"
    "  gravelune-cli table FICHIER.gvl [--display N]\n"
    "  gravelune-cli equations FICHIER.gvl [--display N]\n"
    "  gravelune-cli check FICHIER.gvl\n"
    "  gravelune-cli --help\n"
    "\n"
    "Ouvre un circuit enregistré par GRAVELUNE et donne ce que montre sa fenêtre\n"
    "de table de vérité.\n"
    "\n"
    "Commandes :\n"
    "  table      la table de vérité, colonnes séparées par des tabulations : une\n"
    "             ligne d'en-têtes (les entrées de la dernière à la première, puis\n"
    "             les sorties de la dernière à la première), puis une ligne de\n"
    "             chiffres 0 et 1 par combinaison des entrées, de 0 à 2^n - 1.\n"
    "  equations  une ligne par sortie, de la première à la dernière :\n"
    "             « nom = équation ».\n"
    "  check      les vérifications faites avant un test : affiche le message de\n"
    "             chaque vérification qui échoue, rien si toutes réussissent.\n"
    "\n"
    "Options :\n"
    "  --display N  la table ou les équations de l'afficheur N (1 à 4), segments\n"
    "               a à g. Sans sortie et sans cette option, c'est l'afficheur 1.\n"
    "  --help       affiche cette aide.\n"
    "\n"
    "Codes de retour :\n"
    "  0   terminé\n"
    "  1   le fichier ne peut pas être lu\n"
    "  2   le circuit ne passe pas les vérifications (pour table et equations,\n"
    "      les messages vont sur la sortie d'erreur)\n"
    "  64  arguments incorrects\n";

namespace {

constexpr const char *kProgram = "gravelune-cli";

enum class Command { Table, Equations, Check };

struct Request {
    bool help = false;
    Command command = Command::Table;
    std::string path;
    int display = 0;  // 0: the table the window opens on
};

struct ParsedArgs {
    Request request;
    std::string error;  // a usage error, in French
};

std::optional<Command> commandNamed(const std::string &name)
{
    if (name == "table")
        return Command::Table;
    if (name == "equations")
        return Command::Equations;
    if (name == "check")
        return Command::Check;
    return std::nullopt;
}

// A display number as given after --display: 1 to 4, digits only.
std::string parseDisplayNumber(const std::string &text, int &number)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-' || text.front() == '+')
        return "le numéro d'afficheur « " + text + " » n'est pas un nombre entier.";
    if (value < 1 || value > kMaxDisplays)
        return "il n'y a pas d'afficheur " + text + " : les afficheurs sont numérotés de 1 à 4.";
    number = value;
    return {};
}

ParsedArgs parseArgs(const std::vector<std::string> &args)
{
    ParsedArgs parsed;
    Request &request = parsed.request;
    std::vector<std::string> positional;
    bool displayGiven = false;

    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &a = args[k];
        if (a == "--help" || a == "-h") {
            request.help = true;
            return parsed;
        }
        if (a == "--display" || a.rfind("--display=", 0) == 0) {
            if (displayGiven) {
                parsed.error = "l'option --display est donnée deux fois.";
                return parsed;
            }
            displayGiven = true;
            std::string value;
            if (a == "--display") {
                if (k + 1 >= args.size()) {
                    parsed.error = "l'option --display attend un numéro d'afficheur.";
                    return parsed;
                }
                value = args[++k];
            } else {
                value = a.substr(std::string("--display=").size());
            }
            parsed.error = parseDisplayNumber(value, request.display);
            if (!parsed.error.empty())
                return parsed;
            continue;
        }
        if (a.size() > 1 && a.front() == '-') {
            parsed.error = "option inconnue « " + a + " ».";
            return parsed;
        }
        positional.push_back(a);
    }

    if (positional.empty()) {
        parsed.error = "il manque la commande (table, equations ou check).";
        return parsed;
    }
    const std::optional<Command> command = commandNamed(positional[0]);
    if (!command) {
        parsed.error = "commande inconnue « " + positional[0] + " ».";
        return parsed;
    }
    request.command = *command;
    if (positional.size() < 2) {
        parsed.error = "il manque le fichier du circuit.";
        return parsed;
    }
    if (positional.size() > 2) {
        parsed.error = "argument en trop « " + positional[2] + " ».";
        return parsed;
    }
    request.path = positional[1];
    if (displayGiven && request.command == Command::Check) {
        parsed.error = "l'option --display ne s'emploie pas avec check.";
        return parsed;
    }
    return parsed;
}

int usageError(std::ostream &err, const std::string &problem)
{
    err << kProgram << " : " << problem << "\n"
        << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
    return kExitUsage;
}

// A message as the program shows it in a message box, its carriage returns
// as line feeds.
std::string messageText(const std::string &message)
{
    std::string text = message;
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

// Messages one after the other, a blank line between two.
void printMessages(const std::vector<std::string> &messages, std::ostream &s)
{
    for (std::size_t k = 0; k < messages.size(); ++k) {
        if (k > 0)
            s << '\n';
        s << messageText(messages[k]) << '\n';
    }
}

// Keeps the errors that opening a circuit reports (a sixteenth output).
class ErrorsView : public BoardView {
public:
    std::vector<std::string> errors;
    void errorReported(const std::string &, const std::string &text) override
    {
        if (std::find(errors.begin(), errors.end(), text) == errors.end())
            errors.push_back(text);
    }
};

struct OpenedCircuit {
    std::unique_ptr<Circuit> circuit;
    std::string error;  // why the file cannot be opened, in French
};

// Opens a circuit file as the program does: read it, then rebuild the circuit
// with the placing routines. Errors the rebuild reports go to `err`.
OpenedCircuit openCircuit(const std::string &path, std::ostream &err)
{
    OpenedCircuit opened;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        opened.error = "Ce circuit n'existe pas.";
        return opened;
    }
    const CircuitFileRead read = readCircuitFile(path);
    if (!read.ok()) {
        opened.error = read.error;
        return opened;
    }
    auto circuit = std::make_unique<Circuit>(1);
    ErrorsView view;
    circuit->setView(&view);
    circuit->circuitPath = path;
    const FileStatus rebuilt = rebuildCircuitFromLayers(*circuit, read.data);
    circuit->setView(nullptr);
    if (!rebuilt.ok()) {
        opened.error = rebuilt.error;
        return opened;
    }
    printMessages(view.errors, err);
    opened.circuit = std::move(circuit);
    return opened;
}

void printTable(const TruthTable &t, std::ostream &out)
{
    bool first = true;
    for (const auto *headers : {&t.inputHeaders, &t.valueHeaders}) {
        for (const std::string &h : *headers) {
            out << (first ? "" : "\t") << h;
            first = false;
        }
    }
    out << '\n';
    for (int i = 0; i < t.tableRowCount(); ++i) {
        for (int k = 0; k < t.tableColumnCount(); ++k)
            out << (k > 0 ? "\t" : "") << t.cell(k, i);
        out << '\n';
    }
}

void printEquations(const std::vector<EquationLine> &lines, std::ostream &out)
{
    for (const EquationLine &line : lines)
        out << line.name << " = " << line.expression << '\n';
}

}  // namespace

int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    const ParsedArgs parsed = parseArgs(args);
    if (!parsed.error.empty())
        return usageError(err, parsed.error);
    const Request &request = parsed.request;
    if (request.help) {
        out << kCliHelp;
        return kExitDone;
    }

    OpenedCircuit opened = openCircuit(request.path, err);
    if (!opened.circuit) {
        err << kProgram << " : " << request.path << " : " << opened.error << '\n';
        return kExitUnreadable;
    }
    Circuit &circuit = *opened.circuit;
    const auto engine = std::make_unique<Engine>();

    const CheckResult checks = runChecks(circuit, *engine);
    if (request.command == Command::Check) {
        printMessages(checks.messages, out);
        return checks.failed() ? kExitChecksFailed : kExitDone;
    }
    if (checks.failed()) {
        printMessages(checks.messages, err);
        return kExitChecksFailed;
    }

    TableChoice choice = openingTableChoice(circuit);
    if (request.display > 0) {
        const int displays = circuit.kind(Kind::Display).count;
        if (request.display > displays)
            return usageError(err, "ce circuit n'a pas d'afficheur " + std::to_string(request.display) +
                                       " : il en a " + std::to_string(displays) + ".");
        choice = {true, request.display};
    }

    // The window computes the table, then the equations from the last row's levels.
    const TruthTable table = computeTruthTable(circuit, *engine, choice);
    bool cut = false;
    if (request.command == Command::Table) {
        printTable(table, out);
    } else {
        const std::vector<EquationLine> lines = equationLines(circuit, *engine, choice);
        printEquations(lines, out);
        cut = someEquationCut(lines);
    }
    if (table.workListFull)
        err << messageText(kWorkListFullMessage) << '\n';
    if (cut)
        err << kEquationTooLongMessage << '\n';
    return kExitDone;
}

}  // namespace gvl
