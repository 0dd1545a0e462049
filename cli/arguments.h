#pragma once
// How every command of gravelune-cli reads its command line, one way for all:
// options may stand anywhere, before the command word as after it, as
// "--opt VALUE" or "--opt=VALUE"; "--" ends the options, so that every
// argument after it is a name even when it starts with a dash; "-" alone is a
// name; --help (or -h) asks for the help. Each command names its options; an
// option another command knows is "not used with" this one, any other is
// unknown.

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gvl {

struct OptionSpec {
    std::string_view name;  // "--display"
    bool takesValue = false;
    // The problem when the value is missing; "" for "l'option X attend une valeur."
    std::string_view missingValue = {};
};

struct Arguments {
    bool help = false;
    std::vector<std::string> positional;  // the command word first, then the names
    std::vector<std::pair<std::string, std::string>> options;  // in the order given; "" for a flag

    bool has(std::string_view option) const;
    // The value of an option that takes one, or nullptr when it was not given.
    const std::string *value(std::string_view option) const;
};

// The options of a command, from the tool's one table of options.
std::vector<OptionSpec> optionsOf(std::string_view command);

// Reads `args` with the options of the command `command` ("" before the
// command is known). "" when read, else the problem in French.
std::string scanArguments(const std::vector<std::string> &args, std::string_view command,
                          std::span<const OptionSpec> options, Arguments &scanned);

// The command word of a command line: its first argument that is neither an
// option nor the value of one; "" when there is none. `--csv` takes a value
// (the grade book) unless a command word follows it.
std::string commandWord(const std::vector<std::string> &args);

}  // namespace gvl
