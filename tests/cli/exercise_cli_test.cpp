// The exercise commands of the command-line tool, run as a program: making an
// exercise of a solution, then grading a folder of right, wrong, broken and
// foreign files against it with a grade book.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "editing/tool_codes.h"
#include "exercise/exercise.h"
#include "exercise_boards.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"

// The process's environment, passed to posix_spawn so the tool runs with the same variables as the
// test itself.
extern char **environ;

using namespace gvl;

namespace {

// The outcome of one run of the tool. code stays -1 when the tool could not be started or did not
// exit normally, so it then matches no expected exit status.
struct ToolRun {
    int code = -1;
    std::string out;
    std::string err;
};

// Reads the whole file byte for byte. Binary mode keeps the byte-order mark and the line ends as
// written, and a file that cannot be opened gives an empty string.
std::string fileText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The line the tool adds after each usage refusal. The expected error texts for usage refusals end
// with it; refusals about files that cannot be read do not.
const char *const kTryHelp = "Essayez « gravelune-cli --help » pour en savoir plus.\n";

// The UTF-8 byte-order mark a grade book starts with.
const std::string kMark = "\xEF\xBB\xBF";

// Each test works in its own temporary folder, named after the test, with a copies subfolder for
// the learners' files.
class ExerciseCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() / ("gvl_cli_exercise_" + std::string(info->name()));
        // Wiping the folder before creating it keeps files left by an interrupted earlier run from
        // satisfying checks such as "the output file does not exist".
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "copies");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string path(const std::string &name) const { return (dir / name).string(); }

    // Runs the tool with args and waits for it to end. Standard output and error go to two files
    // in the test folder, truncated at each run, so a result holds only that run's text. Because
    // the output goes to files, no pipe has to be drained while the tool works.
    ToolRun run(const std::vector<std::string> &args) const
    {
        const std::string outPath = path("stdout.txt"), errPath = path("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The tool's own path is argument zero, followed by the given arguments.
        std::vector<std::string> all{GRAVELUNE_CLI_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char *> argv;
        // These pointers point into the strings of all, so all must stay alive and unchanged until
        // posix_spawn has used them.
        for (std::string &a : all)
            argv.push_back(a.data());
        // posix_spawn needs the argument list to end with a null pointer.
        argv.push_back(nullptr);
        pid_t pid = 0;
        ToolRun r;
        const int spawned = posix_spawn(&pid, GRAVELUNE_CLI_PATH, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // posix_spawn reports failure through its return value. The run is then recorded as a
        // failure and returns code -1 with empty texts.
        if (spawned != 0) {
            ADD_FAILURE() << "the tool could not be started";
            return r;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A tool killed by a signal gives -1 rather than an exit status.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = fileText(outPath);
        r.err = fileText(errPath);
        return r;
    }

    // Writes the circuit under the test folder and returns its path. The path is returned even
    // when the write failed, since that failure has already been recorded.
    std::string save(const Circuit &c, const std::string &name) const
    {
        const FileStatus s = writeCircuitFile(c, path(name));
        EXPECT_TRUE(s.ok()) << s.error;
        return path(name);
    }

    // A learner's work: the exercise file opened, completed with `sumGate`, saved.
    std::string work(const std::string &exercise, const std::string &name, int sumGate) const
    {
        // The exercise is read and rebuilt into a fresh circuit, as opening it would. The rebuilt
        // circuit must still carry its exercise before the learner's gates and wires are added and
        // saved under name.
        const CircuitFileRead read = readCircuitFile(exercise);
        EXPECT_TRUE(read.ok()) << read.error;
        auto k = std::make_unique<Circuit>(1);
        EXPECT_TRUE(rebuildCircuitFromLayers(*k, read.data).ok());
        EXPECT_TRUE(k->exercise);
        // The sum gate decides the verdict. kGateOuExclusif gives a right copy. With kGateOu the
        // tests expect row 11 alone to be wrong, which leaves 3 rows of 4 right.
        EXPECT_TRUE(exercise_boards::gatesAndWires(*k, sumGate));
        return save(*k, name);
    }

    // The reference circuit, a half adder saved as solution.gvl, from which every exercise here is
    // made.
    std::string solution() const
    {
        Circuit k(1);
        EXPECT_TRUE(exercise_boards::halfAdder(k));
        return save(k, "solution.gvl");
    }

    std::filesystem::path dir;
};

}  // namespace

TEST_F(ExerciseCli, AStatementFileFromWindowsIsTakenAsTyped)
{
    const std::string sol = solution();
    const std::string text = path("enonce.txt");
    std::ofstream(text, std::ios::binary) << "\xEF\xBB\xBF" "Construisez un demi-additionneur.\r\n"
                                             "E1\tE0\tS0\r\n"
                                             "0\t0\t0\r\n";
    const ToolRun r = run({"exercise", sol, path("ex.gvl"), "--statement-file", text});
    ASSERT_EQ(r.code, 0) << r.err;
    const CircuitFileRead read = readCircuitFile(path("ex.gvl"));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.data.exercise);
    // The file's byte-order mark and carriage returns are dropped, and tabs are expanded to the
    // next multiple of four columns. After "E1" that takes two spaces; after a single "0" it takes
    // three.
    EXPECT_EQ(read.data.exercise->statement, "Construisez un demi-additionneur.\n"
                                             "E1  E0  S0\n"
                                             "0   0   0\n");
}

TEST_F(ExerciseCli, ExerciseThenGradeAFolderIntoAGradeBook)
{
    const std::string sol = solution();
    const std::string ex = path("exercice.gvl"), other = path("autre.gvl");
    // This exercise keeps the solution's LEDs and grounds locked, lets the learner place only the
    // listed tools, and reports only a count when checking. Success prints nothing on either
    // stream.
    ToolRun r = run({"exercise", sol, ex, "--statement", "Construisez un demi-additionneur.\nS0 : somme, S1 : retenue.",
                     "--keep", "del,masse", "--allow", "et-non,ou-exclusif,et,ou,connexion", "--feedback", "count"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    // Options anywhere, another statement: another exercise.
    r = run({"--statement=Un autre énoncé.", "exercise", sol, other});
    ASSERT_EQ(r.code, 0) << r.err;

    const CircuitFileRead read = readCircuitFile(ex);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_TRUE(read.data.exercise);
    // The statement keeps its line feed exactly as given on the command line.
    EXPECT_EQ(read.data.exercise->statement, "Construisez un demi-additionneur.\nS0 : somme, S1 : retenue.");
    EXPECT_EQ(read.data.exercise->feedback, Feedback::Count);
    EXPECT_TRUE(read.data.exercise->allows(ExerciseTool::GateEtNon));
    // Only tools named in --allow are allowed: "et-non" allows the AND-NOT gate, and the LED,
    // which is not named, stays refused.
    EXPECT_FALSE(read.data.exercise->allows(ExerciseTool::Led));
    // Four parts of the solution are of the kinds named by --keep, and all four stay locked in the
    // exercise.
    EXPECT_EQ(read.data.exercise->locked.size(), 4u);

    // Four copies are graded: a right one, a right circuit made from the other exercise, one with
    // OR for the sum, and a file cut short.
    const std::string lea = work(ex, "copies/lea.gvl", kGateOuExclusif);
    const std::string max = work(other, "copies/max.gvl", kGateOuExclusif);
    const std::string tom = work(ex, "copies/tom.gvl", kGateOu);
    const std::string zoe = path("copies/zoe.gvl");
    {
        std::string bytes = fileText(lea);
        // Keeping only the first 300 bytes makes the file end inside its header. The tool then
        // reports it as unreadable rather than as a wrong circuit.
        bytes.resize(300);
        std::ofstream(zoe, std::ios::binary) << bytes;
    }
    const std::string book = path("notes.csv");
    r = run({"grade", ex, lea, max, tom, zoe, "--csv", book, "--separator", ","});
    // Exit 3 when some copy does not conform. Problems with single copies are reported on standard
    // output, not on error.
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "");
    // Each copy gets one line: path, verdict, wrong rows or -, problem or -, followed by a tally
    // line. The copy from the other exercise has no wrong rows, yet it fails because its exercise
    // differs.
    EXPECT_EQ(r.out, lea + "\tconforme\t-\t-\n" + max + "\tnon conforme\t-\tfichier d'un autre exercice\n" + tom +
                         "\tnon conforme\t11\t-\n" + zoe +
                         "\tnon conforme\t-\tCe fichier n'est pas un circuit lisible : le fichier s'arrête avant la "
                         "fin de l'en-tête (enregistrement 4).\n"
                         "Bilan : 1 conforme(s) sur 4\n");
    // The book starts with the byte-order mark and a header. Each row holds an empty title, the
    // rows right out of 4, and the mark out of 20; for example, 3 of 4 rows gives 3/4 × 20 = 15,0.
    // With a comma separator, the mark and its decimal comma are quoted. The unreadable copy
    // scores 0 of 4.
    EXPECT_EQ(fileText(book), kMark + "fichier,titre,résultat,lignes justes,lignes,note sur 20,problèmes\n" + lea +
                                  ",,conforme,4,4,\"20,0\",\n" + max +
                                  ",,non conforme,4,4,\"20,0\",fichier d'un autre exercice\n" + tom +
                                  ",,non conforme,3,4,\"15,0\",\n" + zoe +
                                  ",,non conforme,0,4,\"0,0\",Ce fichier n'est pas un circuit lisible : le fichier "
                                  "s'arrête avant la fin de l'en-tête (enregistrement 4).\n");

    // Only right files: exit 0; the book is replaced, with semicolons by default.
    r = run({"grade", "--csv=" + book, ex, lea});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(fileText(book), kMark + "fichier;titre;résultat;lignes justes;lignes;note sur 20;problèmes\n" + lea +
                                  ";;conforme;4;4;20,0;\n");
}

TEST_F(ExerciseCli, TheGradeBookNeverReplacesAFileGraded)
{
    const std::string sol = solution();
    const std::string ex = path("exercice.gvl");
    ASSERT_EQ(run({"exercise", sol, ex, "--statement", "Demi-additionneur."}).code, 0);
    const std::string lea = work(ex, "copies/lea.gvl", kGateOuExclusif);
    const std::string before = fileText(lea);
    const std::string linked = path("lien.gvl");
    // A hard link is a second name for the same file, so its path differs in text from the copy's
    // path.
    std::filesystem::create_hard_link(lea, linked);
    // Refused at once, as a usage error, before anything is graded.
    const struct {
        std::string book, input;
    } cases[] = {{lea, lea}, {ex, ex}, {dir.string() + "/copies/../copies/lea.gvl", lea}, {linked, lea}};
    for (const auto &c : cases) {
        const ToolRun r = run({"grade", ex, lea, "--csv", c.book});
        // Exit 64 with empty standard output: the refusal comes before any copy is graded.
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "gravelune-cli : le carnet de notes « " + c.book + " » est le fichier « " + c.input +
                             " » que la commande lit : il le remplacerait.\n" + kTryHelp);
    }
    // After all four refusals, the copy is unchanged byte for byte.
    EXPECT_EQ(fileText(lea), before);
}

TEST_F(ExerciseCli, RefusalsOfTheExerciseCommand)
{
    const std::string sol = solution();
    const std::string out = path("exercice.gvl");
    Circuit empty(1);
    empty.setInputs(2);
    // An empty two-input circuit with no parts, saved to serve as a solution that fails the tool's
    // checks.
    const std::string unfinished = save(empty, "vide.gvl");
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;
    };
    const std::string usage = "gravelune-cli : ";
    // Usage refusals exit 64 and end with kTryHelp. A missing file exits 1 and names the path,
    // without the help line. The control-character case also exits 64 without the help line; it
    // names the solution file and gives the character's code in decimal.
    const Case cases[] = {
        {{"exercise", sol, out}, 64, usage + "il manque l'énoncé (--statement TEXTE).\n" + kTryHelp},
        {{"exercise", sol}, 64, usage + "il manque le fichier de l'exercice à écrire.\n" + kTryHelp},
        {{"exercise", sol, sol, "--statement", "x"},
         64,
         usage + "l'exercice ne peut pas remplacer le fichier de la solution.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--keep", "del,fil"},
         64,
         usage +
             "« fil » n'est pas une sorte d'élément (porte, del, connexion, afficheur, decodeur, add1, add2, add4, "
             "vcc, masse, et3, ou3, et4, ou4).\n" +
             kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--feedback", "tout"},
         64,
         usage + "le mode de vérification « tout » n'est pas rows, count ou none.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--statement", "y"},
         64,
         usage + "l'option --statement est donnée deux fois.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement", "a\u202Eb"},
         64,
         usage + sol + " : L'énoncé contient un caractère de commande (code 8238).\n"},
        {{"exercise", sol, out, "--statement", "x", "--statement-file", sol},
         64,
         usage + "l'énoncé est donné deux fois : --statement ou --statement-file, pas les deux.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement-file", path("absent.txt")},
         1,
         usage + path("absent.txt") + " : Ce fichier n'existe pas.\n"},
        {{"exercise", sol, out, "--statement", "x", "--display", "1"},
         64,
         usage + "l'option --display ne s'emploie pas avec exercise.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--allow", ""},
         64,
         usage + "l'option --allow ne nomme aucun outil : l'élève ne pourrait rien placer.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--allow=,"},
         64,
         usage + "l'option --allow ne nomme aucun outil : l'élève ne pourrait rien placer.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--feedback", "none"},
         64,
         usage +
             "un exercice --feedback none ne garde pas sa table cible : il faut aussi écrire son corrigé, qui "
             "servira à la correction (--key CORRIGE.gvl).\n" +
             kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--feedback", "none", "--key", out},
         64,
         usage + "le corrigé ne peut remplacer ni la solution ni l'exercice.\n" + kTryHelp},
        {{"exercise", sol, out, "--statement", "x", "--key", sol},
         64,
         usage + "le corrigé ne peut remplacer ni la solution ni l'exercice.\n" + kTryHelp},
        {{"exercise", path("absent.gvl"), out, "--statement", "x"},
         1,
         usage + path("absent.gvl") + " : Ce circuit n'existe pas.\n"},
    };
    for (const Case &c : cases) {
        const ToolRun r = run(c.args);
        // The last argument labels the case in the failure report.
        EXPECT_EQ(r.code, c.code) << c.args.back();
        EXPECT_EQ(r.err, c.err);
        // No refusal leaves an exercise file behind, so each of these checks happens before
        // anything is written.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // A solution that fails its checks: exit 2, the checks' messages.
    const ToolRun r = run({"exercise", unfinished, out, "--statement", "x"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Aucune sortie"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// A `none` exercise: the learner's file keeps no target, the key grades.
TEST_F(ExerciseCli, ANoneExerciseIsGradedWithItsKey)
{
    const std::string sol = solution();
    const std::string ex = path("exercice.gvl"), key = path("corrige.gvl");
    // With --feedback none, the target table goes only into the key file, so --key is required.
    ToolRun r = run({"exercise", sol, ex, "--statement", "Demi-additionneur.", "--feedback", "none", "--key", key});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const CircuitFileRead given = readCircuitFile(ex), teacher = readCircuitFile(key);
    ASSERT_TRUE(given.ok() && teacher.ok());
    ASSERT_TRUE(given.data.exercise && teacher.data.exercise);
    // The learner's exercise holds no target table.
    EXPECT_FALSE(given.data.exercise->hasTable());
    // The key keeps one list of values per output over the four input rows: the sum is 0,1,1,0 and
    // the carry is 1 only in the last row.
    EXPECT_EQ(teacher.data.exercise->target.values,
              (std::vector<std::vector<std::uint8_t>>{{0, 1, 1, 0}, {0, 0, 0, 1}}));
    // Both files share one identity, which is what lets the key grade copies made from the
    // exercise.
    EXPECT_EQ(exerciseIdentity(*given.data.exercise), exerciseIdentity(*teacher.data.exercise));

    const std::string lea = work(ex, "copies/lea.gvl", kGateOuExclusif);
    const std::string tom = work(ex, "copies/tom.gvl", kGateOu);
    // Graded with the key, the right copy conforms and the OR copy fails row 11, so the tool exits
    // 3.
    r = run({"grade", key, lea, tom});
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_EQ(r.out, lea + "\tconforme\t-\t-\n" + tom + "\tnon conforme\t11\t-\nBilan : 1 conforme(s) sur 2\n");
    // The learner's copy cannot be the reference: it says what is needed.
    r = run({"grade", ex, lea});
    // The exercise cannot serve as the reference: the tool exits 2, prints nothing on standard
    // output, and its message points to the key.
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "gravelune-cli : " + ex +
                         " : cet exercice ne garde pas sa table cible : il se corrige avec son corrigé (le fichier "
                         "écrit par exercise --key).\n");
}

TEST_F(ExerciseCli, HelpNamesTheExerciseCommands)
{
    const ToolRun r = run({"exercise", "--help"});
    EXPECT_EQ(r.code, 0);
    // Each fragment of the usage text is searched on its own, so the help layout around them may
    // change.
    for (const char *text :
         {"gravelune-cli exercise SOLUTION.gvl EXERCICE.gvl (--statement TEXTE | --statement-file F)",
          "[--csv NOTES.csv]", "--feedback MODE", "--statement-file F", "[--key CORRIGE.gvl]"})
        EXPECT_NE(r.out.find(text), std::string::npos) << text;
}

// A file name holding a tab and a line feed cannot print a line of its own,
// and a title a spreadsheet would read as a formula stays text in the book.
TEST_F(ExerciseCli, ForgedNamesAndFormulasStayText)
{
    const std::string sol = solution();
    const std::string ex = path("exercice.gvl");
    ASSERT_EQ(run({"exercise", sol, ex, "--statement", "Demi-additionneur."}).code, 0);
    const std::string tom = work(ex, "copies/tom.gvl", kGateOu);
    const CircuitFileRead read = readCircuitFile(tom);
    ASSERT_TRUE(read.ok()) << read.error;
    Circuit k(1);
    ASSERT_TRUE(rebuildCircuitFromLayers(k, read.data).ok());
    // A title a spreadsheet would take for a formula, because it starts with an equals sign.
    k.titleText = "=HYPERLINK(\"http://x.test\";\"20/20\")";
    // A file name holding a tab and a line feed. Printed raw, it would add a forged conforming
    // line to the output.
    const std::string forged = save(k, "copies/ali.gvl\tconforme\t-\t-\nzz");
    const std::string book = path("notes.csv");

    const ToolRun r = run({"grade", ex, forged, "--csv", book, "--separator", ";"});
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.err, "");
    // On standard output, the name's tab and line feed are written as the two-character escapes \t
    // and \n, so the copy stays on one line.
    EXPECT_EQ(r.out, path("copies/ali.gvl\\tconforme\\t-\\t-\\nzz") +
                         "\tnon conforme\t11\t-\n"
                         "Bilan : 0 conforme(s) sur 1\n");
    // In the book, the name is quoted so its tab and line feed stay inside one field. The title is
    // also quoted, with its quotes doubled and an apostrophe put before the equals sign.
    EXPECT_EQ(fileText(book), kMark + "fichier;titre;résultat;lignes justes;lignes;note sur 20;problèmes\n\"" + forged +
                                  "\";\"'=HYPERLINK(\"\"http://x.test\"\";\"\"20/20\"\")\";non conforme;3;4;15,0;\n");
}

TEST_F(ExerciseCli, TheGradeBooksSeparator)
{
    const std::string sol = solution();
    const std::string ex = path("exercice.gvl");
    ASSERT_EQ(run({"exercise", sol, ex, "--statement", "Demi-additionneur."}).code, 0);
    const std::string tom = work(ex, "copies/tom.gvl", kGateOu);
    const std::string book = path("notes.csv");
    const std::string header = "fichier;titre;résultat;lignes justes;lignes;note sur 20;problèmes\n";
    const std::string line = tom + ";;non conforme;3;4;15,0;\n";
    struct Case {
        std::vector<std::string> args;
        std::string book;
    };
    // Without --separator and with --separator=; the book is the same. With a comma, the mark 15,0
    // has to be quoted.
    const Case cases[] = {
        {{"grade", ex, tom, "--csv", book}, header + line},
        {{"grade", "--separator=;", ex, tom, "--csv", book}, header + line},
        {{"grade", ex, tom, "--csv", book, "--separator", ","},
         "fichier,titre,résultat,lignes justes,lignes,note sur 20,problèmes\n" + tom +
             ",,non conforme,3,4,\"15,0\",\n"},
    };
    for (const Case &c : cases) {
        // Removing the book first means each check reads only what that run wrote.
        std::filesystem::remove(book);
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, 3) << r.err;
        EXPECT_EQ(fileText(book), kMark + c.book);
    }

    // Three refusals: an unknown separator, the option without its value, and the option without
    // --csv.
    const struct {
        std::vector<std::string> args;
        std::string problem;
    } refused[] = {
        {{"grade", ex, tom, "--csv", book, "--separator", "|"}, "séparateur « | » inconnu : « , » ou « ; »."},
        {{"grade", ex, tom, "--csv", book, "--separator"}, "l'option --separator attend « , » ou « ; »."},
        {{"grade", ex, tom, "--separator", ";"},
         "l'option --separator ne s'emploie qu'avec table --csv et grade --csv."},
    };
    // With the book removed, the checks below show that a refused run writes no book.
    std::filesystem::remove(book);
    for (const auto &c : refused) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.code, 64);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "gravelune-cli : " + c.problem + "\n" + kTryHelp);
        EXPECT_FALSE(std::filesystem::exists(book));
    }
}
