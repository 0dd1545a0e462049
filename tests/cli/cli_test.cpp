// The command-line tool, run as a program on circuit files written by the
// project's own writer from circuits built with the placing routines.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "../core/feedback_boards.h"
#include "../core/step_boards.h"
#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"
#include "files/circuit_file.h"
#include "truthtable/karnaugh_drawing.h"
#include "truthtable/karnaugh_map.h"
#include "../core/feedback_boards.h"

extern char **environ;

using namespace gvl;

namespace {

struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

std::string fileText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

const char *const kTryHelp = "Essayez « gravelune-cli --help » pour en savoir plus.\n";

// A scratch folder per test; the tool runs with its output and error streams
// sent to files in it.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char &ch : name)
            if (ch == '/')
                ch = '_';
        // The process number keeps two runs of the tests at once apart.
        dir = std::filesystem::temp_directory_path() / ("gvl_cli_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string &name) const { return (dir / name).string(); }

    ToolRun run(const std::vector<std::string> &args) const
    {
        const std::string outPath = path("stdout.txt"), errPath = path("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<std::string> all{GRAVELUNE_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (std::string &a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ToolRun r;
        const int spawned = posix_spawn(&pid, GRAVELUNE_CLI_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            ADD_FAILURE() << "the tool could not be started";
            return r;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = fileText(outPath);
        r.err = fileText(errPath);
        return r;
    }

    // How a run below differs from the plain one: the file its standard
    // output goes to (opened for appending when `append`), and whether it
    // runs as the unprivileged user "nobody".
    struct RunSettings {
        std::string out;
        bool append = false;
        bool asNobody = false;
    };

    ToolRun run(const std::vector<std::string> &args, const RunSettings &how) const
    {
        const std::string outPath = how.out.empty() ? path("stdout.txt") : how.out;
        const std::string errPath = path("stderr.txt");
        std::vector<std::string> all{GRAVELUNE_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (std::string &a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ToolRun r;
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | (how.append ? O_APPEND : O_TRUNC), 0644);
            const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
                _exit(125);
            if (how.asNobody && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
                _exit(126);
            execve(argv[0], argv.data(), environ);
            _exit(127);
        }
        if (pid < 0) {
            ADD_FAILURE() << "the tool could not be started";
            return r;
        }
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (how.out.empty())
            r.out = fileText(outPath);
        r.err = fileText(errPath);
        return r;
    }

    static constexpr uid_t kNobody = 65534;

    // Writes a circuit to a file of the folder and gives its path.
    std::string save(const Circuit &c, const std::string &name) const
    {
        const std::string p = path(name);
        const FileStatus s = writeCircuitFile(c, p);
        EXPECT_TRUE(s.ok()) << s.error;
        return p;
    }

    std::filesystem::path dir;
};

// ---- circuits built with the placing routines

// A chain of wires, each drawn from one hole to the next; the outputs are
// found again afterwards, as the wire tool does.
void wires(Circuit &c, std::initializer_list<Hole> holes)
{
    const Hole *prev = nullptr;
    for (const Hole &h : holes) {
        if (prev) {
            EXPECT_NE(createWire(c, prev->col, prev->row, h.col, h.row), 0)
                << "wire " << prev->col << "," << prev->row << " -> " << h.col << "," << h.row;
        }
        prev = &h;
    }
    findOutputs(c);
}

// An LED at (col, row) whose cathode is wired to a ground two holes right.
void output(Circuit &c, int col, int row)
{
    EXPECT_NE(placeLed(c, col, row), 0);
    EXPECT_NE(placeGround(c, col + 4, row), 0);
    wires(c, {{col + 2, row}, {col + 4, row}});
}

// A two-input gate at (10, 1) fed by E0 (upper input, one wire) and E1 (lower
// input, three wires, so it arrives last), its output to an LED in row 2.
void twoInputGateToOutput(Circuit &c, int type)
{
    EXPECT_NE(placeGate(c, 10, 1, type), 0);
    wires(c, {{0, 1}, {6, 1}, {10, 1}});
    wires(c, {{0, 4}, {4, 4}, {4, 3}, {10, 3}});
    wires(c, {{13, 2}, {16, 2}});
    output(c, 16, 2);
}

// Half adder: S0 = E0 XOR E1 (ground in row 2), S1 = E0 AND E1 (ground in
// row 7). E0 reaches the AND gate's upper input by three wires, E1 its lower
// one by four.
void halfAdder(Circuit &c)
{
    c.setInputs(2);
    twoInputGateToOutput(c, 5);
    EXPECT_NE(placeGate(c, 10, 6, 1), 0);
    wires(c, {{6, 1}, {6, 6}, {10, 6}});
    wires(c, {{4, 4}, {4, 8}, {8, 8}, {10, 8}});
    wires(c, {{13, 7}, {16, 7}});
    output(c, 16, 7);
}

// Two inputs and display 1 anchored at (20, 10): segment a = E0, b = E1,
// g = NOT E0, c to f unconnected. With `led`, the inverter also drives output S0.
void displayBoard(Circuit &c, bool led)
{
    c.setInputs(2);
    EXPECT_NE(placeDisplay(c, 20, 10), 0);
    wires(c, {{22, 15}, {22, 17}});
    EXPECT_NE(placeGround(c, 22, 17), 0);
    wires(c, {{0, 1}, {6, 1}, {22, 1}, {22, 9}});
    wires(c, {{6, 1}, {6, 12}, {10, 12}});
    EXPECT_NE(placeGate(c, 10, 12, 8), 0);
    wires(c, {{13, 12}, {20, 12}});
    wires(c, {{0, 4}, {24, 4}, {24, 10}});
    if (led) {
        wires(c, {{13, 12}, {13, 20}});
        output(c, 13, 20);
    }
}

// The truth table as the tool prints it: headers, then one line per row with
// the digits of the input bits (input n first) and of `values` (last value first).
std::string tableText(const std::vector<std::string> &headers, int inputs,
                      const std::function<std::vector<int>(int e0, int e1)> &values)
{
    std::ostringstream s;
    for (std::size_t k = 0; k < headers.size(); ++k)
        s << (k ? "\t" : "") << headers[k];
    s << '\n';
    for (int i = 0; i < (1 << inputs); ++i) {
        for (int b = inputs - 1; b >= 0; --b)
            s << ((i >> b) & 1) << (b ? "\t" : "");
        for (int v : values(i & 1, (i >> 1) & 1))
            s << '\t' << v;
        s << '\n';
    }
    return s.str();
}

std::string halfAdderTable()
{
    return tableText({"E1", "E0", "S1", "S0"}, 2, [](int e0, int e1) { return std::vector<int>{e0 & e1, e0 ^ e1}; });
}

std::string displayTable()
{
    return tableText({"E1", "E0", "a", "b", "c", "d", "e", "f", "g"}, 2,
                     [](int e0, int e1) { return std::vector<int>{e0, e1, 0, 0, 0, 0, 1 - e0}; });
}

const std::string kDisplayEquations = "a = E0\nb = E1\nc = 0\nd = 0\ne = 0\nf = 0\ng = -[E0]\n";

}  // namespace

TEST_F(CliTest, HalfAdderTableAndEquations)
{
    Circuit c{1};
    halfAdder(c);
    ASSERT_EQ(c.outputCount, 2);
    const std::string file = save(c, "demi_additionneur.gvl");

    const ToolRun table = run({"table", file});
    EXPECT_EQ(table.code, 0);
    EXPECT_EQ(table.out, halfAdderTable());
    EXPECT_EQ(table.err, "");

    // E1 reaches both gates last, so its name comes first.
    const ToolRun equations = run({"equations", file});
    EXPECT_EQ(equations.code, 0);
    EXPECT_EQ(equations.out, "S0 = E1@E0\nS1 = E1.E0\n");
    EXPECT_EQ(equations.err, "");

    const ToolRun check = run({"check", file});
    EXPECT_EQ(check.code, 0);
    EXPECT_EQ(check.out, "");
    EXPECT_EQ(check.err, "");
}

TEST_F(CliTest, NamesAndTheExclusiveNorSignInUtf8)
{
    Circuit c{1};
    c.setInputs(2);
    c.inputNames[1] = "A";
    c.inputNames[2] = "Bé";
    twoInputGateToOutput(c, 6);
    ASSERT_EQ(c.outputCount, 1);
    c.outputNames[1] = "Éq";
    const std::string file = save(c, "egalite.gvl");

    const ToolRun table = run({"table", file});
    EXPECT_EQ(table.code, 0);
    EXPECT_EQ(table.out, tableText({"Bé", "A", "Éq"}, 2, [](int a, int b) { return std::vector<int>{1 - (a ^ b)}; }));

    const ToolRun equations = run({"equations", file});
    EXPECT_EQ(equations.code, 0);
    EXPECT_EQ(equations.out, "Éq = Bé\u00A4A\n");
}

TEST_F(CliTest, CircuitWithoutOutputsShowsDisplayOne)
{
    Circuit c{1};
    displayBoard(c, false);
    ASSERT_EQ(c.outputCount, 0);
    const std::string file = save(c, "afficheur.gvl");

    for (const std::vector<std::string> &extra : {std::vector<std::string>{}, {"--display", "1"}, {"--display=1"}}) {
        std::vector<std::string> tableArgs{"table", file}, equationArgs{"equations", file};
        tableArgs.insert(tableArgs.end(), extra.begin(), extra.end());
        equationArgs.insert(equationArgs.end(), extra.begin(), extra.end());
        const ToolRun table = run(tableArgs);
        EXPECT_EQ(table.code, 0);
        EXPECT_EQ(table.out, displayTable());
        EXPECT_EQ(table.err, "");
        const ToolRun equations = run(equationArgs);
        EXPECT_EQ(equations.code, 0);
        EXPECT_EQ(equations.out, kDisplayEquations);
    }
}

TEST_F(CliTest, DisplayOptionSwitchesFromTheOutputsToTheSegments)
{
    Circuit c{1};
    displayBoard(c, true);
    ASSERT_EQ(c.outputCount, 1);
    const std::string file = save(c, "afficheur_et_sortie.gvl");

    EXPECT_EQ(run({"table", file}).out,
              tableText({"E1", "E0", "S0"}, 2, [](int e0, int) { return std::vector<int>{1 - e0}; }));
    EXPECT_EQ(run({"equations", file}).out, "S0 = -[E0]\n");

    const ToolRun table = run({"table", file, "--display", "1"});
    EXPECT_EQ(table.code, 0);
    EXPECT_EQ(table.out, displayTable());
    const ToolRun equations = run({"equations", "--display", "1", file});
    EXPECT_EQ(equations.code, 0);
    EXPECT_EQ(equations.out, kDisplayEquations);
}

namespace {

struct FailingCase {
    const char *name;
    std::function<void(Circuit &)> build;
    std::string messages;  // as printed: line feeds, a blank line between two messages
};

const std::string kNoOutput = " Aucune sortie n'a été définie !  Terminez le circuit avant de poursuivre !\n";
const std::string kGateToGround =
    "Une porte logique est reliée directement à la masse !\n"
    "Cela pourrait provoquer sa détérioration ou donner des résultats erronés !\n\n"
    "Veuillez effectuer les modifications nécessaires !\n";
const std::string kShortCircuit =
    "Attention, le générateur est en court-circuit !\n\n"
    "Veuillez effectuer les modifications nécessaires !\n";
const std::string kDisplayGround =
    "La masse d'un afficheur 7 segments n'est pas reliée à la masse du circuit !\n\n"
    "Veuillez effectuer les modifications nécessaires !\n";

const FailingCase kFailingCases[] = {
    {"InputToGround",
     [](Circuit &c) {
         c.setInputs(1);
         wires(c, {{0, 1}, {4, 1}});
         placeGround(c, 4, 1);
     },
     kNoOutput + "\n" + kShortCircuit},
    {"GateOutputToGroundBesideAnOutput",
     [](Circuit &c) {
         c.setInputs(1);
         placeGate(c, 5, 1, 8);
         wires(c, {{0, 1}, {5, 1}});
         wires(c, {{8, 1}, {12, 1}});
         placeGround(c, 12, 1);
         wires(c, {{0, 1}, {0, 6}, {4, 6}});
         output(c, 4, 6);
     },
     kGateToGround},
    {"UngroundedDisplayBesideAnOutput",
     [](Circuit &c) {
         c.setInputs(1);
         placeDisplay(c, 20, 10);
         wires(c, {{0, 1}, {4, 1}});
         output(c, 4, 1);
     },
     kDisplayGround},
};

}  // namespace

TEST_F(CliTest, FailedChecksPrintTheirMessagesInOrder)
{
    for (const FailingCase &k : kFailingCases) {
        SCOPED_TRACE(k.name);
        Circuit c{1};
        k.build(c);
        const std::string file = save(c, std::string(k.name) + ".gvl");

        const ToolRun check = run({"check", file});
        EXPECT_EQ(check.code, 2);
        EXPECT_EQ(check.out, k.messages);
        EXPECT_EQ(check.err, "");

        for (const char *command : {"table", "equations"}) {
            const ToolRun r = run({command, file});
            EXPECT_EQ(r.code, 2) << command;
            EXPECT_EQ(r.out, "") << command;
            EXPECT_EQ(r.err, k.messages) << command;
        }
    }
}

TEST_F(CliTest, UnreadableFilesAreNamedWithTheReason)
{
    Circuit c{1};
    halfAdder(c);
    const std::string good = save(c, "bon.gvl");
    const std::string whole = fileText(good);

    const std::string cut = path("coupe.gvl");
    std::ofstream(cut, std::ios::binary) << whole.substr(0, 200);
    const std::string text = path("texte.gvl");
    std::ofstream(text, std::ios::binary) << "Ceci n'est pas un circuit.\n";
    const std::string missing = path("absent.gvl");
    // Longer than any circuit file: refused after the first 32 MiB are read.
    const std::string huge = path("enorme.gvl");
    std::ofstream(huge, std::ios::binary) << whole;
    std::filesystem::resize_file(huge, std::uintmax_t{40} << 20);

    const struct {
        std::string file;
        std::string reasonStart;
    } cases[] = {
        {cut, "Ce fichier n'est pas un circuit lisible : "},
        {text, "Ce fichier n'est pas un circuit lisible : "},
        {missing, "Ce circuit n'existe pas."},
        {huge, "Ce fichier n'est pas un circuit lisible : il est bien plus long qu'un fichier de circuit."},
        {dir.string(), "Le fichier n'a pas pu être lu : "},
    };
    for (const auto &k : cases) {
        for (const char *command : {"table", "equations", "check"}) {
            SCOPED_TRACE(k.file + " " + command);
            const ToolRun r = run({command, k.file});
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "");
            const std::string start = "gravelune-cli : " + k.file + " : " + k.reasonStart;
            EXPECT_EQ(r.err.substr(0, start.size()), start);
            EXPECT_EQ(r.err.back(), '\n');
            EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
        }
    }
}

// A tab or a line feed in a name would give a header of more columns than
// the rows, or two lines for one equation: such a file is refused, on one line.
TEST_F(CliTest, NamesHoldingControlCharactersAreRefusedOnOneLine)
{
    Circuit c{1};
    halfAdder(c);
    c.inputNames[1] = "A#";
    c.outputNames[1] = "S#";
    const std::string whole = fileText(save(c, "noms.gvl"));
    const struct {
        std::string name;
        char replaced;  // the '#' of the name
        std::string reason;
    } cases[] = {
        {"A#", '\t', "le texte de l'enregistrement 4 contient un caractère de commande (code 9)."},
        {"S#", '\n', "le texte de l'enregistrement 6 contient un caractère de commande (code 10)."},
    };
    for (const auto &k : cases) {
        std::string spoilt = whole;
        const std::size_t at = spoilt.find(k.name);
        ASSERT_NE(at, std::string::npos);
        spoilt[at + 1] = k.replaced;
        const std::string file = path("controle.gvl");
        std::ofstream(file, std::ios::binary | std::ios::trunc) << spoilt;
        for (const char *command : {"table", "equations", "check"}) {
            SCOPED_TRACE(k.name + " " + command);
            const ToolRun r = run({command, file});
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "gravelune-cli : " + file + " : Ce fichier n'est pas un circuit lisible : " + k.reason + "\n");
        }
    }
}

TEST_F(CliTest, BadArgumentsAreUsageErrors)
{
    Circuit adder{1};
    halfAdder(adder);
    const std::string adderFile = save(adder, "demi_additionneur.gvl");
    Circuit display{1};
    displayBoard(display, false);
    const std::string displayFile = save(display, "afficheur.gvl");

    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{}, "il manque la commande (table, equations, check, grade ou sheet)."},
        {{"tableau", adderFile}, "commande inconnue « tableau »."},
        {{"table"}, "il manque le fichier du circuit."},
        {{"table", adderFile, adderFile}, "argument en trop « " + adderFile + " »."},
        {{"table", adderFile, "--couleur"}, "option inconnue « --couleur »."},
        {{"table", adderFile, "--display"}, "l'option --display attend un numéro d'afficheur."},
        {{"table", adderFile, "--display", "un"}, "le numéro d'afficheur « un » n'est pas un nombre entier."},
        {{"table", adderFile, "--display=2x"}, "le numéro d'afficheur « 2x » n'est pas un nombre entier."},
        {{"table", adderFile, "--display", "-1"}, "le numéro d'afficheur « -1 » n'est pas un nombre entier."},
        {{"table", adderFile, "--display", "0"}, "il n'y a pas d'afficheur 0 : les afficheurs sont numérotés de 1 à 4."},
        {{"equations", adderFile, "--display", "5"},
         "il n'y a pas d'afficheur 5 : les afficheurs sont numérotés de 1 à 4."},
        {{"table", adderFile, "--display", "1", "--display", "1"}, "l'option --display est donnée deux fois."},
        {{"check", adderFile, "--display", "1"}, "l'option --display ne s'emploie pas avec check."},
        // A display the circuit does not have.
        {{"table", adderFile, "--display", "1"}, "ce circuit n'a pas d'afficheur 1 : il en a 0."},
        {{"equations", displayFile, "--display", "2"}, "ce circuit n'a pas d'afficheur 2 : il en a 1."},
    };
    for (const auto &k : cases) {
        std::string line;
        for (const std::string &a : k.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const ToolRun r = run(k.args);
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "gravelune-cli : " + k.problem + "\n" + kTryHelp);
    }
}

