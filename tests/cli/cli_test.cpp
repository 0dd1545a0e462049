// The command-line tool, run as a program on circuit files written by the
// project's own writer from circuits built with the placing routines.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"
#include "files/circuit_file.h"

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
        dir = std::filesystem::temp_directory_path() / ("gvl_cli_" + name);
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

    const struct {
        std::string file;
        std::string reasonStart;
    } cases[] = {
        {cut, "Ce fichier n'est pas un circuit lisible : "},
        {text, "Ce fichier n'est pas un circuit lisible : "},
        {missing, "Ce circuit n'existe pas."},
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
        {{}, "il manque la commande (table, equations ou check)."},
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
