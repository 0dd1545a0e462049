#pragma once
// The file commands of the main window: "Ouvrir", "Enregistrer" and
// "Enregistrer sous...", and the save step of the save prompts.
//
// A circuit is known by its path, which is also its window's caption:
// "Circuit" and a number until its first save, then the full path of its file.

#include <QObject>
#include <QString>

namespace gvl {
class Circuit;
}

namespace gvl::gui {

class MainWindow;

// The filter of the open and save dialogs.
extern const QString kCircuitFileFilter;

class FileCommands : public QObject {
    Q_OBJECT
public:
    // Values of dialogError: a save dialog cancelled, a write that failed.
    static constexpr int kDialogCancelled = 32755;
    static constexpr int kWriteFailed = 75;

    explicit FileCommands(MainWindow &window);

    // "Ouvrir": asks for a file and opens it in a new circuit window.
    void openCircuit();
    // Opens a chosen file as "Ouvrir" does after its dialog, with the same messages.
    void openCircuitFile(const QString &path);
    // "Enregistrer": the active circuit to its own file, or through saveCircuitAs.
    void saveCircuit();
    // "Enregistrer sous...": asks for a path and writes the circuit there;
    // leaves dialogError (0 after a successful save). True when saved.
    bool saveCircuitAs(int circuitIndex);
    // The save of the save prompts: to the circuit's file when it has one,
    // otherwise through saveCircuitAs. False when cancelled or failed.
    bool saveStep(int circuitIndex);

    int dialogError = 0;
    QString filePath;  // the path of the last write
    QString openPath;  // the path chosen in the open dialog

signals:
    // A circuit was read from a file and its window set up.
    void circuitOpened(int circuitIndex);

private:
    // Writes a circuit to `path`; on success clears `modified`, otherwise
    // shows why and changes nothing. A read-only file is replaced only when
    // the user agrees.
    bool writeCircuit(gvl::Circuit &circuit, const QString &path);
    // The save dialog with its overwrite question; empty when cancelled.
    QString askSavePath(const QString &suggestedName);
    // Reads the file at `path` into a new circuit and opens its window.
    void readCircuit(const QString &path);
    bool isOpen(const QString &path) const;
    void showError(const QString &path, const std::string &reason);

    MainWindow &window_;
};

}  // namespace gvl::gui