TEST_F(CliTest, HelpIsPrintedInFrench)
{
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--help"}, {"-h"}, {"table", "absent.gvl", "--help"}}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out.rfind("Usage :\n  gravelune-cli table FICHIER.gvl [--display N]\n", 0), 0u) << r.out;
        for (const char *word : {"equations FICHIER.gvl", "check FICHIER.gvl", "--display N", "Codes de retour"})
            EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

TEST_F(CliTest, FeedbackLoopWarnsThatTheWorkListRanOut)
{
    // A 1-bit adder whose carry comes back to its own third input: it sums
    // again each time one of its pins is reached, so every run fills the
    // work list.
    Circuit c{1};
    c.setInputs(1);
    EXPECT_NE(placeAdder1(c, 10, 1), 0);
    wires(c, {{0, 1}, {10, 1}});
    wires(c, {{13, 3}, {15, 3}, {15, 6}, {8, 6}, {8, 3}, {10, 3}});
    wires(c, {{13, 1}, {15, 1}});
    output(c, 15, 1);
    ASSERT_EQ(c.outputCount, 1);
    const std::string file = save(c, "boucle.gvl");
    const std::string warning =
        "Ce circuit est trop grand ou se reboucle sur lui-même : la simulation a été interrompue.\n\n"
        "Les niveaux et les équations affichés peuvent être incomplets.\n";

    const ToolRun table = run({"table", file});
    EXPECT_EQ(table.code, 0);
    EXPECT_EQ(table.out.substr(0, table.out.find('\n')), "E0\tS0");
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 3);
    EXPECT_EQ(table.err, warning);

    const ToolRun equations = run({"equations", file});
    EXPECT_EQ(equations.code, 0);
    EXPECT_EQ(equations.out.rfind("S0 = ", 0), 0u);
    EXPECT_EQ(equations.err, warning);

    EXPECT_EQ(run({"check", file}).code, 0);
}

