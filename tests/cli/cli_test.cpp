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
                         files[2] + "\tconforme\t-\t-\n" +
                         files[3] + "\tnon conforme\t11\t-\n" +
                         files[4] + "\tnon conforme\t-\t3 entrée(s) au lieu de 2\n" +
                         files[5] + "\tnon conforme\t-\t Aucune sortie n'a été définie !  Terminez le circuit avant de poursuivre !\n" +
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
                             "Table de vérité - additionneur.gvl", "1/1"})
        EXPECT_NE(flat.find(word), std::string::npos) << word;
    // The minimal sums: the carry is a majority, the sum needs four products.
    EXPECT_NE(flat.find("S1 = E0.E1+E0.E2+E1.E2"), std::string::npos) << flat;
    EXPECT_NE(flat.find("S0 = E0.E1.E2+E0."), std::string::npos) << flat;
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
    // The first sheet, then the table on ten sheets as its print.
    EXPECT_EQ(pdfPages(text), 11);
    const std::string flat = squeezed(text);
    for (const char *word : {"Fiche de TP - neuf_entrees.gvl", "E8", "S2", "1/10", "10/10", "S2 = E8", "S0 = E0.E1"})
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
    const std::size_t start = flat.find("S0 = E0.");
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

#endif  // GRAVELUNE_SHEET_BUILT
