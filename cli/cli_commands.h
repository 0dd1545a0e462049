#pragma once
// The commands of gravelune-cli. Each one opens a circuit file the way the
// program opens it (read, then rebuild with the placing routines), runs the
// checks the program runs before a truth table, and then computes what the
// truth-table window shows.
//
//   gravelune-cli table FILE.gvl [--display N]
//   gravelune-cli equations FILE.gvl [--display N]
//   gravelune-cli check FILE.gvl
//   gravelune-cli table --csv FILE.gvl [--display N]
//   gravelune-cli equations --minimal FILE.gvl [--display N]
//   gravelune-cli grade REFERENCE.gvl FILE.gvl...
//   gravelune-cli sheet FILE.gvl OUT.pdf [--minimal] [--display N]
//     (made by gravelune-sheet, the program beside this one, so that the
//     other commands load no graphics library)
//   gravelune-cli kmap FILE.gvl [--output NAME] [--pos] [--svg OUT.svg] [--display N]
//     (kmap_command.h)
//   gravelune-cli steps FILE.gvl --from BITS --to BITS [--vcd OUT.vcd]
//   gravelune-cli --help
//
// Options may stand anywhere, before the command too; "--" ends them.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "board/circuit.h"

namespace gvl {

struct TruthTable;

// Exit codes.
inline constexpr int kExitDone = 0;
inline constexpr int kExitUnreadable = 1;    // the file cannot be read or rebuilt
inline constexpr int kExitChecksFailed = 2;  // a check before the table failed
inline constexpr int kExitDiffers = 3;       // grade: some file differs from the reference
inline constexpr int kExitUsage = 64;        // bad arguments
inline constexpr int kExitOutputFailed = 74;  // the results could not all be written out

// The French help text printed by --help.
extern const char *const kCliHelp;

// A message as the program shows it in a message box, its carriage returns
// as line feeds; and messages one after the other, a blank line between two.
std::string messageText(const std::string &message);
void printMessages(const std::vector<std::string> &messages, std::ostream &s);

// Writes a usage problem and how to get the help; returns the usage exit code.
int usageError(std::ostream &err, const std::string &problem);

// A display number as given after --display: 1 to 4, digits only. "" when it
// is one (set in `number`), else the problem in French.
std::string parseDisplayNumber(const std::string &text, int &number);

// A circuit file opened as the program opens it: read, then rebuilt with the
// placing routines. Errors the rebuild reports (a sixteenth output) go to
// `err`.
struct OpenedCircuit {
    std::unique_ptr<Circuit> circuit;
    std::string error;  // why the file cannot be opened, in French
};
OpenedCircuit openCircuit(const std::string &path, std::ostream &err);

// The command steps (steps_command.cpp): its whole command line, command
// name first.
int runSteps(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Runs one command line (without the program name). Results go to `out`,
// messages to `err`; returns the exit code. When `out` writes to a file
// (FileOutputStream, output_stream.h), a command refuses to write into one of
// the circuits it reads, and a failed write is reported (kExitOutputFailed).
int runCli(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

// Opens a circuit file, runs the checks and computes the table the window
// opens on, or that of display N (1..4; 0: the window's). Gives kExitDone
// with the table, or another exit code once the reason is written to `err`.
int circuitTable(const std::string &path, int display, TruthTable &table, std::ostream &err);

}  // namespace gvl