TEST_F(CliTest, EquationsCutAtTheLongestTextAreSaidToBeTooLong)
{
    Circuit chain{1};
    ASSERT_TRUE(feedback::doublyFedXorChain(chain, 32));
    const std::string file = save(chain, "chaine.gvl");
    const std::string tooLong = "Une équation est trop longue pour être affichée en entier : elle est coupée après "
                                "4096 caractères et se termine par « … ».\n";

    const ToolRun table = run({"table", file});
    EXPECT_EQ(table.code, 0);
    EXPECT_EQ(table.out, "E0\tS0\n0\t0\n1\t0\n");
    EXPECT_EQ(table.err, "");

    const ToolRun equations = run({"equations", file});
    EXPECT_EQ(equations.code, 0);
    EXPECT_EQ(equations.out.rfind("S0 = (((((", 0), 0u);
    EXPECT_EQ(equations.out.substr(equations.out.size() - 4), "…\n");
    EXPECT_EQ(equations.err, tooLong);

    // An adder fed back into two of its inputs doubles its texts at each turn.
    Circuit adder{1};
    ASSERT_TRUE(feedback::adderFedBack(adder, 1, true));
    const std::string adderFile = save(adder, "additionneur.gvl");
    const ToolRun adderTable = run({"table", adderFile});
    EXPECT_EQ(adderTable.code, 0);
    EXPECT_EQ(std::count(adderTable.out.begin(), adderTable.out.end(), '\n'), 3);
    const ToolRun adderEquations = run({"equations", adderFile});
    EXPECT_EQ(adderEquations.code, 0);
    EXPECT_EQ(adderEquations.out.substr(adderEquations.out.size() - 4), "…\n");
    EXPECT_EQ(adderEquations.err.substr(adderEquations.err.size() - tooLong.size()), tooLong);
}

namespace {

// The half adder's board with other gates: `top` drives S0, `bottom` S1.
void twoGates(Circuit &c, int top, int bottom)
{
    c.setInputs(2);
    twoInputGateToOutput(c, top);
    EXPECT_NE(placeGate(c, 10, 6, bottom), 0);
    wires(c, {{6, 1}, {6, 6}, {10, 6}});
    wires(c, {{4, 4}, {4, 8}, {8, 8}, {10, 8}});
    wires(c, {{13, 7}, {16, 7}});
    output(c, 16, 7);
}

}  // namespace

TEST_F(CliTest, TableAsCommaSeparatedValues)
{
    Circuit c{1};
    halfAdder(c);
    c.inputNames[1] = "a,b";
    c.outputNames[2] = "S\"1";
    const std::string file = save(c, "virgules.gvl");

    const ToolRun r = run({"table", "--csv", file});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "E1,\"a,b\",\"S\"\"1\",S0\n"
              "0,0,0,0\n"
              "0,1,0,1\n"
              "1,0,0,1\n"
              "1,1,1,0\n");

    Circuit d{1};
    displayBoard(d, false);
    const ToolRun segments = run({"table", save(d, "afficheur.gvl"), "--csv", "--display", "1"});
    EXPECT_EQ(segments.code, 0);
    EXPECT_EQ(segments.out.substr(0, segments.out.find('\n')), "E1,E0,a,b,c,d,e,f,g");
    EXPECT_EQ(segments.out.substr(segments.out.rfind('\n', segments.out.size() - 2) + 1), "1,1,1,1,0,0,0,0,0\n");
}

TEST_F(CliTest, TableAsSemicolonSeparatedValues)
{
    Circuit c{1};
    halfAdder(c);
    c.inputNames[1] = "a;b";
    c.outputNames[2] = "x,y";
    const std::string file = save(c, "points_virgules.gvl");

    // A name holding the separator is quoted; one holding the other mark is not.
    const std::string expected = "E1;\"a;b\";x,y;S0\n"
                                 "0;0;0;0\n"
                                 "0;1;0;1\n"
                                 "1;0;0;1\n"
                                 "1;1;1;0\n";
    for (const auto &args : {std::vector<std::string>{"table", "--csv", "--separator", ";", file},
                             {"table", file, "--separator=;", "--csv"}}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, expected);
    }
    EXPECT_EQ(run({"table", "--csv", "--separator", ",", file}).out.substr(0, 15), "E1,a;b,\"x,y\",S0");

    struct Bad {
        std::vector<std::string> args;
        std::string message;
    };
    const Bad bad[] = {
        {{"table", "--csv", "--separator", "|", file}, "séparateur « | » inconnu : « , » ou « ; »."},
        {{"table", "--csv", file, "--separator"}, "l'option --separator attend « , » ou « ; »."},
        {{"table", "--separator", ";", file}, "l'option --separator ne s'emploie qu'avec table --csv et grade --csv."},
    };
    for (const Bad &b : bad) {
        const ToolRun r = run(b.args);
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.err, "gravelune-cli : " + b.message + "\n" + std::string(kTryHelp));
        EXPECT_EQ(r.out, "");
    }
}

// A name a spreadsheet would read as a formula is written as text: an
// apostrophe before it, between quotes.
TEST_F(CliTest, TableNamesAreNeverFormulasInTheCsv)
{
    Circuit c{1};
    halfAdder(c);
    c.inputNames[1] = "=1+1";
    c.inputNames[2] = "@A1";
    c.outputNames[1] = "-S";
    c.outputNames[2] = "+S";
    const std::string file = save(c, "formules.gvl");
    auto header = [&](const std::vector<std::string> &args) {
        const std::string out = run(args).out;
        return out.substr(0, out.find('\n'));
    };
    EXPECT_EQ(header({"table", "--csv", file}), "\"'@A1\",\"'=1+1\",\"'+S\",\"'-S\"");
    EXPECT_EQ(header({"table", "--csv", "--separator", ";", file}), "\"'@A1\";\"'=1+1\";\"'+S\";\"'-S\"");
}

