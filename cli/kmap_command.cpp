/*
 * Runs the kmap command. parse fills a KmapRequest from the scanned options. An SVG target that
 * names the circuit, or that circuitOverwriteRefusal rejects, is refused before any table is
 * computed. circuitTable then opens the circuit, runs the checks and computes the table. --output
 * narrows the columns; each chosen column becomes a KarnaughMap, printed as text or, for a single
 * column, saved as an SVG file.
 */
#include "kmap_command.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <span>

#include "arguments.h"
#include "cli_commands.h"
#include "engine/engine.h"
#include "files/circuit_recognition.h"
#include "files/safe_save.h"
#include "truthtable/karnaugh_drawing.h"
#include "truthtable/karnaugh_map.h"
#include "truthtable/product_of_sums.h"
#include "truthtable/truth_table.h"

namespace gvl {

namespace {

constexpr const char *kProgram = "gravelune-cli";

// The Given flags tell an absent option from one given with an empty value. An empty --output name
// is still looked up among the columns.
struct KmapRequest {
    std::string path;
    std::string output;
    bool outputGiven = false;
    std::string svg;
    bool svgGiven = false;
    bool productOfSums = false;
    int display = 0;
    bool help = false;
};

// "" when parsed, else the problem in French.
std::string parse(const std::vector<std::string> &args, KmapRequest &r)
{
    Arguments scanned;
    if (std::string problem = scanArguments(args, "kmap", optionsOf("kmap"), scanned); !problem.empty())
        return problem;
    r.help = scanned.help;
    if (r.help)
        return {};
    r.productOfSums = scanned.has("--pos");
    if (const std::string *output = scanned.value("--output")) {
        r.output = *output;
        r.outputGiven = true;
    }
    // An empty --svg would name no file, so it is refused while parsing.
    if (const std::string *svg = scanned.value("--svg")) {
        if (svg->empty())
            return "l'option --svg attend le nom du fichier SVG.";
        r.svg = *svg;
        r.svgGiven = true;
    }
    // display stays 0 when the option is absent, which asks circuitTable for the table the window
    // opens on.
    if (const std::string *display = scanned.value("--display")) {
        if (std::string problem = parseDisplayNumber(*display, r.display); !problem.empty())
            return problem;
    }
    // Exactly two positional words are needed: the command and the circuit file.
    const std::vector<std::string> &positional = scanned.positional;
    // positional[0] is the command itself.
    if (positional.size() < 2)
        return "il manque le fichier du circuit.";
    if (positional.size() > 2)
        return "argument en trop « " + positional[2] + " ».";
    r.path = positional[1];
    return {};
}

// The column names joined with ", ", listed in the messages so the user can pick a valid --output.
std::string columnNames(const std::vector<TableColumn> &columns)
{
    std::string text;
    for (const TableColumn &c : columns)
        text += (text.empty() ? "" : ", ") + c.name;
    return text;
}

}  // namespace

// The order matters: the output file is refused before the table is computed, the table before the
// map-size check, and the column choice before any drawing.
int runKmapCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err)
{
    KmapRequest request;
    const std::string problem = parse(args, request);
    if (!problem.empty())
        return usageError(err, problem);
    if (request.help) {
        out << kCliHelp;
        return kExitDone;
    }
    if (request.svgGiven && sameExistingFile(request.svg, request.path))
        return usageError(err, "le fichier SVG « " + request.svg + " » est le circuit lui-même : choisissez un autre nom.");
    if (request.svgGiven)
        if (const std::string refused = circuitOverwriteRefusal(request.svg); !refused.empty())
            return usageError(err, request.svg + " : " + refused);

    TruthTable table;
    // On failure circuitTable has already written the reason to err, so its code is returned as it
    // is.
    const int code = circuitTable(request.path, request.display, table, err);
    if (code != kExitDone)
        return code;

    // Some input counts cannot be drawn as a map, and that case returns kExitUsage with the
    // message noMapMessage gives.
    if (!mapDrawn(table.tableInputCount)) {
        err << kProgram << " : " << request.path << " : " << noMapMessage(table.tableInputCount) << '\n';
        return kExitUsage;
    }
    const std::vector<TableColumn> all = tableColumns(table);
    std::vector<TableColumn> chosen;
    // Only the first column with the requested name is taken, because the loop breaks on the first
    // match.
    if (request.outputGiven) {
        for (const TableColumn &c : all)
            if (c.name == request.output) {
                chosen.push_back(c);
                break;
            }
        if (chosen.empty())
            return usageError(err, "ce circuit n'a pas de sortie « " + request.output + " » : ses sorties sont " +
                                  columnNames(all) + ".");
    } else {
        chosen = all;
    }
    if (request.svgGiven && chosen.size() != 1)
        return usageError(err, "un fichier SVG ne tient qu'un tableau : choisissez la sortie avec --output (" +
                              columnNames(all) + ").");

    const std::vector<std::string> names = tableInputNames(table);
    if (request.svgGiven) {
        const TableColumn &c = chosen.front();
        // productOfSums decides whether the map's groups are those of the minimal product of sums
        // or of the minimal sum of products.
        const KarnaughMap map = karnaughMap(table.tableInputCount, columnValues(table, c.valueColumn), names,
                                            request.productOfSums);
        const std::string svg = karnaughSvg(map, c.name);
        // The SVG text's bytes go to the careful save; a failure ends with kExitUnreadable.
        const SaveOutcome saved = saveFileSafely(
            request.svg, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t *>(svg.data()), svg.size()));
        if (!saved.ok()) {
            err << kProgram << " : " << request.svg << " : " << saved.error << '\n';
            return kExitUnreadable;
        }
        return kExitDone;
    }
    // The maps are joined with a line feed between two and written to out in one block.
    std::string text;
    for (const TableColumn &c : chosen) {
        if (!text.empty())
            text += "\n";
        text += karnaughText(karnaughMap(table.tableInputCount, columnValues(table, c.valueColumn), names,
                                         request.productOfSums),
                             c.name);
    }
    out << text;
    // When table.workListFull is set, the window's warning goes to err after the maps, its
    // carriage returns turned into line feeds.
    if (table.workListFull) {
        std::string message = kWorkListFullMessage;
        std::replace(message.begin(), message.end(), '\r', '\n');
        err << message << '\n';
    }
    return kExitDone;
}

}  // namespace gvl
