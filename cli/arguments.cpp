/*
 * Reads the command-line tool's arguments against one table of options. commandWord finds the
 * command first by skipping options and the values they take; optionsOf then picks the option
 * specs that command accepts, and scanArguments splits the arguments into positional words and
 * name-value pairs by those specs. Problems come back as a French message, and an empty string
 * means success.
 */
#include "arguments.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <initializer_list>

namespace gvl {

namespace {

// Consulted only by commandWord, to tell a command from the value of an option that is also a
// flag.
constexpr std::array<std::string_view, 8> kCommands{"table", "equations", "check", "grade",
                                                    "sheet", "kmap",      "steps", "exercise"};

// A name may sit in two rows with different specs, as --csv does: a flag for table, equations,
// check and sheet, a file for grade.
struct OptionRow {
    OptionSpec spec;
    std::initializer_list<std::string_view> commands;
};

// Every option of the tool and the commands that take it. --display and the
// flags of table, equations, check, grade and sheet are read together; which
// of those commands may use them is checked after (cli_commands.cpp), with
// messages that say where they belong. `--csv` is a flag of table, and the
// grade book's file in grade.
const OptionRow kOptions[] = {
    {{"--display", true, "l'option --display attend un numéro d'afficheur."},
     {"table", "equations", "check", "grade", "sheet", "kmap"}},
    {{"--separator", true, "l'option --separator attend « , » ou « ; »."},
     {"table", "equations", "check", "grade", "sheet"}},
    {{"--minimal"}, {"table", "equations", "check", "grade", "sheet"}},
    {{"--kmaps"}, {"table", "equations", "check", "grade", "sheet"}},
    {{"--pos"}, {"table", "equations", "check", "grade", "sheet", "kmap"}},
    {{"--csv"}, {"table", "equations", "check", "sheet"}},
    {{"--csv", true, "l'option --csv attend le fichier du carnet de notes."}, {"grade"}},
    {{"--output", true}, {"kmap"}},
    {{"--svg", true, "l'option --svg attend le nom du fichier SVG."}, {"kmap"}},
    {{"--from", true}, {"steps"}},
    {{"--to", true}, {"steps"}},
    {{"--vcd", true}, {"steps"}},
    {{"--statement", true}, {"exercise"}},
    {{"--statement-file", true, "l'option --statement-file attend le fichier de l'énoncé."}, {"exercise"}},
    {{"--keep", true}, {"exercise"}},
    {{"--allow", true}, {"exercise"}},
    {{"--feedback", true}, {"exercise"}},
    {{"--key", true, "l'option --key attend le fichier du corrigé."}, {"exercise"}},
};

bool isCommand(std::string_view word)
{
    return std::find(kCommands.begin(), kCommands.end(), word) != kCommands.end();
}

// A lone "-" is positional, while words such as "-3" count as options.
bool isOption(const std::string &a)
{
    return a.size() > 1 && a.front() == '-';
}

// Ignores the commands, so a name valid elsewhere gets a "not with this command" message rather
// than "unknown".
bool knownAnywhere(std::string_view name)
{
    return std::any_of(std::begin(kOptions), std::end(kOptions),
                       [&](const OptionRow &row) { return row.spec.name == name; });
}

// An argument that looks like an option but names a file: the problem says
// how to give such a name.
std::string unknownOption(const std::string &a)
{
    std::string problem = "option inconnue « " + a + " ».";
    std::error_code ec;
    // The error_code overload keeps exists from throwing; the hint is added when the name exists
    // or ends like a circuit or PDF file.
    if (std::filesystem::exists(a, ec) || a.ends_with(".gvl") || a.ends_with(".pdf"))
        problem += "\nPour un fichier dont le nom commence par « - », écrivez « -- » avant lui (« -- " + a +
                   " ») ou « ./" + a + " ».";
    return problem;
}

}  // namespace

bool Arguments::has(std::string_view option) const
{
    return std::any_of(options.begin(), options.end(), [&](const auto &o) { return o.first == option; });
}

// Gives the first matching pair; a flag is stored with an empty value, so this returns a pointer
// to an empty string for it, and nullptr only when the option is absent.
const std::string *Arguments::value(std::string_view option) const
{
    for (const auto &[name, value] : options)
        if (name == option)
            return &value;
    return nullptr;
}

// Keeps the table's order; for grade only the valued --csv row matches, for table only the flag
// row.
std::vector<OptionSpec> optionsOf(std::string_view command)
{
    std::vector<OptionSpec> specs;
    for (const OptionRow &row : kOptions)
        if (std::find(row.commands.begin(), row.commands.end(), command) != row.commands.end())
            specs.push_back(row.spec);
    return specs;
}

std::string scanArguments(const std::vector<std::string> &args, std::string_view command,
                          std::span<const OptionSpec> options, Arguments &scanned)
{
    // After "--" every word is positional, "--help" included.
    bool optionsEnded = false;
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &a = args[k];
        if (optionsEnded || !isOption(a)) {
            scanned.positional.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Returns success at once and leaves the remaining arguments unscanned.
        if (a == "--help" || a == "-h") {
            scanned.help = true;
            return {};
        }
        const std::size_t equals = a.find('=');
        // Only long forms split at "="; "-x=1" is looked up whole as a name.
        const bool joined = a.starts_with("--") && equals != std::string::npos;
        const std::string name = joined ? a.substr(0, equals) : a;
        const auto spec = std::find_if(options.begin(), options.end(),
                                       [&](const OptionSpec &o) { return o.name == name; });
        if (spec == options.end()) {
            if (knownAnywhere(name) && !command.empty())
                return "l'option " + name + " ne s'emploie pas avec " + std::string(command) + ".";
            return unknownOption(a);
        }
        const std::string missing = spec->missingValue.empty() ? "l'option " + name + " attend une valeur."
                                                               : std::string(spec->missingValue);
        std::string value;
        if (!spec->takesValue) {
            if (joined)
                return "l'option " + name + " n'attend pas de valeur.";
        } else {
            if (joined) {
                value = a.substr(equals + 1);
            } else {
                // The next word is taken as the value even when it looks like an option: "--svg
                // --pos" gives "--pos".
                if (k + 1 >= args.size())
                    return missing;
                value = args[++k];
            }
            // Only valued options are refused twice; a repeated flag is stored again without
            // error.
            if (scanned.has(name))
                return "l'option " + name + " est donnée deux fois.";
        }
        scanned.options.emplace_back(name, value);
    }
    return {};
}

// The first non-option word, skipping option values. ["--display", "2", "table"] gives "table";
// ["--csv", "table"] gives "table", since --csv is also a flag and "table" is a command; ["--csv",
// "notes.csv", "grade"] skips notes.csv and gives "grade".
std::string commandWord(const std::vector<std::string> &args)
{
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string &a = args[k];
        if (a == "--")
            return k + 1 < args.size() ? args[k + 1] : "";
        if (!isOption(a))
            return a;
        // A joined "=" form carries its own value, and a last argument has none to skip.
        if (a.find('=') != std::string::npos || k + 1 >= args.size())
            continue;
        const bool valueOnly = std::any_of(std::begin(kOptions), std::end(kOptions), [&](const OptionRow &row) {
            return row.spec.name == a && row.spec.takesValue;
        });
        const bool flagToo = std::any_of(std::begin(kOptions), std::end(kOptions), [&](const OptionRow &row) {
            return row.spec.name == a && !row.spec.takesValue;
        });
        if (valueOnly && !(flagToo && isCommand(args[k + 1])))
            ++k;
    }
    // Every word was an option or a value, so there is no command.
    return "";
}

}  // namespace gvl
