/*
 * Runs the gravelune-cli commands table, equations, check, grade and sheet, and hands kmap, steps
 * and exercise to their own runners. runCli finds the command word; parseArgs reads the line with
 * scanArguments and then checks which options go together; runCommand executes the resulting
 * Request. Before anything is read, runCommand refuses output that would land in a circuit it
 * reads. It then grades, or launches the sheet program, or opens the circuit, runs the checks and
 * prints the table, CSV or equations. finishedOutput turns any failed write to the results stream
 * into its own exit code. openCircuit and circuitTable share one way of opening a circuit.
 */
#include "cli_commands.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>

// The process environment, passed unchanged to the sheet program by posix_spawn in runSheet.
extern char **environ;

#include "board/board_view.h"
#include "board/circuit.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "exercise/grade_book.h"
#include "arguments.h"
#include "exercise_commands.h"
#include "files/circuit_file.h"
#include "files/circuit_recognition.h"
#include "files/circuit_rebuild.h"
#include "files/escaped_text.h"
#include "files/safe_save.h"
#include "output_stream.h"
#include "kmap_command.h"
#include "truthtable/minimal_sum.h"
#include "truthtable/product_of_sums.h"
#include "truthtable/table_csv.h"
#include "truthtable/table_equations.h"
#include "truthtable/truth_table.h"

