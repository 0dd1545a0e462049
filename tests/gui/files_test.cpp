// The file commands: open, save, save as, the overwrite question, the save
// step of the close and quit prompts, and the refusals and failures.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/wires.h"
#include "started_program.h"
#include "files/circuit_file.h"
#include "files/file_commands.h"
#include "files/file_records.h"

using namespace gvl::gui;
using gvl::Circuit;
using gvl::ImageKind;
using gvl::Kind;

namespace {

// Extends StartedProgram with a temporary folder for the test's files and with helpers that drive
// the window. Each helper queues its scripted answer on dialogs before it triggers the command,
// because ScriptedDialogs hands out answers in the order they were queued. An answer that no
// dialog asks for stays in its queue and is taken by a later dialog.
struct Program : StartedProgram {
    // Every file a test writes is placed here through path(). QTemporaryDir removes the folder and
    // its contents when the Program is destroyed.
    QTemporaryDir dir;

    QString path(const QString &name) const { return dir.filePath(name); }
    // Queues inputs as the answer to the next input box and then calls newCircuit, which reads the
    // answer from that box. For example, newCircuit("3") leads to inputCount 3 in the round-trip
    // test.
    void newCircuit(const QString &inputs)
    {
        dialogs.inputAnswers.push_back(inputs);
        window.newCircuit();
    }
    // Triggers the menu item with this exact name. Posted DeferredDelete events are then sent, so
    // objects released with deleteLater are gone before the test counts windows or captions.
    void run(const char *item)
    {
        window.item(QString::fromUtf8(item))->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The file is queued before "Ouvrir" runs, so the command's open dialog returns it. An empty
    // string acts as a cancelled dialog.
    void open(const QString &file)
    {
        dialogs.fileAnswers.push_back(file);
        run("Ouvrir");
    }
    // "Enregistresous" takes the queued file from its save dialog. If the file exists, a message
    // answer may also be needed; with no answer queued, ScriptedDialogs replies Ok.
    void saveAs(const QString &file)
    {
        dialogs.fileAnswers.push_back(file);
        run("Enregistresous");
    }
    // Closes the active circuit and then flushes deferred deletes, so childWindowCount reflects
    // the closing at once. A modified circuit shows the save prompt first, which uses
    // messageAnswers.
    void close()
    {
        window.closeActiveCircuit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Dereferences the workspace's active circuit, so it may only be called while a circuit window
    // is open.
    Circuit &active() { return *window.workspace().active(); }
    bool shown(const char *name) const { return window.item(QString::fromUtf8(name))->isVisible(); }
    // Assumes the window owns a FileCommands child. Its dialogError shows how the last save dialog
    // ended.
    FileCommands &files() { return *window.findChild<FileCommands *>(); }
    // Subwindow titles in creation order, so a list such as {file, other} follows the order in
    // which the circuits were opened.
    QStringList captions() const
    {
        QStringList out;
        for (QMdiSubWindow *s : window.mdiArea()->subWindowList(QMdiArea::CreationOrder))
            out << s->windowTitle();
        return out;
    }
};

// A board with parts of several kinds, an output and a renamed input.
void buildBoard(Circuit &k)
{
    gvl::placeLed(k, 12, 2);
    gvl::createWire(k, 14, 2, 16, 2);
    gvl::createWire(k, 16, 2, 16, 6);
    gvl::placeGround(k, 16, 6);
    gvl::placeGate(k, 5, 1, 1);
    gvl::placeGate(k, 5, 16, 8);
    gvl::createWire(k, 0, 1, 5, 1);
    gvl::placePackage(k, Kind::ChipEt3, 20, 3);
    gvl::placePackage(k, Kind::Adder1, 30, 12);
    gvl::placePackage(k, Kind::Decoder, 24, 20);
    gvl::placeDisplay(k, 40, 20);
    gvl::placeVcc(k, 8, 20);
    // A renamed input and a renamed output let the round trip check that names survive a save and
    // an open, not only parts.
    k.inputNames[2] = "B";
    k.outputNames[1] = "Z";
    // Marked modified so a successful save can be seen clearing the flag.
    k.modified = true;
}

// What the file keeps of a board, without the control indices: every stored
// cell's layer and hole, and the gate types.
std::vector<std::tuple<int, int, int, int>> storedCells(const Circuit &k)
{
    // Encodes the board and decodes the bytes again. What gets compared is therefore what the file
    // format keeps, not the in-memory layout.
    const gvl::EncodedCircuit encoded = gvl::encodeCircuitFile(k);
    const gvl::CircuitFileRead read = gvl::decodeCircuitFile(encoded.bytes);
    std::vector<std::tuple<int, int, int, int>> out;
    for (const gvl::FileCell &cell : read.data.cells)
        out.emplace_back(cell.code, cell.col, cell.row, cell.code == 2 ? cell.value : 0);
    return out;
}

// One entry per hole, column by column and then row by row: kColumns times kRows values, always in
// the same order.
std::vector<int> holeStates(const Circuit &k)
{
    std::vector<int> out;
    for (int c = 0; c < gvl::kColumns; ++c)
        for (int r = 0; r < gvl::kRows; ++r)
            out.push_back(k.holeState(c, r));
    return out;
}

// One count per kind, indexed by the Kind enum from 0 up to kKindCount minus 1.
std::vector<int> kindCounts(const Circuit &k)
{
    std::vector<int> out;
    for (int i = 0; i < gvl::kKindCount; ++i)
        out.push_back(k.kind(static_cast<Kind>(i)).count);
    return out;
}

// One entry per ImageKind from 0 up to and including Oscillo. Each entry is the number of images
// of that kind on the scene.
std::vector<int> imageCounts(const BoardScene &scene)
{
    std::vector<int> out;
    for (int i = 0; i <= static_cast<int>(ImageKind::Oscillo); ++i)
        out.push_back(static_cast<int>(scene.images(static_cast<ImageKind>(i)).size()));
    return out;
}

// A file that cannot be opened gives an empty array, the same result as an empty file.
QByteArray fileContent(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates any existing file, so the file holds exactly the given bytes afterwards. If the open
// fails, QVERIFY records the failure and returns from this helper only.
void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Copies the writer's bytes into a QByteArray without conversion, so the exact record bytes reach
// the file.
QByteArray asBytes(const std::vector<std::uint8_t> &v)
{
    return QByteArray(reinterpret_cast<const char *>(v.data()), static_cast<qsizetype>(v.size()));
}

// A well-formed file with more LEDs than a circuit can hold: it reads, and its
// rebuild fails.
QByteArray tooManyLeds()
{
    gvl::RecordWriter w;
    // Three integers and a text, written before the cells. These are values the reader accepts, so
    // the failure comes only from the count of LEDs.
    w.integer(0);
    w.integer(1);
    w.integer(0);
    w.text("E0");
    int placed = 0;
    // Fills the board from column 2 onward, row by row. The bound is checked before the increment,
    // so the last LED gets index kMaxPartIndex+1. If kMaxPartIndex were 3, the LEDs would get 1,
    // 2, 3 and 4.
    for (int c = 2; c < gvl::kColumns && placed <= gvl::kMaxPartIndex; ++c)
        for (int r = 0; r < gvl::kRows && placed <= gvl::kMaxPartIndex; ++r) {
            ++placed;
            // Each cell is four integers: a code of 1, the column, the row, and the running index
            // placed.
            for (int v : {1, c, r, placed})
                w.integer(v);
        }
    return asBytes(w.bytes());
}

// The title expected on every error message from reading or writing a file.
const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");

}  // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot of
// the same name, and that slot then runs once per row.
class FilesTest : public QObject {
    Q_OBJECT
private slots:
    void saveAsThenOpenGivesTheSameBoardInANewWindow()
    {
        Program p;
        p.newCircuit("3");
        Circuit &original = p.active();
        buildBoard(original);
        const QString file = p.path("carte.gvl");
        // With no messageAnswers queued and a new file, this Save As shows no message. The checks
        // below prove that no question or error came up.
        p.saveAs(file);

        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(p.captions(), QStringList{file});
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [%1]").arg(file));
        QCOMPARE(QString::fromStdString(original.circuitPath), file);
        QCOMPARE(original.circuitFileName, std::string("carte.gvl"));
        QCOMPARE(p.window.currentPath(), file);
        QVERIFY(original.hasFileName);
        QVERIFY(!original.modified);
        // A dialogError of 0 follows a save that was neither cancelled nor failed.
        QCOMPARE(p.files().dialogError, 0);

        // These snapshots are taken before close, because closing destroys the window, its scene
        // and the circuit.
        const auto cells = storedCells(original);
        const auto holes = holeStates(original);
        const auto counts = kindCounts(original);
        const auto images = imageCounts(*p.window.activeCircuitWindow()->scene());
        const auto items = p.window.activeCircuitWindow()->scene()->items().size();
        const int outputs = original.outputCount;
        QCOMPARE(outputs, 1);
        QVERIFY(images[static_cast<int>(ImageKind::ChipsEt3)] == 1);

        // The save cleared modified, so the close asks nothing and the window goes at once.
        p.close();
        QCOMPARE(p.window.childWindowCount(), 0);
        // The same file is opened again, now that no circuit has it open. This avoids the "already
        // open" refusal.
        p.open(file);

        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(p.captions(), QStringList{file});
        QCOMPARE(p.window.windowTitle(), QStringLiteral("GRAVELUNE - [%1]").arg(file));
        QCOMPARE(p.window.childWindowCount(), 1);
        // The opened circuit gets workspace index 2, although circuit 1 is closed. Indexes are not
        // reused.
        QCOMPARE(p.window.circuitCounter(), 1);  // an opened circuit takes no "Circuit" number
        QCOMPARE(p.window.workspace().activeCircuit, 2);
        Circuit &copy = p.active();
        QCOMPARE(QString::fromStdString(copy.circuitPath), file);
        QCOMPARE(copy.circuitFileName, std::string("carte.gvl"));
        QVERIFY(copy.hasFileName);
        QVERIFY(!copy.modified);
        QCOMPARE(storedCells(copy), cells);
        QCOMPARE(holeStates(copy), holes);
        QCOMPARE(kindCounts(copy), counts);
        QCOMPARE(copy.outputCount, outputs);
        QCOMPARE(copy.outputNames[1], std::string("Z"));
        QCOMPARE(copy.inputCount, 3);
        QCOMPARE(copy.inputNames[2], std::string("B"));

        // The parts were drawn on the new window's board.
        CircuitWindow *w = p.window.activeCircuitWindow();
        QVERIFY(w);
        QCOMPARE(imageCounts(*w->scene()), images);
        QCOMPARE(w->scene()->items().size(), items);
        QVERIFY(w->board()->isVisible());
        QVERIFY(w->switchImage(3));
        QVERIFY(!w->switchImage(3)->isEnabled());
        QCOMPARE(w->scene()->label(gvl::LabelKind::NomEnt, 2)->text(), QStringLiteral("B"));
        QVERIFY(p.shown("Enregistre"));
        // These checks on the new window match the state after a new circuit is made, so an opened
        // circuit gets the same commands.
        QVERIFY(p.window.item("ES")->isChecked());
    }

    void openRefusesAMissingOrAnOpenFile_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no file") << false << QStringLiteral("Ce circuit n'existe pas.");
        QTest::newRow("already open") << true << QStringLiteral("Ce circuit est déja ouvert.");
    }
    void openRefusesAMissingOrAnOpenFile()
    {
        QFETCH(bool, exists);
        QFETCH(QString, sentence);
        Program p;
        p.newCircuit("2");
        const QString file = p.path("porte.gvl");
        // Only in the "already open" row is the file saved, which makes the circuit the open
        // holder of that path. In the other row the path does not exist.
        if (exists)
            p.saveAs(file);
        const QStringList before = p.captions();
        // The refusal must not use up a workspace index. This value is compared again after the
        // open.
        const int lastIndex = p.window.workspace().lastCircuitIndex();

        p.open(file);

        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        // The refusal text is the path, a blank line, and then the reason.
        QCOMPARE(m.text, file + QStringLiteral("\n\n") + sentence);
        QCOMPARE(m.title, QStringLiteral("Ouvrir"));
        QCOMPARE(m.buttons, MessageButtons::Ok);
        QCOMPARE(m.icon, MessageIcon::Warning);
        QCOMPARE(p.captions(), before);
        QCOMPARE(p.window.childWindowCount(), 1);
        QCOMPARE(p.window.workspace().lastCircuitIndex(), lastIndex);
    }

    // A named pipe given to "Ouvrir" (or named on the command line) is refused
    // at once with what it is: opening it to read would wait for a writer.
    // Should the program wait all the same, a watchdog writes to the pipe
    // after a while to let it go on, and the test fails.
    void openRefusesANamedPipeWithoutWaiting_data()
    {
        QTest::addColumn<bool>("fromCommandLine");
        QTest::newRow("Ouvrir") << false;
        QTest::newRow("command line") << true;
    }
    void openRefusesANamedPipeWithoutWaiting()
    {
        QFETCH(bool, fromCommandLine);
        Program p;
        const QString pipe = p.path("tube.gvl");
        // Creates a FIFO readable and writable by the owner only. The program under test is handed
        // this path as a .gvl file.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        std::atomic<bool> answered{false};
        std::atomic<bool> released{false};
        // Polls every 50 ms, up to 100 times (about 5 seconds). If the program still has not
        // returned, it opens the pipe for writing without blocking. Under POSIX, that open
        // succeeds only while a reader holds the pipe. So released becomes true only if the
        // program was blocked opening it, and the writer's open lets it go on.
        std::thread watchdog([&] {
            for (int k = 0; k < 100 && !answered; ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (answered)
                return;
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
        });

        // The command-line path goes through the fileOpenRequested signal. The other row goes
        // through the "Ouvrir" dialog, so the two routes must refuse the pipe in the same way.
        if (fromCommandLine)
            emit p.window.fileOpenRequested(pipe);
        else
            p.open(pipe);
        // Set only after the call returns. This stops the watchdog before it can open the pipe
        // when the program did not wait.
        answered = true;
        watchdog.join();

        QVERIFY2(!released, "the program waited on the named pipe");
        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        QCOMPARE(m.text, pipe + QStringLiteral("\n\nLe fichier n'a pas pu être lu : ce n'est pas un fichier ordinaire "
                                               "mais un tube nommé (FIFO)."));
        QCOMPARE(m.title, QStringLiteral("GRAVELUNE - Erreur"));
        QCOMPARE(m.icon, MessageIcon::Error);
        // No circuit existed before, and the refusal creates none.
        QCOMPARE(p.window.childWindowCount(), 0);
    }

    // A loop of symbolic links is named as such, not as a missing circuit.
    void openSaysALoopOfLinksIsOne()
    {
        Program p;
        const QString first = p.path("a.gvl"), second = p.path("b.gvl");
        // QFile::link(target, link) creates link, so each of the two names becomes a link to the
        // other and following them never ends.
        QVERIFY(QFile::link(first, second));
        QVERIFY(QFile::link(second, first));
        p.open(first);
        QCOMPARE(p.dialogs.messages.size(), 1u);
        QCOMPARE(p.dialogs.messages[0].text,
                 first + QStringLiteral("\n\nLe fichier n'a pas pu être ouvert : trop de liens symboliques à suivre."));
        QCOMPARE(p.window.childWindowCount(), 0);
    }

    void theSameFileUnderAnotherCaseIsNotOpen()
    {
        Program p;
        p.newCircuit("1");
        const QString file = p.path("porte.gvl");
        p.saveAs(file);
        const QString other = p.path("PORTE.gvl");
        // On a case-sensitive file system the copy is a separate file. The "already open" check
        // must not match it against porte.gvl, and both circuits open in creation order.
        QVERIFY(QFile::copy(file, other));
        p.open(other);
        QVERIFY(p.dialogs.messages.empty());
        QCOMPARE(p.captions(), (QStringList{file, other}));
    }

    void aDamagedFileIsRefusedAndLeavesNoWindow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // True only for the row whose file reads but whose rebuild fails. A workspace index is
        // taken before that failure.
        QTest::addColumn<bool>("takesAnIndex");
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("text") << QByteArray("bonjour, ceci n'est pas un circuit\n") << false;
        gvl::RecordWriter nameForCount;  // a string where the number of inputs belongs
        nameForCount.integer(0);
        nameForCount.text("E0");
        // The input count is read as an integer, so a text record in its place makes the read
        // fail.
        QTest::newRow("string for a number") << asBytes(nameForCount.bytes()) << false;
        QTest::newRow("more parts than a circuit holds") << tooManyLeds() << true;
    }
    void aDamagedFileIsRefusedAndLeavesNoWindow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, takesAnIndex);
        Program p;
        p.newCircuit("1");
        const QString file = p.path("abime.gvl");
        putFile(file, bytes);