TEST_F(CliTest, MinimalEquations)
{
    Circuit c{1};
    halfAdder(c);
    const std::string adder = save(c, "demi_additionneur.gvl");
    const ToolRun r = run({"equations", "--minimal", adder});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "S0 = E0.-[E1]+-[E0].E1\nS1 = E0.E1\n");

    // A segment reached by nothing reads 0, like its structural equation.
    Circuit d{1};
    displayBoard(d, true);
    const ToolRun segments = run({"equations", save(d, "afficheur.gvl"), "--display", "1", "--minimal"});
    EXPECT_EQ(segments.code, 0);
    EXPECT_EQ(segments.out, "a = E0\nb = E1\nc = 0\nd = 0\ne = 0\nf = 0\ng = -[E0]\n");

    for (const auto &args : {std::vector<std::string>{"table", adder, "--minimal"}, {"check", adder, "--minimal"}}) {
        const ToolRun bad = run(args);
        EXPECT_EQ(bad.code, 64);
        EXPECT_EQ(bad.err, "gravelune-cli : l'option --minimal ne s'emploie qu'avec equations et sheet.\n" +
                               std::string(kTryHelp));
    }
    EXPECT_EQ(run({"equations", adder, "--csv"}).err,
              "gravelune-cli : l'option --csv ne s'emploie qu'avec table.\n" + std::string(kTryHelp));
}

// The values a sum in the program's notation takes at one assignment of the
// named inputs.
bool sumValue(const std::string &sum, const std::vector<std::string> &names, const std::vector<int> &levels)
{
    std::istringstream products(sum);
    for (std::string product; std::getline(products, product, '+');) {
        bool one = true;
        std::istringstream literals(product);
        for (std::string literal; std::getline(literals, literal, '.');) {
            const bool negated = literal.starts_with("-[");
            const std::string name = negated ? literal.substr(2, literal.size() - 3) : literal;
            const auto k = std::find(names.begin(), names.end(), name) - names.begin();
            if (k == static_cast<long>(names.size()))
                ADD_FAILURE() << "not an input: " << name;
            else if (levels[static_cast<std::size_t>(k)] == (negated ? 1 : 0))
                one = false;
        }
        if (one)
            return true;
    }
    return false;
}

TEST_F(CliTest, MinimalEquationsOfHardCircuitsAreMarkedAndEqualTheirColumns)
{
    // Bit 1 of the count of nine inputs: its exact search takes far longer
    // than the table's budget, so the sum found is given, marked, and it is
    // still the column row by row. "Not all equal" of nine inputs is proven
    // or not depending on the machine's speed: without the mark it is the
    // least sum, nine products of two literals.
    const std::string mark = " (minimale non garantie)";
    for (const char *name : {"count9_bit1.gvl", "not_all_equal9.gvl"}) {
        const std::string file = std::string(GRAVELUNE_DATA_DIR) + "/" + name;
        const ToolRun r = run({"equations", "--minimal", file});
        EXPECT_EQ(r.code, 0) << name;
        EXPECT_EQ(r.err, "") << name;
        ASSERT_TRUE(r.out.starts_with("S0 = ")) << name;
        ASSERT_TRUE(r.out.ends_with("\n")) << name;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << name;
        const bool marked = r.out.ends_with(mark + "\n");
        const std::string sum = r.out.substr(5, r.out.size() - 5 - (marked ? mark.size() : 0) - 1);
        if (std::string(name) == "count9_bit1.gvl") {
            EXPECT_TRUE(marked) << name;
        } else if (!marked) {
            EXPECT_EQ(std::count(sum.begin(), sum.end(), '+'), 8) << sum;
            EXPECT_EQ(std::count(sum.begin(), sum.end(), '.'), 9) << sum;
        }

        // The table as CSV: the inputs' names, then S0; one line per row.
        std::istringstream csv(run({"table", "--csv", file}).out);
        std::string line;
        std::getline(csv, line);
        std::vector<std::string> names;
        std::istringstream header(line);
        for (std::string cell; std::getline(header, cell, ',');)
            names.push_back(cell);
        ASSERT_EQ(names.size(), 10u) << name;
        EXPECT_EQ(names.back(), "S0");
        names.pop_back();
        int rows = 0;
        while (std::getline(csv, line)) {
            std::vector<int> levels;
            std::istringstream cells(line);
            for (std::string cell; std::getline(cells, cell, ',');)
                levels.push_back(cell == "1" ? 1 : 0);
            ASSERT_EQ(levels.size(), 10u);
            const int value = levels.back();
            levels.pop_back();
            EXPECT_EQ(sumValue(sum, names, levels), value == 1) << name << ", row " << line;
            ++rows;
        }
        EXPECT_EQ(rows, 512) << name;
    }
}

TEST_F(CliTest, GradeHoldsEachFileAgainstTheReference)
{
    Circuit reference{1};
    halfAdder(reference);
    const std::string ref = save(reference, "reference.gvl");

    Circuit same{1};
    halfAdder(same);
    // The same functions with the outputs the other way round, named as in the reference.
    Circuit swapped{1};
    twoGates(swapped, 1, 5);
    swapped.outputNames[1] = "S1";
    swapped.outputNames[2] = "S0";
    // The same functions under other names: matched by number.
    Circuit renamed{1};
    halfAdder(renamed);
    renamed.outputNames[1] = "X";
    renamed.outputNames[2] = "Y";
    // An OR where the exclusive OR should be: row 11 differs.
    Circuit wrong{1};
    twoGates(wrong, 3, 1);
    // Three inputs.
    Circuit wider{1};
    halfAdder(wider);
    wider.setInputs(3);
    // No output.
    Circuit empty{1};
    empty.setInputs(2);

    const std::vector<std::string> files{save(same, "a.gvl"),  save(swapped, "b.gvl"), save(renamed, "c.gvl"),
                                         save(wrong, "d.gvl"), save(wider, "e.gvl"),   save(empty, "f.gvl"),
                                         path("absent.gvl")};
    std::vector<std::string> args{"grade", ref};
    args.insert(args.end(), files.begin(), files.end());
    const ToolRun r = run(args);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, files[0] + "\tconforme\t-\t-\n" +
                         files[1] + "\tconforme\t-\t-\n" +
                         files[2] + "\tconforme\t-\tsorties 1 et 2 appariées par numéro\n" +
                         files[3] + "\tnon conforme\t11\t-\n" +
                         files[4] + "\tnon conforme\t-\t3 entrée(s) au lieu de 2\n" +
                         files[5] + "\tnon conforme\t-\tAucune sortie n'a été définie ! Terminez le circuit avant de poursuivre !\n" +
                         files[6] + "\tnon conforme\t-\tCe circuit n'existe pas.\n" +
                         "Bilan : 3 conforme(s) sur 7\n");

    const ToolRun good = run({"grade", ref, files[0], files[1]});
    EXPECT_EQ(good.code, 0);
    EXPECT_EQ(good.out.substr(good.out.rfind("Bilan")), "Bilan : 2 conforme(s) sur 2\n");

    // A reference that cannot be used stops the grading.
    const ToolRun noReference = run({"grade", files[5], files[0]});
    EXPECT_EQ(noReference.code, 2);
    EXPECT_EQ(noReference.out, "");
    EXPECT_EQ(run({"grade", ref}).code, 64);
}

namespace {

// Lets a reader waiting on a named pipe go on: should the tool open the pipe
// and wait for a writer, this opens it for writing after a while (and again
// until the run ends), so that a test fails instead of waiting for ever.
class PipeWatchdog {
public:
    explicit PipeWatchdog(std::string pipe) : pipe_(std::move(pipe))
    {
        thread_ = std::thread([this] {
            for (int k = 0; !done_; ++k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (k < 100 || done_)
                    continue;
                const int fd = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    released_ = true;
                    ::close(fd);
                }
            }
        });
    }
    ~PipeWatchdog() { stop(); }
    // True when the tool waited on the pipe.
    bool stop()
    {
        done_ = true;
        if (thread_.joinable())
            thread_.join();
        return released_;
    }

private:
    std::string pipe_;
    std::atomic<bool> done_{false};
    std::atomic<bool> released_{false};
    std::thread thread_;
};

}  // namespace

// Every command refuses a named pipe at once, with what it is.
TEST_F(CliTest, ANamedPipeIsRefusedWithoutWaiting)
{
    Circuit c{1};
    halfAdder(c);
    const std::string good = save(c, "bon.gvl");
    const std::string pipe = path("tube.gvl");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string reason =
        pipe + " : Le fichier n'a pas pu être lu : ce n'est pas un fichier ordinaire mais un tube nommé (FIFO).";

    const struct {
        std::vector<std::string> args;
        int code;
        std::string out;
        std::string err;
    } cases[] = {
        {{"table", pipe}, 1, "", "gravelune-cli : " + reason + "\n"},
        {{"equations", pipe}, 1, "", "gravelune-cli : " + reason + "\n"},
        {{"check", pipe}, 1, "", "gravelune-cli : " + reason + "\n"},
        {{"grade", pipe, good}, 1, "", "gravelune-cli : " + reason + "\n"},
        {{"grade", good, pipe}, 3,
         pipe + "\tnon conforme\t-\tLe fichier n'a pas pu être lu : ce n'est pas un fichier ordinaire mais un tube "
                "nommé (FIFO).\nBilan : 0 conforme(s) sur 1\n",
         ""},
#ifdef GRAVELUNE_SHEET_BUILT
        {{"sheet", pipe, path("fiche.pdf")}, 1, "", "gravelune-cli : " + reason + "\n"},
#endif
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.args[0] + " " + k.args[1]);
        PipeWatchdog watchdog(pipe);
        const ToolRun r = run(k.args);
        EXPECT_FALSE(watchdog.stop()) << "the tool waited on the pipe";
        EXPECT_EQ(r.code, k.code);
        EXPECT_EQ(r.out, k.out);
        EXPECT_EQ(r.err, k.err);
    }
    EXPECT_FALSE(std::filesystem::exists(path("fiche.pdf")));
}

