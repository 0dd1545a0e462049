/*
 * Wires the main window's open and save commands, from menus and toolbar keys alike, to the
 * reading and writing of circuit files, and gives the main window a save step for its save
 * prompts. Opening runs openCircuit, then openCircuitFile, which checks the file without opening
 * it and refuses a circuit already open, then readCircuit, which makes a workspace circuit,
 * rebuilds it inside its hidden board and emits circuitOpened. Saving goes straight to
 * writeCircuit when the circuit already has a file name, otherwise through saveCircuitAs and
 * askSavePath, which then record the new path and caption. Every message shows the path above its
 * sentence; the public fields dialogError, filePath and openPath keep the outcome and the paths of
 * the last action.
 */
#include "files/file_commands.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "app/wait_cursor.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"

namespace gvl::gui {

const QString kCircuitFileFilter = QStringLiteral("Circuits (*.gvl)|*.gvl");

namespace {

const QString kOpenTitle = QStringLiteral("Ouvrir");
const QString kSaveTitle = QStringLiteral("Enregistrer sous");
const QString kErrorTitle = QStringLiteral("GRAVELUNE - Erreur");
const QString kWarningTitle = QStringLiteral("GRAVELUNE");
const QString kNoSuchCircuit = QStringLiteral("Ce circuit n'existe pas.");
const QString kAlreadyOpen = QStringLiteral("Ce circuit est déja ouvert.");
const QString kReadOnlyTitle = QStringLiteral("Enregistrer");
const QString kReadOnlyQuestion =
    QStringLiteral("Ce fichier est en lecture seule.\nVoulez-vous le remplacer quand même ?");

// QFile::encodeName gives the local 8-bit file-system form, so the std::string handed to the file
// functions names the same file as the QString.
std::string localPath(const QString &path) { return QFile::encodeName(path).toStdString(); }

// A path, two line feeds and a sentence: the layout of every file message.
QString aboutPath(const QString &path, const QString &sentence)
{
    return path + QStringLiteral("\n\n") + sentence;
}

QMdiSubWindow *frameOf(MainWindow &window, CircuitWindow *circuitWindow)
{
    // Finds the MDI frame around a circuit window by comparing each frame's widget; null when no
    // frame holds it, which every caller checks.
    for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
        if (sub->widget() == circuitWindow)
            return sub;
    return nullptr;
}

}  // namespace

// Parented to the main window, so Qt deletes it along with the window; menu items and toolbar keys
// lead to the same slots.
FileCommands::FileCommands(MainWindow &window) : QObject(&window), window_(window)
{
    connect(window.item(QStringLiteral("Ouvrir")), &QAction::triggered, this, &FileCommands::openCircuit);
    connect(window.item(QStringLiteral("Enregistre")), &QAction::triggered, this, &FileCommands::saveCircuit);
    connect(window.item(QStringLiteral("Enregistresous")), &QAction::triggered, this,
            [this] { saveCircuitAs(window_.workspace().activeCircuit); });
    connect(&window, &MainWindow::toolbarCommand, this, [this](const QString &key) {
        if (key == QLatin1String("Ouvrir"))
            openCircuit();
        else if (key == QLatin1String("Enregistrer"))
            saveCircuit();
    });
    // The main window's save prompts call this back with a circuit index; they get true only when
    // the circuit was written.
    window.setSaveStep([this](int circuitIndex) { return saveStep(circuitIndex); });
    connect(&window, &MainWindow::fileOpenRequested, this, &FileCommands::openCircuitFile);
}

// ---------------------------------------------------------------- open

void FileCommands::openCircuit()
{
    const QString path = window_.dialogs().openFileName(kOpenTitle, kCircuitFileFilter);
    if (path.isEmpty())
        return;  // cancelled
    openCircuitFile(path);
}

void FileCommands::openCircuitFile(const QString &path)
{
    // Recorded before any check, so it holds the chosen path even when the opening is refused.
    openPath = path;
    // Looked at without being opened: a named pipe would make the opening
    // wait for ever, and a folder or a device is no circuit.
    if (const std::string problem = circuitFileProblem(localPath(path)); !problem.empty()) {
        // Only a missing file gets the milder warning with its own sentence; any other problem
        // text is shown as an error as it stands.
        if (problem == kNoSuchCircuitMessage)
            window_.dialogs().message(aboutPath(path, kNoSuchCircuit), kOpenTitle, MessageButtons::Ok,
                                      MessageIcon::Warning);
        else
            showError(path, problem);
        return;
    }
    // Checked only after the file check, so only an existing, ordinary file reaches the question
    // of duplicates.
    if (isOpen(path)) {
        window_.dialogs().message(aboutPath(path, kAlreadyOpen), kOpenTitle, MessageButtons::Ok,
                                  MessageIcon::Warning);
        return;
    }
    // Set before reading, so it stays set even when the read or the rebuild fails.
    window_.setCurrentPath(path);
    readCircuit(path);
}

bool FileCommands::isOpen(const QString &path) const
{
    // Closed circuits have no path left; the comparison is exact, letter case included.
    const std::string wanted = path.toStdString();
    // Circuit indices run from 1 to lastCircuitIndex; a null circuit at an index is skipped. The
    // stored path has the same toStdString form that readCircuit and saveCircuitAs write.
    for (int i = 1; i <= window_.workspace().lastCircuitIndex(); ++i)
        if (const Circuit *c = window_.workspace().circuit(i); c && c->circuitPath == wanted)
            return true;
    return false;
}

void FileCommands::readCircuit(const QString &path)
{
    // Held in an optional so the hourglass can be dropped before an error box, while the
    // destructor still ends it on a successful return.
    std::optional<WaitCursor> hourglass(std::in_place);
    // The whole file is read before any circuit is created, so a failed read leaves the workspace
    // as it was.
    const CircuitFileRead read = readCircuitFile(localPath(path));
    if (!read.ok()) {
        hourglass.reset();
        showError(path, read.error);
        return;
    }

    const int index = window_.workspace().createCircuit();
    if (index == 0)
        return;  // no circuit index left in this run of the program
    window_.childWindowOpened();
    window_.workspace().activeCircuit = index;
    Circuit &circuit = *window_.workspace().circuit(index);
    // Only the last path part is kept as the file name, e.g. "C:/x/and.gvl" gives "and.gvl".
    circuit.circuitPath = path.toStdString();
    circuit.circuitFileName = QFileInfo(path).fileName().toStdString();

    // The window comes first: its board is the view the parts are drawn on
    // as the rebuild places them.
    CircuitWindow *circuitWindow = window_.openCircuitWindow(index);
    // The board stays hidden while the rebuild places the parts; it is shown again only once every
    // step of the set-up has run.
    circuitWindow->board()->setVisible(false);
    const FileStatus rebuilt = rebuildCircuitFromLayers(circuit, read.data, true);
    if (!rebuilt.ok()) {
        // Nothing half-built stays: the window closes without a question
        // and its circuit is freed with it.
        circuit.modified = false;
        // The frame is deleted only if it accepts the close; with no frame found, nothing is
        // closed.
        if (QMdiSubWindow *sub = frameOf(window_, circuitWindow); sub && sub->close())
            delete sub;
        hourglass.reset();
        showError(path, rebuilt.error);
        return;
    }

    circuitWindow->drawInputSwitches();
    circuitWindow->setSwitchesForEditing();
    circuit.markInputHoles();
    // Both the names command and its toolbar button are checked, since the names are shown for the
    // opened circuit by the handler of circuitOpened in LabelsController.
    window_.item(QStringLiteral("ES"))->setChecked(true);
    window_.item(QStringLiteral("Toolbar1:14"))->setChecked(true);
    window_.restoreDefaultPointers();
    circuitWindow->board()->setVisible(true);
    window_.showEditCommands();
    emit circuitOpened(index);
    // The notice comes last, so the circuit is already open behind the warning.
    if (!read.notice.empty())
        window_.dialogs().message(aboutPath(path, QString::fromStdString(read.notice)), kWarningTitle,
                                  MessageButtons::Ok, MessageIcon::Warning);
}

// ---------------------------------------------------------------- save

void FileCommands::saveCircuit()
{
    Circuit *circuit = window_.workspace().active();
    // With no active circuit the command does nothing.
    if (!circuit)
        return;
    if (circuit->hasFileName)
        writeCircuit(*circuit, QString::fromStdString(circuit->circuitPath));
    else
        saveCircuitAs(window_.workspace().activeCircuit);
}

// Like saveCircuit but for any circuit index, and it returns the result so a prompt can tell a
// save from a cancel or a failure.
bool FileCommands::saveStep(int circuitIndex)
{
    Circuit *circuit = window_.workspace().circuit(circuitIndex);
    if (!circuit)
        return false;
    if (circuit->hasFileName)
        return writeCircuit(*circuit, QString::fromStdString(circuit->circuitPath));
    return saveCircuitAs(circuitIndex);
}

bool FileCommands::saveCircuitAs(int circuitIndex)
{
    // Reset first, so 0 follows a save; a missing circuit returns false with it still 0.
    dialogError = 0;
    Circuit *circuit = window_.workspace().circuit(circuitIndex);
    if (!circuit)
        return false;
    const QString path = askSavePath(QString::fromStdString(circuit->circuitPath));
    if (path.isEmpty()) {
        dialogError = kDialogCancelled;
        return false;
    }
    // Set before writing, so it is kept even if the write fails.
    window_.setCurrentPath(path);
    if (!writeCircuit(*circuit, path)) {
        dialogError = kWriteFailed;
        return false;
    }
    // The name fields change only after a successful write; a failed save-as leaves the old path
    // and hasFileName.
    circuit->hasFileName = true;
    circuit->circuitPath = path.toStdString();
    circuit->circuitFileName = QFileInfo(path).fileName().toStdString();
    // The caption becomes the full path, as for every circuit after its first save.
    if (QMdiSubWindow *sub = frameOf(window_, window_.circuitWindow(circuitIndex)))
        sub->setWindowTitle(path);
    return true;
}

QString FileCommands::askSavePath(const QString &suggestedName)
{
    // As the platform's dialog does, "No" to the overwrite question brings
    // the dialog back.
    for (;;) {
        const QString path = window_.dialogs().saveFileName(kSaveTitle, kCircuitFileFilter,
                                                            QString::fromLatin1(kCircuitFileExtension), suggestedName);
        // An empty path (cancel) or the path of a file that does not exist returns at once; an
        // existing file asks first, and "No" goes round the loop again.
        if (path.isEmpty() || !QFileInfo::exists(path))
            return path;
        const QString question =
            path + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?");
        if (window_.dialogs().message(question, kSaveTitle, MessageButtons::YesNo, MessageIcon::Warning) ==
            Answer::Yes)
            return path;
    }
}

bool FileCommands::writeCircuit(Circuit &circuit, const QString &path)
{
    // Recorded before the write, so it holds the path even after a failure.
    filePath = path;
    FileStatus written;
    {
        const WaitCursor hourglass;
        written = writeCircuitFile(circuit, localPath(path));
    }
    // The first attempt reports a read-only target without replacing it; a second attempt with
    // ReadOnlyTarget::Replace runs only after "Yes", and its failure is shown like any other.
    if (written.readOnly) {
        // Replaced only when the user says so; "Non" leaves file and circuit as they are.
        if (window_.dialogs().message(aboutPath(path, kReadOnlyQuestion), kReadOnlyTitle, MessageButtons::YesNo,
                                      MessageIcon::Warning) != Answer::Yes)
            return false;
        const WaitCursor hourglass;
        written = writeCircuitFile(circuit, localPath(path), ReadOnlyTarget::Replace);
    }
    if (!written.ok()) {
        showError(path, written.error);
        return false;
    }
    // The circuit counts as unmodified only after a successful write; a notice does not undo this.
    circuit.modified = false;
    if (!written.notice.empty())
        window_.dialogs().message(aboutPath(path, QString::fromStdString(written.notice)), kWarningTitle,
                                  MessageButtons::Ok, MessageIcon::Warning);
    return true;
}

void FileCommands::showError(const QString &path, const std::string &reason)
{
    // Errors use the error icon and title, with the reason text from the file functions under the
    // path.
    window_.dialogs().message(aboutPath(path, QString::fromStdString(reason)), kErrorTitle, MessageButtons::Ok,
                              MessageIcon::Error);
}

}  // namespace gvl::gui