        p.open(file);

        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        // The path is followed by a blank line. The next check requires that a reason follows it.
        QVERIFY2(m.text.startsWith(file + QStringLiteral("\n\n")), qPrintable(m.text));
        QVERIFY(m.text.size() > file.size() + 2);
        QCOMPARE(m.title, kErrorTitle);
        QCOMPARE(m.buttons, MessageButtons::Ok);
        QCOMPARE(m.icon, MessageIcon::Error);
        QCOMPARE(p.captions(), QStringList{QStringLiteral("Circuit1")});
        QCOMPARE(p.window.childWindowCount(), 1);
        QCOMPARE(p.window.workspace().activeCircuit, 1);
        // A read failure leaves lastCircuitIndex at 1. A rebuild failure leaves it at 2, but
        // circuit(2) stays empty and Circuit1 remains active.
        QCOMPARE(p.window.workspace().lastCircuitIndex(), takesAnIndex ? 2 : 1);
        QVERIFY(p.window.workspace().circuit(2) == nullptr);
    }

    // With no circuit open, a failed open keeps the start state: "Ouvrir" stays visible and
    // "Enregistre" stays hidden.
    void aDamagedFileAloneLeavesTheStartCommands()
    {
        Program p;
        const QString file = p.path("abime.gvl");
        putFile(file, tooManyLeds());
        p.open(file);
        QCOMPARE(p.dialogs.messages.size(), 1u);
        QVERIFY(p.captions().isEmpty());
        QCOMPARE(p.window.childWindowCount(), 0);
        QVERIFY(!p.shown("Enregistre"));
        QVERIFY(p.shown("Ouvrir"));
    }