// What the system says is said: a loop of links, a folder that cannot be
// searched. Only a name that leads nowhere is a missing circuit.
TEST_F(CliTest, WhyAFileCannotBeOpenedIsTheSystemsReason)
{
    Circuit c{1};
    halfAdder(c);
    const std::string good = save(c, "bon.gvl");
    std::filesystem::create_symlink(path("b.gvl"), path("a.gvl"));
    std::filesystem::create_symlink(path("a.gvl"), path("b.gvl"));
    std::filesystem::create_symlink(path("nulle-part.gvl"), path("pendant.gvl"));
    for (const auto &[file, reason] : {
             std::pair<std::string, std::string>{path("a.gvl"),
                                                 "Le fichier n'a pas pu être ouvert : trop de liens symboliques à suivre."},
             {path("pendant.gvl"), "Ce circuit n'existe pas."},
             {path("bon.gvl/x.gvl"), "Le fichier n'a pas pu être ouvert : un élément du chemin n'est pas un dossier."},
         }) {
        for (const char *command : {"table", "check"}) {
            SCOPED_TRACE(file + " " + command);
            const ToolRun r = run({command, file});
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "gravelune-cli : " + file + " : " + reason + "\n");
        }
    }
    const ToolRun graded = run({"grade", good, path("a.gvl")});
    EXPECT_EQ(graded.code, 3);
    EXPECT_EQ(graded.out, path("a.gvl") +
                              "\tnon conforme\t-\tLe fichier n'a pas pu être ouvert : trop de liens symboliques à "
                              "suivre.\nBilan : 0 conforme(s) sur 1\n");
}

// A circuit in a folder the user may not search. The administrator may
// search any folder: run as root, the tool runs as the user "nobody".
TEST_F(CliTest, AFolderThatCannotBeSearchedIsSaidToRefuseAccess)
{
    Circuit c{1};
    halfAdder(c);
    std::filesystem::create_directory(path("ferme"));
    const std::string file = save(c, "ferme/circuit.gvl");
    const std::string before = fileText(file);
    ASSERT_EQ(::chmod(path("ferme").c_str(), 0600), 0);
    RunSettings how;
    how.asNobody = geteuid() == 0;
    for (const char *command : {"table", "equations", "check"}) {
        SCOPED_TRACE(command);
        const ToolRun r = run({command, file}, how);
        if (r.code == 126)
            GTEST_SKIP() << "this system does not let the tests run a program as another user";
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "gravelune-cli : " + file + " : Le fichier n'a pas pu être ouvert : l'accès est refusé.\n");
    }
    ASSERT_EQ(::chmod(path("ferme").c_str(), 0700), 0);
    EXPECT_EQ(fileText(file), before);
}

// A full standard output is a failure, said in French, whatever the command.
TEST_F(CliTest, AFullStandardOutputIsAFailure)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi.gvl");
    const std::string before = fileText(file);
    Circuit empty{1};
    empty.setInputs(2);
    const std::string unfinished = save(empty, "vide.gvl");
    const std::string full = "/dev/full";
    if (!std::filesystem::exists(full))
        GTEST_SKIP() << "no /dev/full on this system";
    RunSettings how;
    how.out = full;
    for (const std::vector<std::string> &args : {
             std::vector<std::string>{"table", file},
             {"table", "--csv", file},
             {"equations", file},
             {"equations", "--minimal", file},
             {"check", unfinished},
             {"grade", file, file},
             {"--help"},
         }) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const ToolRun r = run(args, how);
        EXPECT_EQ(r.code, 74);
        EXPECT_EQ(r.err, "gravelune-cli : la sortie standard n'a pas pu être écrite : le disque est plein.\n");
    }
    // A command that writes nothing to it is done.
    const ToolRun quiet = run({"check", file}, how);
    EXPECT_EQ(quiet.code, 0);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(fileText(file), before);
}

// "table C.gvl >> C.gvl" would add the table to the circuit's file.
TEST_F(CliTest, AStandardOutputThatIsTheCircuitIsRefused)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi.gvl");
    const std::string before = fileText(file);
    std::filesystem::create_symlink(file, path("lien.gvl"));
    RunSettings how;
    how.out = file;
    how.append = true;
    for (const std::vector<std::string> &args : {
             std::vector<std::string>{"table", file},
             {"equations", path("lien.gvl")},
             {"grade", path("lien.gvl"), file},
         }) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        const ToolRun r = run(args, how);
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.err, "gravelune-cli : la sortie standard est le fichier « " + args[1] +
                             " » que la commande lit : ses résultats le remplaceraient.\n" + kTryHelp);
        EXPECT_EQ(fileText(file), before);
    }
}

// "--" ends the options, a name may start with a dash, and options stand
// anywhere, before the command too.
TEST_F(CliTest, OptionsAnywhereAndDoubleDashBeforeNames)
{
    Circuit adder{1};
    halfAdder(adder);
    const std::string dashed = save(adder, "-c.gvl");
    Circuit display{1};
    displayBoard(display, true);
    const std::string displayFile = save(display, "afficheur.gvl");

    // A name that starts with a dash is an unknown option, with a hint.
    const ToolRun plain = run({"table", "-c.gvl"});
    EXPECT_EQ(plain.code, 64);
    EXPECT_EQ(plain.err, "gravelune-cli : option inconnue « -c.gvl ».\nPour un fichier dont le nom commence par "
                         "« - », écrivez « -- » avant lui (« -- -c.gvl ») ou « ./-c.gvl ».\n" +
                             std::string(kTryHelp));

    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"table", "--", dashed}, halfAdderTable()},
        {{"--", "table", dashed}, halfAdderTable()},
        {{"table", dir.string() + "/./-c.gvl"}, halfAdderTable()},
        {{"--display", "1", "table", displayFile}, displayTable()},
        {{"--display=1", "table", displayFile}, displayTable()},
        {{"table", "--display", "1", displayFile}, displayTable()},
        {{"--display", "1", "equations", "--", displayFile}, kDisplayEquations},
        {{"--minimal", "equations", dashed, "--"}, "S0 = E0.-[E1]+-[E0].E1\nS1 = E0.E1\n"},
        {{"--csv", "table", "--", dashed}, "E1,E0,S1,S0\n0,0,0,0\n0,1,0,1\n1,0,0,1\n1,1,1,0\n"},
    };
    for (const auto &k : cases) {
        std::string line;
        for (const std::string &a : k.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const ToolRun r = run(k.args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, k.out);
        EXPECT_EQ(r.err, "");
    }
    // After "--", "--help" and "--display" are names too.
    const ToolRun named = run({"table", "--", "--help"});
    EXPECT_EQ(named.code, 1);
    EXPECT_EQ(named.err, "gravelune-cli : --help : Ce circuit n'existe pas.\n");
    const ToolRun extra = run({"table", dashed, "--", "--display"});
    EXPECT_EQ(extra.code, 64);
    EXPECT_EQ(extra.err, "gravelune-cli : argument en trop « --display ».\n" + std::string(kTryHelp));
}

// kmap, steps, exercise and grade --csv read their lines the same way as
// table: options before the command word, "--" before a dashed name.
TEST_F(CliTest, EveryCommandReadsItsOptionsTheSameWay)
{
    Circuit adder{1};
    halfAdder(adder);
    save(adder, "-c.gvl");
    const std::string book = path("notes.csv");
    // The tool runs in the scratch folder, where "-c.gvl" is a name that
    // starts with a dash.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    struct Back {
        std::filesystem::path to;
        ~Back() { std::filesystem::current_path(to); }
    } back{before};
    const std::string dashed = "-c.gvl";

    const struct {
        std::vector<std::string> usual, other;
    } same[] = {
        {{"kmap", "./-c.gvl", "--pos"}, {"--pos", "kmap", "--", dashed}},
        {{"kmap", "./-c.gvl", "--output", "S1"}, {"--output=S1", "kmap", "--", dashed}},
        {{"steps", "./-c.gvl", "--from", "00", "--to", "11"}, {"--from", "00", "--to=11", "steps", "--", dashed}},
        {{"grade", "--csv", book, "--", dashed, dashed}, {"--csv", book, "grade", "--", dashed, dashed}},
    };
    for (const auto &k : same) {
        SCOPED_TRACE(k.other.front() + " " + k.other[1]);
        const ToolRun usual = run(k.usual);
        const std::string firstBook = fileText(book);
        const ToolRun other = run(k.other);
        EXPECT_EQ(usual.code, 0) << usual.err;
        EXPECT_EQ(other.code, usual.code) << other.err;
        EXPECT_EQ(other.out, usual.out);
        EXPECT_EQ(fileText(book), firstBook);
    }
    EXPECT_NE(fileText(book).find("-c.gvl"), std::string::npos);

    const struct {
        std::vector<std::string> args;
        std::string problem;
    } refused[] = {
        {{"kmap", "./-c.gvl", "--pos=oui"}, "l'option --pos n'attend pas de valeur."},
        {{"--vcd", "x.vcd", "table", "--", dashed}, "l'option --vcd ne s'emploie pas avec table."},
        {{"steps", "--", dashed, "--from", "00", "--to", "11"},
         "un seul fichier de circuit est attendu (« --from » en plus)."},
        {{"exercise", "./-c.gvl", path("ex.gvl"), "--keep"}, "l'option --keep attend une valeur."},
        {{"exercise", "--statement", "x", "--", dashed, path("ex.gvl"), "--keep"}, "argument en trop « --keep »."},
        {{"grade", "./-c.gvl", "./-c.gvl", "--csv"}, "l'option --csv attend le fichier du carnet de notes."},
        {{"grade", "./-c.gvl", "./-c.gvl", "--csv="}, "l'option --csv attend le fichier du carnet de notes."},
    };
    for (const auto &k : refused) {
        SCOPED_TRACE(k.problem);
        const ToolRun r = run(k.args);
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.err, "gravelune-cli : " + k.problem + "\n" + std::string(kTryHelp));
        EXPECT_EQ(r.out, "");
    }
}