namespace gvl {

// The text that runCommand prints for --help.
const char *const kCliHelp =
    "Usage :\n"
    "  gravelune-cli table FICHIER.gvl [--display N]\n"
    "  gravelune-cli equations FICHIER.gvl [--display N]\n"
    "  gravelune-cli check FICHIER.gvl\n"
    "  gravelune-cli table --csv [--separator ';'] FICHIER.gvl [--display N]\n"
    "  gravelune-cli equations --minimal [--pos] FICHIER.gvl [--display N]\n"
    "  gravelune-cli grade REFERENCE.gvl FICHIER.gvl... [--csv NOTES.csv] [--separator ',']\n"
    "  gravelune-cli exercise SOLUTION.gvl EXERCICE.gvl (--statement TEXTE | --statement-file F)\n"
    "                [--keep SORTES] [--allow OUTILS] [--feedback rows|count|none]\n"
    "                [--key CORRIGE.gvl]\n"
    "  gravelune-cli sheet FICHIER.gvl FICHE.pdf [--minimal] [--kmaps] [--display N]\n"
    "  gravelune-cli kmap FICHIER.gvl [--output NOM] [--pos] [--svg TABLEAU.svg] [--display N]\n"
    "  gravelune-cli steps FICHIER.gvl --from BITS --to BITS [--vcd SORTIE.vcd]\n"
    "  gravelune-cli --help\n"
    "\n"
    "Ouvre un circuit enregistré par GRAVELUNE et donne ce que montre sa fenêtre\n"
    "de table de vérité.\n"
    "\n"
    "Les options peuvent se placer n'importe où, avant la commande comme après.\n"
    "« -- » termine les options : ce qui suit est un nom de fichier, même s'il\n"
    "commence par un tiret (gravelune-cli table -- -essai.gvl).\n"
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
    "  grade      compare la table de chaque FICHIER à celle de la RÉFÉRENCE,\n"
    "             sortie par sortie (même nom, sinon même numéro). Une ligne par\n"
    "             fichier, champs séparés par des tabulations : le fichier,\n"
    "             « conforme » ou « non conforme », les lignes qui diffèrent\n"
    "             (chiffres des entrées, ou -), les remarques (vérifications qui\n"
    "             échouent, sorties absentes..., sorties appariées par numéro,\n"
    "             ou -). Puis une ligne de bilan. Un nom n'apparie deux sorties\n"
    "             que s'il est unique dans chacun des deux circuits. Dans les\n"
    "             noms et les remarques, les caractères de commande sont écrits\n"
    "             \\t (tabulation), \\n (saut de ligne), \\r (retour chariot),\n"
    "             \\xHH (un octet, en hexadécimal) et la barre oblique inverse\n"
    "             \\\\, pour que chaque fichier tienne sur sa ligne.\n"
    "             La RÉFÉRENCE peut être un exercice (ou le corrigé d'un exercice\n"
    "             none) : sa table cible sert alors de référence, et chaque\n"
    "             fichier doit en plus être fait à partir de cet exercice, ne\n"
    "             contenir que des éléments d'outils permis et garder les éléments\n"
    "             imposés à leur place.\n"
    "  exercise   fait un exercice de la SOLUTION : l'énoncé, la table cible (les\n"
    "             sorties de la solution pour chaque ligne), les éléments laissés\n"
    "             sur la planche (verrouillés), les outils permis et ce que dit la\n"
    "             vérification. La solution elle-même n'est pas gardée.\n"
    "  sheet      la fiche de TP du circuit en PDF (A4) : titre, nom du fichier,\n"
    "             dessin de la plaque, table de vérité et équations. Le PDF ne\n"
    "             peut pas être le circuit lui-même ; s'il ne peut pas être\n"
    "             écrit, le fichier qui portait déjà ce nom reste tel quel.\n"
    "  kmap       le tableau de Karnaugh de chaque sortie (2 à 6 entrées) : la\n"
    "             grille (codes de Gray sur les bords), l'équation minimale,\n"
    "             puis une ligne par groupe : son produit (ou sa somme), une\n"
    "             tabulation et les numéros de ligne de ses cases.\n"
    "  steps      un changement des entrées suivi pas à pas, un temps de porte\n"
    "             par étape : les entrées passent de la combinaison --from à la\n"
    "             combinaison --to (un chiffre 0 ou 1 par entrée, E0 en premier),\n"
    "             puis une ligne par étape avec les sorties qui changent, enfin le\n"
    "             nombre d'étapes jusqu'aux niveaux stables, ou le message d'un\n"
    "             circuit qui oscille. --vcd écrit le chronogramme au format VCD.\n"
    "\n"
    "Options :\n"
    "  --display N  la table ou les équations de l'afficheur N (1 à 4), segments\n"
    "               a à g. Sans sortie et sans cette option, c'est l'afficheur 1.\n"
    "  --csv        la table en valeurs séparées par des virgules (UTF-8), une\n"
    "               ligne d'en-têtes puis une ligne par combinaison ; un nom qui\n"
    "               commence par =, +, -, @ y est précédé d'une apostrophe.\n"
    "  --separator C  avec table --csv, le séparateur : « , » (par défaut) ou\n"
    "               « ; » (celui qu'attendent les tableurs en français) ; avec\n"
    "               grade --csv : « ; » (par défaut) ou « , ».\n"
    "  --minimal    les équations simplifiées : la plus courte somme de produits\n"
    "               de chaque sortie (produits joints par « + », entrées d'un\n"
    "               produit jointes par « . », entrée inversée écrite -[nom]).\n"
    "               Avec sheet, la fiche les donne en plus.\n"
    "  --pos        avec equations --minimal et kmap : le plus court produit de\n"
    "               sommes (les zéros groupés), sommes en parenthèses jointes\n"
    "               par « . ».\n"
    "  --output NOM avec kmap : le tableau de cette sortie (ou de ce segment).\n"
    "  --svg F      avec kmap : le tableau en image SVG dans le fichier F.\n"
    "  --kmaps      avec sheet : les tableaux de Karnaugh sur la fiche.\n"
    "  --csv NOTES.csv  (avec grade) écrit aussi le carnet de notes : une ligne\n"
    "               par fichier (fichier, titre, résultat, lignes justes, lignes,\n"
    "               note sur 20, problèmes), en UTF-8 avec l'indicateur d'ordre\n"
    "               des octets (BOM) que les tableurs lisent, séparateur « ; ».\n"
    "               Un nom ou un titre qui commence par =, +, -, @ y est précédé\n"
    "               d'une apostrophe, pour qu'un tableur n'en fasse pas une formule.\n"
    "  --statement TEXTE  (avec exercise) l'énoncé ; les sauts de ligne y sont permis.\n"
    "  --statement-file F  (avec exercise) l'énoncé lu dans le fichier texte F (UTF-8).\n"
    "               Les fins de ligne de Windows y sont des sauts de ligne, une\n"
    "               tabulation des espaces jusqu'à la colonne multiple de 4 suivante.\n"
    "  --keep SORTES  (avec exercise) les sortes d'éléments laissées sur la planche,\n"
    "               séparées par des virgules : porte, del, connexion, afficheur,\n"
    "               decodeur, add1, add2, add4, vcc, masse, et3, ou3, et4, ou4.\n"
    "               Par défaut : del,afficheur,vcc,masse. Les entrées restent toujours.\n"
    "  --allow OUTILS  (avec exercise) les outils permis, séparés par des virgules :\n"
    "               et, et-non, ou, ou-non, ou-exclusif, ou-non-exclusif, oui, non,\n"
    "               del, afficheur, connexion, vcc, masse, et3, ou3, et4, ou4,\n"
    "               decodeur, add1, add2, add4. Par défaut : tous.\n"
    "  --feedback MODE  (avec exercise) ce que dit « Vérifier » : rows (chaque\n"
    "               ligne fausse), count (leur nombre), none (rien avant la\n"
    "               correction). Par défaut : rows.\n"
    "  --key F      (avec exercise) écrit aussi le corrigé dans F : l'exercice avec\n"
    "               sa table cible, la RÉFÉRENCE de grade. Obligatoire avec\n"
    "               --feedback none, dont l'exercice ne garde pas la table cible.\n"
    "  --help       affiche cette aide.\n"
    "\n"
    "Codes de retour :\n"
    "  0   terminé\n"
    "  1   le fichier ne peut pas être lu (ou le PDF, l'exercice, le carnet de\n"
    "      notes ne peut pas être écrit)\n"
    "  2   le circuit (ou la solution d'exercise) ne passe pas les vérifications\n"
    "      (pour table, equations et exercise, les messages vont sur la sortie\n"
    "      d'erreur), ou la RÉFÉRENCE de grade ne peut pas servir (la copie\n"
    "      d'élève d'un exercice none : il faut son corrigé)\n"
    "  3   grade : au moins un fichier n'est pas conforme à la référence\n"
    "  64  arguments incorrects (dont un fichier à écrire qui est un des\n"
    "      circuits lus)\n"
    "  74  les résultats n'ont pas pu être écrits sur la sortie standard\n"
    "      (disque plein...)\n";

namespace {

// Every error line this file writes starts with this name, followed by " : ".
constexpr const char *kProgram = "gravelune-cli";
// The executable that runSheet looks for in the same directory as the running program.
constexpr const char *kSheetProgram = "gravelune-sheet";

// Only the commands parseArgs handles; kmap, steps and exercise are routed away in runCli before a
// Request is built.
enum class Command { Table, Equations, Check, Grade, Sheet };

struct Request {
    bool help = false;
    Command command = Command::Table;
    std::string path;
    // When this is 0, openingTableChoice decides the table; parseArgs only stores 1 to
    // kMaxDisplays here.
    int display = 0;  // 0: the table the window opens on
    bool minimal = false;  // equations, sheet: the minimal sums
    bool csv = false;      // table: comma-separated values
    bool pos = false;      // equations --minimal: the minimal products of sums
    bool kmaps = false;    // sheet: the Karnaugh maps too
    // Set only to ',' or ';', because parseArgs rejects any other --separator text.
    char separator = 0;    // table --csv, grade --csv: the separator asked for; 0 the command's own
    // For sheet, parseArgs guarantees exactly one entry, the PDF. For table, equations and check,
    // it is empty.
    std::vector<std::string> more;  // grade: the files to grade; sheet: the PDF
    // Set only for grade, where --csv carries a file name instead of being a flag; it is never
    // empty.
    std::optional<std::string> gradeBook;  // grade --csv: the grade book's file
};

// The request is meaningful only when error is empty.
struct ParsedArgs {
    Request request;
    std::string error;  // a usage error, in French
};

// An exact, case-sensitive match: "Table" or "tables" gives nullopt.
std::optional<Command> commandNamed(const std::string &name)
{
    if (name == "table")
        return Command::Table;
    if (name == "equations")
        return Command::Equations;
    if (name == "check")
        return Command::Check;
    if (name == "grade")
        return Command::Grade;
    if (name == "sheet")
        return Command::Sheet;

    return std::nullopt;
}


// Reads the command line of table, equations, check, grade and sheet (the
// ways of arguments.h), then checks which of their options go together.
ParsedArgs parseArgs(const std::vector<std::string> &args)
{
    ParsedArgs parsed;
    Request &request = parsed.request;
    // The word is taken before scanning, so that the scan can judge each option by the command it
    // is used with.
    const std::string word = commandWord(args);
    const bool known = commandNamed(word).has_value();
    // An unknown or missing word still scans with table's options; the unknown command itself is
    // reported later, from positional[0].
    const std::vector<OptionSpec> options = optionsOf(known ? word : "table");
    Arguments scanned;
    parsed.error = scanArguments(args, known ? word : "", options, scanned);
    if (!parsed.error.empty())
        return parsed;
    // --help wins over every check below, but not over a scan error such as an unknown option.
    if (scanned.help) {
        request.help = true;
        return parsed;
    }
    const bool displayGiven = scanned.has("--display");
    if (displayGiven) {
        // The value is dereferenced once has() is true, so this relies on the option table
        // declaring --display as taking a value.
        parsed.error = parseDisplayNumber(*scanned.value("--display"), request.display);
        if (!parsed.error.empty())
            return parsed;
    }
    if (const std::string *separator = scanned.value("--separator")) {
        // Only the single characters are accepted, so "|" and ",," are refused, and [0] below is
        // the whole separator.
        if (*separator != "," && *separator != ";") {
            parsed.error = "séparateur « " + *separator + " » inconnu : « , » ou « ; ».";
            return parsed;
        }
        request.separator = (*separator)[0];
    }
    request.pos = scanned.has("--pos");
    request.kmaps = scanned.has("--kmaps");
    request.minimal = scanned.has("--minimal");
    // --csv means two things: with grade it names the grade book; with any other command it is a
    // flag whose value is ignored.
    if (word == "grade") {
        if (const std::string *book = scanned.value("--csv")) {
            // "--csv=" reaches here as an empty value and is refused, rather than writing to an
            // empty path.
            if (book->empty()) {
                parsed.error = "l'option --csv attend le fichier du carnet de notes.";
                return parsed;
            }
            request.gradeBook = *book;
        }
    } else {
        request.csv = scanned.has("--csv");
    }
    const std::vector<std::string> &positional = scanned.positional;

    if (positional.empty()) {
        parsed.error = "il manque la commande (table, equations, check, grade ou sheet).";
        return parsed;
    }
    // positional[0] is the command word, because commandWord and the scan both skip options and
    // their values.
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
    // Sheet needs the circuit and the PDF (3 words); the others need the circuit alone (2). Grade
    // is exempt from the upper limit below, so it accepts any number of files. Example: "table
    // a.gvl b.gvl" has 3 positionals against 2 wanted and fails on « b.gvl ».
    const std::size_t wanted = request.command == Command::Sheet ? 3 : 2;
    if (request.command == Command::Grade && positional.size() < 3) {
        parsed.error = "il manque les fichiers à comparer à la référence.";
        return parsed;
    }
    if (request.command == Command::Sheet && positional.size() < 3) {
        parsed.error = "il manque le fichier PDF de la fiche.";
        return parsed;
    }
    if (request.command != Command::Grade && positional.size() > wanted) {
        parsed.error = "argument en trop « " + positional[wanted] + " ».";
        return parsed;
    }
    request.path = positional[1];
    // Everything after the circuit: the graded files for grade, the PDF for sheet, and nothing for
    // the rest.
    request.more.assign(positional.begin() + 2, positional.end());
    // The pairing checks run in a fixed order, and only the first one that fails is reported;
    // "equations --csv --separator ;" reports --csv, not --separator.
    if (request.csv && request.command != Command::Table) {
        parsed.error = "l'option --csv ne s'emploie qu'avec table.";
        return parsed;
    }
    // csv is only ever set outside grade and gradeBook only inside it, so this accepts exactly
    // table --csv and grade --csv.
    if (request.separator != 0 && !request.csv && !request.gradeBook) {
        parsed.error = "l'option --separator ne s'emploie qu'avec table --csv et grade --csv.";
        return parsed;
    }
    if (request.minimal && request.command != Command::Equations && request.command != Command::Sheet) {
        parsed.error = "l'option --minimal ne s'emploie qu'avec equations et sheet.";
        return parsed;
    }
    // --pos is refused even with equations unless --minimal is also given.
    if (request.pos && (request.command != Command::Equations || !request.minimal)) {
        parsed.error = "l'option --pos ne s'emploie qu'avec equations --minimal et kmap.";
        return parsed;
    }
    if (request.kmaps && request.command != Command::Sheet) {
        parsed.error = "l'option --kmaps ne s'emploie qu'avec sheet.";
        return parsed;
    }
    if (displayGiven && request.command == Command::Grade) {
        parsed.error = "l'option --display ne s'emploie pas avec grade.";
        return parsed;
    }
    if (displayGiven && request.command == Command::Check) {
        parsed.error = "l'option --display ne s'emploie pas avec check.";
        return parsed;
    }
    return parsed;
}


}  // namespace

// A message as the program shows it in a message box, its carriage returns
// as line feeds.
std::string messageText(const std::string &message)
{
    // Each '\r' becomes its own '\n', so "a\r\nb" turns into "a\n\nb".
    std::string text = message;
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

// Messages one after the other, a blank line between two.
void printMessages(const std::vector<std::string> &messages, std::ostream &s)
{
    // Example: {"A", "B"} prints "A\n\nB\n". An empty list prints nothing.
    for (std::size_t k = 0; k < messages.size(); ++k) {
        if (k > 0)
            s << '\n';
        s << messageText(messages[k]) << '\n';
    }
}

namespace {

// Keeps the errors that opening a circuit reports (a sixteenth output).
class ErrorsView : public BoardView {
public:
    // Each distinct text is kept once, in first-reported order; the first argument of
    // errorReported is ignored.
    std::vector<std::string> errors;
    void errorReported(const std::string &, const std::string &text) override
    {
        if (std::find(errors.begin(), errors.end(), text) == errors.end())
            errors.push_back(text);
    }
};

}  // namespace

// On failure, error is filled and circuit stays null, which is how callers tell the two cases
// apart.
OpenedCircuit openCircuit(const std::string &path, std::ostream &err)
{
    OpenedCircuit opened;
    // The reader refuses what is not a regular file without waiting on it,
    // and says why a file cannot be opened (missing, access refused ...).
    const CircuitFileRead read = readCircuitFile(path);
    if (!read.ok()) {
        opened.error = read.error;
        return opened;
    }
    // A notice is not a failure: it is printed, and opening continues.
    if (!read.notice.empty())
        err << kProgram << " : " << path << " : " << read.notice << '\n';
    auto circuit = std::make_unique<Circuit>(1);
    ErrorsView view;
    circuit->setView(&view);
    circuit->circuitPath = path;
    const FileStatus rebuilt = rebuildCircuitFromLayers(*circuit, read.data);
    circuit->setView(nullptr);
    // On a failed rebuild, the errors the view collected are dropped, and only the rebuild's own
    // error is returned.
    if (!rebuilt.ok()) {
        opened.error = rebuilt.error;
        return opened;
    }
    // The collected errors go to err, so the command's results on out stay free of them.
    printMessages(view.errors, err);
    opened.circuit = std::move(circuit);
    return opened;
}

namespace {

// Example with inputs A and B and one output S: "A\tB\tS\n", then one line per row such as
// "0\t1\t1\n". Headers are inputHeaders followed by valueHeaders.
void printTable(const TruthTable &t, std::ostream &out)
{
    // The whole table is put together as one text and written at once: a
    // stream insertion per cell cost more than the table's computation.
    std::string text;
    bool first = true;
    for (const auto *headers : {&t.inputHeaders, &t.valueHeaders}) {
        for (const std::string &h : *headers) {
            if (!first)
                text += '\t';
            text += h;
            first = false;
        }
    }
    text += '\n';
    // to_chars writes the digits here without a terminator; append copies exactly up to end.
    char digits[16];
    for (int i = 0; i < t.tableRowCount(); ++i) {
        for (int k = 0; k < t.tableColumnCount(); ++k) {
            if (k > 0)
                text += '\t';
            const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, t.cell(k, i));
            text.append(digits, end);
        }
        text += '\n';
    }
    out << text;
}

// One "name = expression" line per entry, in the order the list gives them.
void printEquations(const std::vector<EquationLine> &lines, std::ostream &out)
{
    for (const EquationLine &line : lines)
        out << line.name << " = " << line.expression << '\n';
}

// ---- grading (exercise/grade_book.h)

int runGrade(const Request &request, std::ostream &out, std::ostream &err)
{
    // Without a table, the reference cannot be used at all, and nothing is graded.
    const GradeReference reference = gradeReferenceOf(request.path);
    if (!reference.table) {
        std::string problems;
        for (const std::string &p : reference.problems)
            problems += (problems.empty() ? "" : " | ") + p;
        err << kProgram << " : " << escapedControls(request.path) << " : "
            << (problems.empty() ? "-" : escapedControls(problems)) << '\n';
        // A reference that opened but gave no table counts as failed checks; one that could not be
        // opened counts as unreadable.
        return reference.opened ? kExitChecksFailed : kExitUnreadable;
    }
    int conforming = 0;
    std::vector<FileGrade> grades;
    // Each file's line is printed as soon as it is graded; conforming is counted by adding each
    // grade's conforming value.
    for (const std::string &file : request.more) {
        grades.push_back(gradeFile(reference, file));
        conforming += grades.back().conforming;
        out << gradeLine(grades.back());
    }
    // parseArgs requires at least one graded file, so total is at least 1.
    const int total = static_cast<int>(request.more.size());
    out << "Bilan : " << conforming << " conforme(s) sur " << total << '\n';
    // The grade book is written after every line and the summary are out. If writing it fails, the
    // run exits as unreadable even when every file conforms.
    if (request.gradeBook) {
        const char separator = request.separator != 0 ? request.separator : kCsvSemicolon;
        if (const std::string why = writeGradeBook(*request.gradeBook, gradeBookCsv(grades, separator)); !why.empty()) {
            err << kProgram << " : " << *request.gradeBook << " : " << why << '\n';
            return kExitUnreadable;
        }
    }
    // Example: 3 files with 2 conforming gives kExitDiffers; 3 of 3 gives kExitDone.
    return conforming == total ? kExitDone : kExitDiffers;
}

// ---- the lab sheet, made by the program beside this one

// The sheet program gets the request again in a fixed form, the names after
// "--", so that a name that starts with a dash stays a name.
int runSheet(const Request &request, std::ostream &out, std::ostream &err)
{
    // front() exists because parseArgs refuses sheet without a PDF.
    const std::string &pdf = request.more.front();
    // Both refusals come before the sheet program is looked for, so a PDF that would overwrite the
    // circuit is refused even when that program is absent.
    if (sameExistingFile(request.path, pdf))
        return usageError(err, "le fichier PDF « " + pdf + " » est le circuit lui-même : la fiche le remplacerait.");
    if (const std::string refused = circuitOverwriteRefusal(pdf); !refused.empty())
        return usageError(err, pdf + " : " + refused);
    std::error_code ec;
    // The running executable's path is found through the Linux /proc link; on failure ec is set
    // and self is empty.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path maker = self.parent_path() / kSheetProgram;
    // ec covers both the failed link read and a failing exists check.
    if (ec || !std::filesystem::exists(maker, ec)) {
        err << kProgram << " : le programme " << kSheetProgram << " est introuvable à côté de " << kProgram << ".\n";
        return kExitUnreadable;
    }
    std::vector<std::string> all{maker.string()};
    if (request.minimal)
        all.push_back("--minimal");
    if (request.kmaps)
        all.push_back("--kmaps");
    // --display is forwarded only when given, so the sheet program makes its own default choice
    // otherwise.
    if (request.display > 0)
        all.insert(all.end(), {"--display", std::to_string(request.display)});
    all.insert(all.end(), {"--", request.path, pdf});
    std::vector<char *> argv;
    // posix_spawn wants mutable char pointers. They point into all, which stays alive until the
    // child is started.
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // Flushing first keeps this program's buffered output from appearing after the child's output.
    out.flush();
    err.flush();
    pid_t pid = 0;
    // posix_spawn is called with the full path in all[0], so no PATH search takes place.
    if (posix_spawn(&pid, all[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        err << kProgram << " : le programme " << kSheetProgram << " n'a pas pu être lancé.\n";
        return kExitUnreadable;
    }
    int status = 0;
    // A wait interrupted by a signal is retried until the child's status arrives.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The child's exit code becomes this program's; a child ended by a signal counts as
    // unreadable.
    return WIFEXITED(status) ? WEXITSTATUS(status) : kExitUnreadable;
}

// The circuits a command reads.
std::vector<std::string> inputsOf(const Request &request)
{
    // The sheet's PDF is written, not read, so it is left out of the inputs.
    std::vector<std::string> inputs{request.path};
    if (request.command != Command::Sheet)
        inputs.insert(inputs.end(), request.more.begin(), request.more.end());
    return inputs;
}

// The file the results are written to, when `out` writes to one: a command
// never writes into a circuit it reads ("table C.gvl >> C.gvl").
std::string outputIsAnInput(const Request &request, std::ostream &out)
{
    // Only results going to a regular file through FileOutputBuffer can be compared; a terminal or
    // a pipe gives "".
    const auto *file = dynamic_cast<const FileOutputBuffer *>(out.rdbuf());
    struct stat written {};
    if (!file || ::fstat(file->fd(), &written) != 0 || !S_ISREG(written.st_mode))
        return {};
    for (const std::string &input : inputsOf(request)) {
        struct stat read {};
        // Matching device and inode catches the same file under another name, such as a hard link
        // or "./C.gvl". The first input that matches is returned.
        if (::stat(input.c_str(), &read) == 0 && read.st_dev == written.st_dev && read.st_ino == written.st_ino)
            return input;
    }
    return {};
}

int runCommand(const Request &request, std::ostream &out, std::ostream &err)
{
    if (request.help) {
        out << kCliHelp;
        return kExitDone;
    }
    // Refused before anything is read or computed, so the input is never truncated by results.
    if (const std::string input = outputIsAnInput(request, out); !input.empty())
        return usageError(err, "la sortie standard est le fichier « " + input +
                                   " » que la commande lit : ses résultats le remplaceraient.");
    // The grade book never replaces a file graded: refused before grading anything.
    if (request.gradeBook)
        for (const std::string &input : inputsOf(request))
            if (sameExistingFile(*request.gradeBook, input))
                return usageError(err, "le carnet de notes « " + *request.gradeBook + " » est le fichier « " + input +
                                           " » que la commande lit : il le remplacerait.");
    // Checked after the comparison with the inputs, so a grade book naming a graded file gets the
    // more specific message.
    if (request.gradeBook)
        if (const std::string refused = circuitOverwriteRefusal(*request.gradeBook); !refused.empty())
            return usageError(err, *request.gradeBook + " : " + refused);
    if (request.command == Command::Grade)
        return runGrade(request, out, err);
    if (request.command == Command::Sheet)
        return runSheet(request, out, err);

    OpenedCircuit opened = openCircuit(request.path, err);
    if (!opened.circuit) {
        err << kProgram << " : " << request.path << " : " << opened.error << '\n';
        return kExitUnreadable;
    }
    Circuit &circuit = *opened.circuit;
    const auto engine = std::make_unique<Engine>();

    // The checks run for every command that reaches this point. check prints their messages on out
    // as its result; the others print them on err and stop.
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
        // The display number is checked against this circuit's displays. Example: --display 3 on a
        // circuit with 2 displays is a usage error that says it has 2.
        const int displays = circuit.kind(Kind::Display).count;
        if (request.display > displays)
            return usageError(err, "ce circuit n'a pas d'afficheur " + std::to_string(request.display) +
                                       " : il en a " + std::to_string(displays) + ".");
        choice = {true, request.display};
    }

    // The window computes the table, then the equations from the last row's levels.
    const TruthTable table = computeTruthTable(circuit, *engine, choice);
    // Only the plain equations branch can cut an equation; the minimal branches print within
    // tableBudget instead.
    bool cut = false;
    if (request.command == Command::Table && request.csv) {
        out << tableCsv(table, request.separator != 0 ? request.separator : kCsvComma);
    } else if (request.command == Command::Table) {
        printTable(table, out);
    } else if (request.minimal) {
        // Within the table's budget: a sum or product not proven minimal says so.
        printEquations(request.pos ? minimalProductLinesWithin(table, tableBudget())
                                   : minimalEquationLinesWithin(table, tableBudget()),
                       out);
    } else {
        const std::vector<EquationLine> lines = equationLines(circuit, *engine, choice);
        printEquations(lines, out);
        cut = someEquationCut(lines);
    }
    // Both warnings go to err after the results, and the exit code stays kExitDone.
    if (table.workListFull)
        err << messageText(kWorkListFullMessage) << '\n';
    if (cut)
        err << kEquationTooLongMessage << '\n';
    return kExitDone;
}

}  // namespace

namespace {

// Results that did not all reach their file are a failure, whatever the command found.
int finishedOutput(int code, std::ostream &out, std::ostream &err)
{
    // Buffered text is flushed first, so that a failing write shows up in the stream state checked
    // next.
    out.flush();
    if (!out) {
        const auto *file = dynamic_cast<const FileOutputBuffer *>(out.rdbuf());
        // The system error is shown only when the buffer is a FileOutputBuffer that recorded one.
        const int error = file ? file->writeError() : 0;
        err << kProgram << " : la sortie standard n'a pas pu être écrite"
            << (error ? " : " + systemErrorReason(error) : std::string()) << ".\n";
        // This replaces whatever code the command returned, including a failure code.
        return kExitOutputFailed;
    }
    return code;
}

}  // namespace

std::string parseDisplayNumber(const std::string &text, int &number)
{
    int value = 0;
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // text.empty() is tested first, so front() is never reached on an empty string. Signs are
    // refused explicitly because from_chars accepts a leading '-'. Examples: "2x" stops early and
    // ptr != end; "99999999999" overflows, so ec is set. Both give the "not an integer" message.
    if (text.empty() || ec != std::errc() || ptr != end || text.front() == '-' || text.front() == '+')
        return "le numéro d'afficheur « " + text + " » n'est pas un nombre entier.";
    // "0" parses but is out of range. On any error, number keeps its previous value.
    if (value < 1 || value > kMaxDisplays)
        return "il n'y a pas d'afficheur " + text + " : les afficheurs sont numérotés de 1 à 4.";
    number = value;
    return {};
}

int usageError(std::ostream &err, const std::string &problem)
{
    // Two lines: the problem itself, then a pointer to --help.
    err << kProgram << " : " << problem << "\n"
        << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
    return kExitUsage;
}

int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    // kmap, steps and exercise are in files of their own; all read their
    // command lines the ways of arguments.h.
    const std::string word = commandWord(args);
    // These commands read their own options, so they are routed away before parseArgs, which would
    // reject them as unknown commands.
    if (word == "kmap")
        return finishedOutput(runKmapCommand(args, out, err), out, err);
    if (word == "steps")
        return finishedOutput(runSteps(args, out, err), out, err);
    if (word == "exercise")
        return finishedOutput(runExerciseCommand(args, out, err), out, err);
    const ParsedArgs parsed = parseArgs(args);
    // Usage errors return directly, without passing through finishedOutput, since nothing was
    // written to out.
    if (!parsed.error.empty())
        return usageError(err, parsed.error);
    return finishedOutput(runCommand(parsed.request, out, err), out, err);
}

// Follows the same steps as runCommand up to the table, without the output checks. table is
// assigned only when the result is kExitDone and is left untouched otherwise.
int circuitTable(const std::string &path, int display, TruthTable &table, std::ostream &err)
{
    OpenedCircuit opened = openCircuit(path, err);
    if (!opened.circuit) {
        err << kProgram << " : " << path << " : " << opened.error << '\n';
        return kExitUnreadable;
    }
    Circuit &circuit = *opened.circuit;
    const auto engine = std::make_unique<Engine>();
    const CheckResult checks = runChecks(circuit, *engine);
    // Failed checks print their messages on err and stop before any table is computed.
    if (checks.failed()) {
        printMessages(checks.messages, err);
        return kExitChecksFailed;
    }
    TableChoice choice = openingTableChoice(circuit);
    if (display > 0) {
        const int displays = circuit.kind(Kind::Display).count;
        if (display > displays)
            return usageError(err, "ce circuit n'a pas d'afficheur " + std::to_string(display) + " : il en a " +
                                       std::to_string(displays) + ".");
        choice = {true, display};
    }
    table = computeTruthTable(circuit, *engine, choice);
    return kExitDone;
}

}  // namespace gvl