    void aFailedSaveIsReportedAndKeepsTheCircuitModified_data()
    {
        // false: Save As into a folder that is already gone. true: the circuit is saved into the
        // folder, the folder is removed, and then "Enregistre" writes to the old path.
        QTest::addColumn<bool>("savedBefore");
        QTest::newRow("save as into a missing folder") << false;
        QTest::newRow("save to a file whose folder is gone") << true;
    }
    void aFailedSaveIsReportedAndKeepsTheCircuitModified()
    {
        QFETCH(bool, savedBefore);
        Program p;
        p.newCircuit("1");
        const QString folder = p.path("dossier");
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/porte.gvl");
        if (savedBefore) {
            p.saveAs(file);
            QVERIFY(QDir(folder).removeRecursively());
        } else {
            QVERIFY(QDir(folder).removeRecursively());
        }
        // Set again here, because the first save in the true row cleared it. The failed save must
        // leave it set.
        p.active().modified = true;
        const QString captionBefore = p.captions().value(0);
        const std::string pathBefore = p.active().circuitPath;

        if (savedBefore) {
            p.run("Enregistre");
        } else {
            p.saveAs(file);
            // Only the Save As route reports through dialogError. kWriteFailed tells a failed
            // write apart from a cancel.
            QCOMPARE(p.files().dialogError, FileCommands::kWriteFailed);
        }

        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        QVERIFY2(m.text.startsWith(file + QStringLiteral("\n\n")), qPrintable(m.text));
        QVERIFY2(m.text.contains(QStringLiteral("le dossier n'existe pas")), qPrintable(m.text));
        QCOMPARE(m.title, kErrorTitle);
        QCOMPARE(m.icon, MessageIcon::Error);
        QVERIFY(p.active().modified);
        // A failed Save As gives the circuit no file name. A circuit saved earlier keeps its name
        // and path.
        QCOMPARE(p.active().hasFileName, savedBefore);
        QCOMPARE(p.captions().value(0), captionBefore);
        QCOMPARE(p.active().circuitPath, pathBefore);
        // No partial file is created, and the missing folder is not created either.
        QVERIFY(!QFile::exists(file));
    }