// Two outputs of one name (as stored, or a stored name equal to the default
// name of another output): the circuit is graded conforming to itself, its
// outputs paired by number, and the line says so.
TEST_F(CliTest, GradeOfACircuitWhoseOutputsShareANameAgainstItself)
{
    Circuit alike{1};
    halfAdder(alike);
    alike.outputNames[1] = "S";
    alike.outputNames[2] = "S";
    Circuit defaultName{1};
    halfAdder(defaultName);
    defaultName.outputNames[2] = "S0";  // the default name of output 1
    // Outputs of unique names the other way round against the first: by name.
    Circuit unique{1};
    twoGates(unique, 1, 5);
    unique.outputNames[1] = "C";
    unique.outputNames[2] = "S";
    Circuit reference{1};
    halfAdder(reference);
    reference.outputNames[1] = "S";
    reference.outputNames[2] = "C";

    for (const Circuit *c : {&alike, &defaultName}) {
        const std::string file = save(*c, "meme_nom.gvl");
        const std::string before = fileText(file);
        const ToolRun r = run({"grade", file, file});
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.out, file + "\tconforme\t-\tsorties 1 et 2 appariées par numéro\nBilan : 1 conforme(s) sur 1\n");
        EXPECT_EQ(fileText(file), before);
    }
    const ToolRun byName = run({"grade", save(reference, "ref.gvl"), save(unique, "eleve.gvl")});
    EXPECT_EQ(byName.code, 0);
    EXPECT_EQ(byName.out, path("eleve.gvl") + "\tconforme\t-\t-\nBilan : 1 conforme(s) sur 1\n");
}

#ifdef GRAVELUNE_SHEET_BUILT  // the lab sheet program is built with the desktop program

