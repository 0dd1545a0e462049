#include "kmap_command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <span>

#include "cli_commands.h"
#include "engine/engine.h"
#include "files/safe_save.h"
#include "truthtable/karnaugh_drawing.h"
#include "truthtable/karnaugh_map.h"
#include "truthtable/product_of_sums.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

constexpr const char *kProgram = "gravelune-cli";

// The options that take a value.
bool takesValue(const std::string &option)
{
    return option == "--output" || option == "--svg" || option == "--display";
}

struct KmapRequest {
    std::string path;
    std::string output;
    bool outputGiven = false;
    std::string svg;
    bool svgGiven = false;
    bool productOfSums = false;
    int display = 0;
};

int usage(std::ostream &err, const std::string &problem)
{
    err << kProgram << " : " << problem << "\n"
        << "Essayez « " << kProgram << " --help » pour en savoir plus.\n";
    return kExitUsage;
}

// "" when parsed, else the problem in French.
std::string parse(const std::vector<std::string> &args, KmapRequest &r)
{
    std::vector<std::string> positional;
    bool displayGiven = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &a = args[k];
        if (a == "--pos") {
            r.productOfSums = true;
            continue;
        }
        std::string option = a, value;
        const std::size_t equals = a.find('=');
        if (a.rfind("--", 0) == 0 && equals != std::string::npos) {
            option = a.substr(0, equals);
            value = a.substr(equals + 1);
            if (!takesValue(option))
                return "option inconnue « " + a + " ».";
        } else if (takesValue(a)) {
            if (k + 1 >= args.size())
                return "l'option " + a + " attend une valeur.";
            value = args[++k];
        } else if (a.size() > 1 && a.front() == '-') {
            return "option inconnue « " + a + " ».";
        } else {
            positional.push_back(a);
            continue;
        }
        bool &given = option == "--output" ? r.outputGiven : option == "--svg" ? r.svgGiven : displayGiven;
        if (given)
            return "l'option " + option + " est donnée deux fois.";
        given = true;
        if (option == "--output") {
            r.output = value;
        } else if (option == "--svg") {
            if (value.empty())
                return "l'option --svg attend le nom du fichier SVG.";
            r.svg = value;
        } else {
            const char *end = value.data() + value.size();
            const auto [ptr, ec] = std::from_chars(value.data(), end, r.display);
            if (value.empty() || ec != std::errc() || ptr != end || value.front() == '+' || value.front() == '-')
                return "le numéro d'afficheur « " + value + " » n'est pas un nombre entier.";
            if (r.display < 1 || r.display > kMaxDisplays)
                return "il n'y a pas d'afficheur " + value + " : les afficheurs sont numérotés de 1 à 4.";
        }
    }
    // positional[0] is the command itself.
    if (positional.size() < 2)
        return "il manque le fichier du circuit.";
    if (positional.size() > 2)
        return "argument en trop « " + positional[2] + " ».";
    r.path = positional[1];
    return {};
}

std::string columnNames(const std::vector<TableColumn> &columns)
{
    std::string text;
    for (const TableColumn &c : columns)
        text += (text.empty() ? "" : ", ") + c.name;
    return text;
}

}  // namespace

bool isKmapCommand(const std::vector<std::string> &args)
{
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &a = args[k];
        if (takesValue(a)) {
            ++k;
            continue;
        }
        if (a.size() > 1 && a.front() == '-')
            continue;
        return a == "kmap";
    }
    return false;
}

int runKmapCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    KmapRequest request;
    const std::string problem = parse(args, request);
    if (!problem.empty())
        return usage(err, problem);
    if (request.svgGiven && sameExistingFile(request.svg, request.path))
        return usage(err, "le fichier SVG « " + request.svg + " » est le circuit lui-même : choisissez un autre nom.");

    TruthTable table;
    const int code = circuitTable(request.path, request.display, table, err);
    if (code != kExitDone)
        return code;

    if (!mapDrawn(table.tableInputCount)) {
        err << kProgram << " : " << request.path << " : " << kMapTooLargeMessage << '\n';
        return kExitUsage;
    }
    const std::vector<TableColumn> all = tableColumns(table);
    std::vector<TableColumn> chosen;
    if (request.outputGiven) {
        for (const TableColumn &c : all)
            if (c.name == request.output) {
                chosen.push_back(c);
                break;
            }
        if (chosen.empty())
            return usage(err, "ce circuit n'a pas de sortie « " + request.output + " » : ses sorties sont " +
                                  columnNames(all) + ".");
    } else {
        chosen = all;
    }
    if (request.svgGiven && chosen.size() != 1)
        return usage(err, "un fichier SVG ne tient qu'un tableau : choisissez la sortie avec --output (" +
                              columnNames(all) + ").");

    const std::vector<std::string> names = tableInputNames(table);
    if (request.svgGiven) {
        const TableColumn &c = chosen.front();
        const KarnaughMap map = karnaughMap(table.tableInputCount, columnValues(table, c.valueColumn), names,
                                            request.productOfSums);
        const std::string svg = karnaughSvg(map, c.name);
        const SaveOutcome saved = saveFileSafely(
            request.svg, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(svg.data()), svg.size()));
        if (!saved.ok()) {
            err << kProgram << " : " << request.svg << " : " << saved.error << '\n';
            return kExitUnreadable;
        }
        return kExitDone;
    }
    std::string text;
    for (const TableColumn &c : chosen) {
        if (!text.empty())
            text += "\n";
        text += karnaughText(karnaughMap(table.tableInputCount, columnValues(table, c.valueColumn), names,
                                         request.productOfSums),
                             c.name);
    }
    out << text;
    if (table.workListFull) {
        std::string message = kWorkListFullMessage;
        std::replace(message.begin(), message.end(), '\r', '\n');
        err << message << '\n';
    }
    return kExitDone;
}

}  // namespace gvl