    void saveWritesToTheCircuitsOwnFileOnceItHasOne()
    {
        Program p;
        p.newCircuit("1");
        p.active().modified = true;
        // A new circuit: "Enregistrer" asks for a name; a cancel changes nothing.
        p.run("Toolbar1:3");
        // No fileAnswers is queued, so ScriptedDialogs returns an empty name, which acts as a
        // cancelled dialog.
        QCOMPARE(p.files().dialogError, FileCommands::kDialogCancelled);
        QVERIFY(p.active().modified);
        QVERIFY(!p.active().hasFileName);
        QCOMPARE(p.captions(), QStringList{QStringLiteral("Circuit1")});

        const QString file = p.path("a.gvl");
        p.dialogs.fileAnswers.push_back(file);
        p.run("Enregistre");
        QVERIFY(p.active().hasFileName);
        QCOMPARE(p.captions(), QStringList{file});
        QVERIFY(!p.active().modified);

        // From now on it goes to its file without a dialog.
        gvl::placeLed(p.active(), 10, 10);
        p.active().modified = true;
        // This answer should never be taken. The size check below shows that no save dialog was
        // shown.
        p.dialogs.fileAnswers.push_back(p.path("ailleurs.gvl"));
        p.run("Toolbar1:3");
        QCOMPARE(p.dialogs.fileAnswers.size(), 1u);
        QVERIFY(!p.active().modified);
        QVERIFY(!QFile::exists(p.path("ailleurs.gvl")));
        const gvl::CircuitFileRead read = gvl::readCircuitFile(QFile::encodeName(file).toStdString());
        QVERIFY(read.ok());
        // The single LED placed before this save reaches the file, which shows the second save
        // really wrote to a.gvl.
        QCOMPARE(read.data.cells.size(), 1u);
        QVERIFY(p.dialogs.messages.empty());
    }