namespace {

// The text of a PDF file as pdftotext reads it, page by page (form feeds between).
std::string pdfText(const std::string &pdf, const std::string &txt)
{
    const std::string command = "pdftotext -layout '" + pdf + "' '" + txt + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return fileText(txt);
}

int pdfPages(const std::string &text) { return static_cast<int>(std::count(text.begin(), text.end(), '\f')); }

// The digits of a row as the table sheet prints them: one blank and the
// digit per cell, inputs n .. 1 then the values.
std::string rowPattern(int row, int inputs, const std::vector<int> &values)
{
    std::string s;
    for (int b = inputs - 1; b >= 0; --b)
        s += std::to_string((row >> b) & 1) + " ";
    for (int v : values)
        s += std::to_string(v) + " ";
    s.pop_back();
    return s;
}

// Runs of blanks as one blank, so that rows read the same whatever the spacing.
std::string squeezed(const std::string &text)
{
    std::string out;
    for (char ch : text) {
        if (ch == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += ch;
    }
    return out;
}

}  // namespace

TEST_F(CliTest, LabSheetOfAFullAdder)
{
    // E0, E1 and E2 into a 1-bit adder: S0 its sum, S1 its carry.
    Circuit c{1};
    c.setInputs(3);
    c.titleText = "Additionneur complet";
    c.title.name = "Arial";
    c.title.sizeTenThousandths = 120000;
    ASSERT_NE(placeAdder1(c, 10, 1), 0);
    wires(c, {{0, 1}, {10, 1}});
    wires(c, {{0, 4}, {6, 4}, {6, 2}, {10, 2}});
    wires(c, {{0, 7}, {8, 7}, {8, 3}, {10, 3}});
    wires(c, {{13, 1}, {16, 1}});
    output(c, 16, 1);
    wires(c, {{13, 3}, {14, 3}, {14, 6}, {16, 6}});
    output(c, 16, 6);
    ASSERT_EQ(c.outputCount, 2);
    const std::string file = save(c, "additionneur.gvl");
    const std::string pdf = path("fiche.pdf");

    const ToolRun r = run({"sheet", file, pdf, "--minimal"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(fileText(pdf).substr(0, 5), "%PDF-");
    const std::string text = pdfText(pdf, path("fiche.txt"));
    EXPECT_EQ(pdfPages(text), 2);
    const std::string flat = squeezed(text);
    for (const char *word : {"Fiche de TP - additionneur.gvl", "Titre : Additionneur complet",
                             "Fichier : additionneur.gvl", "Equations logiques", "E0", "E1", "E2", "S0", "S1",
                             "Table de vérité - additionneur.gvl", "2/2"})
        EXPECT_NE(flat.find(word), std::string::npos) << word;
    // The minimal sums: the carry is a majority, the sum needs four products.
    EXPECT_NE(flat.find("S1 simplifiée = E0.E1+E0.E2+E1.E2"), std::string::npos) << flat;
    EXPECT_NE(flat.find("S0 simplifiée = E0.E1.E2+E0."), std::string::npos) << flat;
    for (int row = 0; row < 8; ++row) {
        const int ones = __builtin_popcount(static_cast<unsigned>(row));
        EXPECT_NE(flat.find(rowPattern(row, 3, {ones >= 2, ones % 2})), std::string::npos) << row;
    }

    // Proven minimal: no mark.
    EXPECT_EQ(flat.find("minimale non garantie"), std::string::npos) << flat;

    // Without --minimal there are no minimal sums.
    ASSERT_EQ(run({"sheet", file, pdf}).code, 0);
    EXPECT_EQ(squeezed(pdfText(pdf, path("fiche.txt"))).find("E0.E1+E0.E2+E1.E2"), std::string::npos);
}

TEST_F(CliTest, LabSheetOfANineInputCircuitSplitsTheTable)
{
    // S0 = E0.E1 by an AND gate, S1 = NOT E4 by an inverter, S2 = E8.
    Circuit c{1};
    c.setInputs(9);
    ASSERT_NE(placeGate(c, 10, 1, 1), 0);
    wires(c, {{0, 1}, {10, 1}});
    wires(c, {{0, 4}, {4, 4}, {4, 3}, {10, 3}});
    wires(c, {{13, 2}, {16, 2}});
    output(c, 16, 2);
    ASSERT_NE(placeGate(c, 10, 13, 8), 0);
    wires(c, {{0, 13}, {10, 13}});
    wires(c, {{13, 13}, {16, 13}});
    output(c, 16, 13);
    wires(c, {{0, 25}, {16, 25}});
    output(c, 16, 25);
    ASSERT_EQ(c.outputCount, 3);
    const std::string file = save(c, "neuf_entrees.gvl");
    const std::string pdf = path("fiche9.pdf");

    const ToolRun r = run({"sheet", "--minimal", file, pdf});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = pdfText(pdf, path("fiche9.txt"));
    // The first sheet, then the table on ten sheets as its print, numbered in the whole sheet.
    EXPECT_EQ(pdfPages(text), 11);
    const std::string flat = squeezed(text);
    for (const char *word :
         {"Fiche de TP - neuf_entrees.gvl", "E8", "S2", "2/11", "11/11", "S2 = E8", "S0 simplifiée = E0.E1"})
        EXPECT_NE(flat.find(word), std::string::npos) << word;
    std::size_t from = 0;
    for (int row = 0; row < 512; ++row) {
        const int e0 = row & 1, e1 = (row >> 1) & 1, e4 = (row >> 4) & 1, e8 = (row >> 8) & 1;
        const std::size_t at = flat.find(rowPattern(row, 9, {e8, 1 - e4, e0 & e1}), from);
        ASSERT_NE(at, std::string::npos) << "row " << row;
        from = at;  // rows come in order
    }
}

TEST_F(CliTest, LabSheetMarksASumNotProvenMinimal)
{
    // "Not all equal" of nine inputs: its sum follows its equation, with the
    // mark unless it was proven within the table's budget, and then it is
    // the least one, nine products.
    const std::string file = std::string(GRAVELUNE_DATA_DIR) + "/not_all_equal9.gvl";
    const std::string pdf = path("nae.pdf");
    const ToolRun r = run({"sheet", file, pdf, "--minimal"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string flat = squeezed(pdfText(pdf, path("nae.txt")));
    const std::size_t start = flat.find("S0 simplifiée = E0.");
    ASSERT_NE(start, std::string::npos) << flat;
    // The sum and what follows it, up to the table's heading (the sum may wrap).
    const std::string sum = flat.substr(start, flat.find("E8 E7", start) - start);
    if (const std::size_t mark = sum.find("(minimale"); mark != std::string::npos)
        EXPECT_NE(sum.find("garantie)", mark), std::string::npos) << sum;
    else
        EXPECT_EQ(std::count(sum.begin(), sum.end(), '+'), 8) << sum;
}

TEST_F(CliTest, LabSheetRefusals)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi.gvl");
    const ToolRun missing = run({"sheet", file});
    EXPECT_EQ(missing.code, 64);
    EXPECT_EQ(missing.err, "gravelune-cli : il manque le fichier PDF de la fiche.\n" + std::string(kTryHelp));

    const ToolRun noDisplay = run({"sheet", file, path("f.pdf"), "--display", "1"});
    EXPECT_EQ(noDisplay.code, 64);
    EXPECT_FALSE(std::filesystem::exists(path("f.pdf")));

    Circuit empty{1};
    empty.setInputs(2);
    const ToolRun failed = run({"sheet", save(empty, "vide.gvl"), path("g.pdf")});
    EXPECT_EQ(failed.code, 2);
    EXPECT_EQ(failed.err, kNoOutput);
    EXPECT_FALSE(std::filesystem::exists(path("g.pdf")));

    const ToolRun nowhere = run({"sheet", file, path("absent/h.pdf")});
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_EQ(nowhere.err.rfind("gravelune-cli : " + path("absent/h.pdf") + " : ", 0), 0u) << nowhere.err;
}

// What is not a circuit never goes over a circuit, whatever name leads to
// it; only a circuit (an exercise) may replace one.
TEST_F(CliTest, OnlyACircuitGoesOverACircuit)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi.gvl");
    const std::string other = save(c, "autre.gvl");
    const std::string before = fileText(other);
    std::filesystem::create_symlink(other, path("lien.svg"));
    std::filesystem::copy_file(other, path("sans_extension"));
    const std::vector<std::vector<std::string>> writers = {
        {"kmap", file, "--output", "S0", "--svg", other},
        {"kmap", file, "--output", "S0", "--svg", path("lien.svg")},
        {"kmap", file, "--output", "S0", "--svg", path("sans_extension")},
        {"steps", file, "--from", "00", "--to", "01", "--vcd", other},
        {"grade", file, file, "--csv", other},
        {"sheet", file, other},
    };
    const std::string refusal = " : Ce fichier est un circuit : seul un circuit peut le remplacer. Choisissez un autre nom.\n";
    for (const std::vector<std::string> &args : writers) {
        const std::string &target = args.back();
        SCOPED_TRACE(args[0] + " " + target);
        const ToolRun r = run(args);
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "gravelune-cli : " + target + refusal + kTryHelp);
        EXPECT_EQ(fileText(other), before);
        EXPECT_EQ(fileText(path("sans_extension")), before);
    }
    EXPECT_TRUE(std::filesystem::is_symlink(path("lien.svg")));

    // A file that is not a circuit is replaced as before.
    std::ofstream(path("ancienne.svg")) << "<svg/>";
    EXPECT_EQ(run({"kmap", file, "--output", "S0", "--svg", path("ancienne.svg")}).code, 0);
    EXPECT_NE(fileText(path("ancienne.svg")).find("<title>Tableau de Karnaugh de S0</title>"), std::string::npos);
    // An exercise is a circuit: it may replace one.
    EXPECT_EQ(run({"exercise", file, other, "--statement", "Demi-additionneur."}).code, 0);
    EXPECT_NE(fileText(other), before);
}

// The PDF never replaces the circuit, whatever name leads to it; a PDF that
// cannot be written leaves the file of that name as it was.
TEST_F(CliTest, LabSheetNeverWritesOverItsCircuit)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi.gvl");
    const std::string before = fileText(file);
    std::filesystem::create_symlink(file, path("lien.pdf"));
    std::filesystem::create_hard_link(file, path("dur.pdf"));
    for (const std::string &pdf : {file, path("lien.pdf"), path("dur.pdf"), dir.string() + "/./demi.gvl"}) {
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"sheet", file, pdf}, {"--minimal", "sheet", "--", file, pdf}}) {
            SCOPED_TRACE(args[0] + " " + pdf);
            const ToolRun r = run(args);
            EXPECT_EQ(r.code, 64);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, "gravelune-cli : le fichier PDF « " + pdf +
                                 " » est le circuit lui-même : la fiche le remplacerait.\n" + kTryHelp);
            EXPECT_EQ(fileText(file), before);
        }
    }
    EXPECT_TRUE(std::filesystem::is_symlink(path("lien.pdf")));

    // A read-only PDF is not replaced: it stays as it was.
    const std::string old = path("ancienne.pdf");
    std::ofstream(old) << "l'ancienne fiche";
    std::filesystem::permissions(old, std::filesystem::perms::owner_read);
    const ToolRun readOnly = run({"sheet", file, old});
    EXPECT_EQ(readOnly.code, 1);
    EXPECT_EQ(readOnly.err, "gravelune-cli : " + old + " : Le fichier est en lecture seule.\n");
    EXPECT_EQ(fileText(old), "l'ancienne fiche");

    // Names that start with a dash, after "--".
    const std::string dashed = save(c, "-demi.gvl");
    ASSERT_EQ(run({"--minimal", "sheet", "--", dashed, path("-fiche.pdf")}).code, 0);
    EXPECT_EQ(fileText(path("-fiche.pdf")).substr(0, 5), "%PDF-");
}

TEST_F(CliTest, LabSheetWithKarnaughMaps)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi.gvl");
    const std::string pdf = path("cartes.pdf");
    const ToolRun r = run({"sheet", file, pdf, "--kmaps"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = pdfText(pdf, path("cartes.txt"));
    // The first sheet, the table's, then the maps'.
    EXPECT_EQ(pdfPages(text), 3);
    EXPECT_NE(text.rfind("Tableaux de Karnaugh - demi.gvl"), std::string::npos);
    EXPECT_GT(text.rfind("Tableaux de Karnaugh - demi.gvl"), text.find("Table de vérité - demi.gvl"));
    ASSERT_EQ(run({"sheet", file, pdf}).code, 0);
    EXPECT_EQ(pdfPages(pdfText(pdf, path("cartes.txt"))), 2);
}

#endif  // GRAVELUNE_SHEET_BUILT

// ---- Karnaugh maps

TEST_F(CliTest, KarnaughMapsAsText)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi_additionneur.gvl");
    const ToolRun all = run({"kmap", file});
    EXPECT_EQ(all.code, 0);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.out,
              "S0 : Somme de produits\n"
              "\n"
              "E1 \\ E0   0   1\n"
              "      0   0   1\n"
              "      1   1   0\n"
              "\n"
              "S0 = E0.-[E1]+-[E0].E1\n"
              "E0.-[E1]\t1\n"
              "-[E0].E1\t2\n"
              "\n"
              "S1 : Somme de produits\n"
              "\n"
              "E1 \\ E0   0   1\n"
              "      0   0   0\n"
              "      1   0   1\n"
              "\n"
              "S1 = E0.E1\n"
              "E0.E1\t3\n");

    const ToolRun carry = run({"kmap", "--pos", file, "--output", "S1"});
    EXPECT_EQ(carry.code, 0);
    EXPECT_EQ(carry.out,
              "S1 : Produit de sommes\n"
              "\n"
              "E1 \\ E0   0   1\n"
              "      0   0   0\n"
              "      1   0   1\n"
              "\n"
              "S1 = E0.E1\n"
              "E0\t0 2\n"
              "E1\t0 1\n");

    // A display's segments by their letters.
    Circuit d{1};
    displayBoard(d, false);
    const ToolRun segment = run({"kmap", save(d, "afficheur.gvl"), "--output=g", "--pos"});
    EXPECT_EQ(segment.code, 0);
    EXPECT_NE(segment.out.find("g = -[E0]\n-[E0]\t1 3\n"), std::string::npos) << segment.out;

    const ToolRun pos = run({"equations", "--minimal", "--pos", file});
    EXPECT_EQ(pos.code, 0);
    EXPECT_EQ(pos.out, "S0 = (E0+E1).(-[E0]+-[E1])\nS1 = E0.E1\n");
}

TEST_F(CliTest, KarnaughMapAsSvg)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi_additionneur.gvl");
    const std::string svg = path("s0.svg");
    const ToolRun r = run({"kmap", file, "--output", "S0", "--svg", svg});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // The figure the core draws for the column, whole.
    const KarnaughMap map = karnaughMap(2, {0, 1, 1, 0}, {"E0", "E1"}, false);
    EXPECT_EQ(fileText(svg), karnaughSvg(map, "S0"));

    // Written again, with the product of sums, over the old one.
    ASSERT_EQ(run({"kmap", file, "--output", "S0", "--svg=" + svg, "--pos"}).code, 0);
    EXPECT_EQ(fileText(svg), karnaughSvg(karnaughMap(2, {0, 1, 1, 0}, {"E0", "E1"}, true), "S0"));
}

TEST_F(CliTest, KarnaughMapRefusals)
{
    Circuit c{1};
    halfAdder(c);
    const std::string file = save(c, "demi.gvl");
    const std::string before = fileText(file);
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } cases[] = {
        {{"kmap"}, "il manque le fichier du circuit."},
        {{"kmap", file, "--output"}, "l'option --output attend une valeur."},
        {{"kmap", file, "--output", "S9"}, "ce circuit n'a pas de sortie « S9 » : ses sorties sont S0, S1."},
        {{"kmap", file, "--svg", path("x.svg")},
         "un fichier SVG ne tient qu'un tableau : choisissez la sortie avec --output (S0, S1)."},
        {{"kmap", file, "--output", "S0", "--svg", file},
         "le fichier SVG « " + file + " » est le circuit lui-même : choisissez un autre nom."},
        {{"kmap", file, "--minimal"}, "l'option --minimal ne s'emploie pas avec kmap."},
        {{"kmap", file, "--output", "S0", "--output", "S1"}, "l'option --output est donnée deux fois."},
        {{"equations", file, "--pos"}, "l'option --pos ne s'emploie qu'avec equations --minimal et kmap."},
        {{"table", file, "--kmaps"}, "l'option --kmaps ne s'emploie qu'avec sheet."},
    };
    for (const auto &k : cases) {
        std::string line;
        for (const std::string &a : k.args)
            line += a + " ";
        SCOPED_TRACE(line);
        const ToolRun r = run(k.args);
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "gravelune-cli : " + k.problem + "\n" + kTryHelp);
    }
    EXPECT_EQ(fileText(file), before);
    EXPECT_FALSE(std::filesystem::exists(path("x.svg")));

    // A circuit of seven inputs gets no map, and says why.
    Circuit seven{1};
    seven.setInputs(7);
    wires(seven, {{0, 1}, {10, 1}});
    output(seven, 10, 1);
    const std::string big = save(seven, "sept.gvl");
    const ToolRun tooMany = run({"kmap", big});
    EXPECT_EQ(tooMany.code, 64);
    EXPECT_EQ(tooMany.out, "");
    EXPECT_EQ(tooMany.err, "gravelune-cli : " + big + " : " + kMapTooLargeMessage + "\n");
    // Nor does a circuit of one input, and the sentence says so.
    Circuit one{1};
    one.setInputs(1);
    wires(one, {{0, 1}, {10, 1}});
    output(one, 10, 1);
    const std::string small = save(one, "une.gvl");
    const ToolRun tooFew = run({"kmap", small});
    EXPECT_EQ(tooFew.code, 64);
    EXPECT_EQ(tooFew.out, "");
    EXPECT_EQ(tooFew.err, "gravelune-cli : " + small +
                              " : Un tableau de Karnaugh n'est dessiné que pour 2 à 6 entrées : ce circuit n'en a "
                              "qu'une.\n");

    // A folder that does not exist: the save says so.
    const ToolRun nowhere = run({"kmap", file, "--output", "S0", "--svg", path("absent/k.svg")});
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_EQ(nowhere.err.rfind("gravelune-cli : " + path("absent/k.svg") + " : ", 0), 0u) << nowhere.err;
}

// ---- steps: a switch change a gate delay at a time

TEST_F(CliTest, StepsShowTheHazardsGlitchAndWriteItsVcd)
{
    Circuit c{1};
    ASSERT_TRUE(steps::hazard(c));
    const std::string file = save(c, "alea.gvl");
    const ToolRun r = run({"steps", file, "--from", "111", "--to=011", "--vcd", path("alea.vcd")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "Entrées E0 E1 E2 : 111 -> 011\n"
              "Étape 0 : -\n"
              "Étape 1 : -\n"
              "Étape 2 : S0=0\n"
              "Étape 3 : S0=1\n"
              "Niveaux stables après 3 étapes.\n");
    EXPECT_EQ(r.err, "");
    const std::string vcd = fileText(path("alea.vcd"));
    EXPECT_NE(vcd.find("$var wire 1 $ S0 $end\n"), std::string::npos) << vcd;
    // Step N at time N + 1: the glitch of steps 2 and 3, the last mark one step after.
    EXPECT_NE(vcd.find("#3\n0$\n#4\n1$\n#5\n"), std::string::npos) << vcd;

    // Options before the file, and "--" before a file name.
    const ToolRun again = run({"steps", "--to", "011", "--from", "111", "--", file});
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.out, r.out);

    // A chain of three gates settles in three steps, its output turning at the last.
    Circuit chain{1};
    ASSERT_TRUE(steps::chain(chain, 3));
    const ToolRun three =
        run({"steps", save(chain, "chaine.gvl"), "--from", "0", "--to", "1", "--vcd", path("chaine.vcd")});
    EXPECT_EQ(three.out,
              "Entrées E0 : 0 -> 1\nÉtape 0 : -\nÉtape 1 : -\nÉtape 2 : -\nÉtape 3 : S0=1\n"
              "Niveaux stables après 3 étapes.\n");
    // Every signal at its level under --from at time 0, the switch's edge at time 1, the output's at
    // step 3 (time 4).
    const std::string chained = fileText(path("chaine.vcd"));
    EXPECT_NE(chained.find("$enddefinitions $end\n#0\n$dumpvars\n0!\n0\"\n$end\n#1\n1!\n#4\n1\"\n#5\n"),
              std::string::npos)
        << chained;
}

TEST_F(CliTest, StepsReportAnOscillation)
{
    Circuit c{1};
    ASSERT_TRUE(steps::ring(c));
    const ToolRun r = run({"steps", save(c, "anneau.gvl"), "--from", "0", "--to", "1"});
    EXPECT_EQ(r.code, 0);
    // The ring's output turns at every step, up to the last one allowed.
    const std::size_t last = r.out.rfind("Étape 256 : S0=");
    ASSERT_NE(last, std::string::npos) << r.out;
    EXPECT_EQ(r.out.substr(r.out.find('\n', last) + 1),
              "Le circuit oscille : ses niveaux changent encore après 256 étapes.\n");
    EXPECT_EQ(r.out.find("Étape 257"), std::string::npos);
}

TEST_F(CliTest, StepsRefusals)
{
    Circuit c{1};
    ASSERT_TRUE(steps::hazard(c));
    const std::string file = save(c, "alea.gvl");
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const Case cases[] = {
        {{"steps", file, "--to", "011"}, "steps attend les deux combinaisons des entrées : --from BITS et --to BITS."},
        {{"steps", file, "--from", "11", "--to", "011"},
         "l'option --from attend un chiffre 0 ou 1 par entrée, E0 en premier (3 pour ce circuit), et non « 11 »."},
        {{"steps", file, "--from", "111", "--to", "0a1"},
         "l'option --to attend un chiffre 0 ou 1 par entrée, E0 en premier (3 pour ce circuit), et non « 0a1 »."},
        {{"steps", file, "--from", "111", "--to", "011", "--vcd", file},
         "le fichier VCD « " + file + " » est le circuit lu : choisissez un autre nom."},
        {{"steps", file, "--from", "111", "--from", "111", "--to", "011"}, "l'option --from est donnée deux fois."},
        {{"steps", file, "--from", "111", "--to", "011", "--speed", "2"}, "option inconnue « --speed »."},
        {{"steps", "--from", "111", "--to", "011"}, "il manque le fichier du circuit."},
    };
    for (const Case &k : cases) {
        const ToolRun r = run(k.args);
        EXPECT_EQ(r.code, 64) << k.err;
        EXPECT_EQ(r.err, "gravelune-cli : " + k.err + "\n" + kTryHelp);
        EXPECT_EQ(r.out, "");
    }
    // The circuit file is left as it was.
    EXPECT_EQ(fileText(file), fileText(save(c, "copie.gvl")));

    Circuit empty{1};
    empty.setInputs(1);
    const ToolRun failed = run({"steps", save(empty, "vide.gvl"), "--from", "0", "--to", "1"});
    EXPECT_EQ(failed.code, 2);
    EXPECT_EQ(failed.err, kNoOutput);
    const ToolRun nowhere = run({"steps", file, "--from", "111", "--to", "011", "--vcd", path("absent/a.vcd")});
    EXPECT_EQ(nowhere.code, 1);
    EXPECT_EQ(nowhere.err.rfind("gravelune-cli : " + path("absent/a.vcd") + " : ", 0), 0u) << nowhere.err;
}