    void savingOverAFileAsksFirst_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Oui replaces it") << Answer::Yes;
        QTest::newRow("Non brings the dialog back") << Answer::No;
    }
    void savingOverAFileAsksFirst()
    {
        QFETCH(Answer, answer);
        Program p;
        p.newCircuit("1");
        p.active().modified = true;
        const QString file = p.path("ancien.gvl");
        // Content that is not a circuit, so it is easy to tell whether the file was replaced.
        putFile(file, "ancien");
        // Only one message answer is queued. After No, the save dialog returns with no fileAnswers
        // left and gives an empty name, so the command ends as cancelled.
        p.dialogs.messageAnswers = {answer};

        p.saveAs(file);  // after "Non" the dialog comes back and is cancelled

        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        QCOMPARE(m.text, file + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?"));
        QCOMPARE(m.title, QStringLiteral("Enregistrer sous"));
        QCOMPARE(m.buttons, MessageButtons::YesNo);
        QCOMPARE(m.icon, MessageIcon::Warning);
        if (answer == Answer::Yes) {
            QVERIFY(gvl::readCircuitFile(QFile::encodeName(file).toStdString()).ok());
            QCOMPARE(p.captions(), QStringList{file});
            QVERIFY(!p.active().modified);
        } else {
            QCOMPARE(fileContent(file), QByteArray("ancien"));
            QCOMPARE(p.captions(), QStringList{QStringLiteral("Circuit1")});
            QVERIFY(p.active().modified);
            QCOMPARE(p.files().dialogError, FileCommands::kDialogCancelled);
        }
    }

    void aReadOnlyFileIsReplacedOnlyWhenTheUserAgrees_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("Oui replaces it") << Answer::Yes;
        QTest::newRow("Non keeps it") << Answer::No;
    }
    void aReadOnlyFileIsReplacedOnlyWhenTheUserAgrees()
    {
        QFETCH(Answer, answer);
        Program p;
        p.newCircuit("1");
        const QString file = p.path("lecture.gvl");
        p.saveAs(file);
        // Read-only for owner, group and others. The save command must notice this and ask before
        // replacing the file.
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        const QByteArray before = fileContent(file);
        gvl::placeLed(p.active(), 10, 10);
        p.active().modified = true;
        p.dialogs.messageAnswers = {answer};

        p.run("Enregistre");

        QCOMPARE(p.dialogs.messages.size(), 1u);
        const ShownMessage &m = p.dialogs.messages[0];
        QCOMPARE(m.text, file + QStringLiteral("\n\nCe fichier est en lecture seule.\nVoulez-vous le remplacer quand même ?"));
        QCOMPARE(m.title, QStringLiteral("Enregistrer"));
        QCOMPARE(m.buttons, MessageButtons::YesNo);
        QCOMPARE(m.icon, MessageIcon::Warning);
        // Yes saves, which clears modified. No leaves the file untouched and the circuit still
        // modified.
        QCOMPARE(p.active().modified, answer == Answer::No);
        if (answer == Answer::Yes) {
            const gvl::CircuitFileRead read = gvl::readCircuitFile(QFile::encodeName(file).toStdString());
            QVERIFY(read.ok());
            QCOMPARE(read.data.cells.size(), 1u);
            // (the owner, group and others bits: the "user" ones are what the running user may do)
            QCOMPARE(QFile::permissions(file) & 0x7077,
                     QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        } else {
            QCOMPARE(fileContent(file), before);
        }
    }

    void ouiAtAClosePromptNeverLosesWork_data()
    {
        QTest::addColumn<bool>("quit");
        // "absent/x.gvl" is inside a folder that does not exist, so saving there fails. An empty
        // answer cancels the save dialog.
        QTest::addColumn<QString>("answer");  // the save dialog's answer: "" cancels
        QTest::addColumn<bool>("closes");
        QTest::newRow("Fermer, dialog cancelled") << false << QString() << false;
        QTest::newRow("Fermer, save failed") << false << QStringLiteral("absent/x.gvl") << false;
        QTest::newRow("Quitter, dialog cancelled") << true << QString() << false;
        QTest::newRow("Fermer, saved") << false << QStringLiteral("x.gvl") << true;
    }
    void ouiAtAClosePromptNeverLosesWork()
    {
        QFETCH(bool, quit);
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        Program p;
        p.newCircuit("1");
        gvl::placeLed(p.active(), 10, 10);
        p.active().modified = true;
        // Yes answers "Enregistrer les modifications ?". The new circuit has no file, so this
        // opens the save dialog, which takes the queued file answer.
        p.dialogs.messageAnswers = {Answer::Yes};
        p.dialogs.fileAnswers.push_back(answer.isEmpty() ? QString() : p.path(answer));

        if (quit) {
            // Quitting also goes through the close prompt for the modified circuit. The deferred
            // deletes are sent so the checks see the final window count.
            p.window.quitFromMenu();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        } else {
            p.close();
        }

        QCOMPARE(p.dialogs.messages.front().text, QStringLiteral("Enregistrer les modifications ?"));
        if (closes) {
            QCOMPARE(p.window.childWindowCount(), 0);
            QVERIFY(p.captions().isEmpty());
            QVERIFY(gvl::readCircuitFile(QFile::encodeName(p.path(answer)).toStdString()).ok());
            return;
        }
        QCOMPARE(p.window.childWindowCount(), 1);
        QCOMPARE(p.captions(), QStringList{QStringLiteral("Circuit1")});
        // After a cancelled or failed save, the window reports the save as cancelled. The circuit
        // then stays open with its LED and still modified.
        QVERIFY(p.window.saveCancelled());
        QVERIFY(p.active().modified);
        QCOMPARE(p.active().kind(Kind::Led).count, 1);
        // A failed save says why; a cancelled dialog says nothing more.
        QCOMPARE(p.dialogs.messages.size(), answer.isEmpty() ? 1u : 2u);
        if (!answer.isEmpty())
            QCOMPARE(p.dialogs.messages.back().title, kErrorTitle);
    }

    void filesNamedOnTheCommandLineOpenAsThroughOuvrir()
    {
        // The files a double-click in a file manager gives the program: one
        // missing, one damaged, one good. They open as the start ends.
        Program p;
        p.newCircuit("2");
        const QString good = p.path("porte.gvl");
        p.saveAs(good);
        p.close();
        const QString missing = p.path("absent.gvl");
        const QString damaged = p.path("abime.gvl");
        {
            QFile f(damaged);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("bonjour, ceci n'est pas un circuit\n");
        }
        // The paths are handled after start-up finishes rather than within this call.
        // QTRY_COMPARE_WITH_TIMEOUT processes events for up to 5000 ms until only the good
        // circuit's caption is present.
        p.window.openAfterStart({missing, damaged, good});
        QTRY_COMPARE_WITH_TIMEOUT(p.captions(), QStringList{good}, 5000);
        QCOMPARE(p.active().circuitPath, good.toStdString());
        QVERIFY(p.shown("Enregistre"));
        QVERIFY(p.window.isVisible());

        // The messages are those of "Ouvrir" with the same files chosen in its dialog.
        Program q;
        q.open(missing);
        q.open(damaged);
        // The good file opens without a message, so there are exactly two messages, in the order
        // the files were given.
        QCOMPARE(p.dialogs.messages.size(), 2u);
        QCOMPARE(q.dialogs.messages.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            QCOMPARE(p.dialogs.messages[i].text, q.dialogs.messages[i].text);
            QCOMPARE(p.dialogs.messages[i].title, q.dialogs.messages[i].title);
            QCOMPARE(p.dialogs.messages[i].icon, q.dialogs.messages[i].icon);
        }
        QVERIFY(p.dialogs.messages[0].text.startsWith(missing));
    }
};

// QTEST_MAIN creates the application object and runs every test slot of FilesTest. Including the
// moc file is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(FilesTest)
#include "files_test.moc"
