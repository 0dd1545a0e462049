#pragma once
// The main window "frmMain": the menus, the main toolbar, the tool box, the
// status bar, the timers, and the routing of every command to the code that
// carries it out. It also holds the program-wide values of a running program:
// the editor (tool in hand, erase mode, the undo record) and the engine that
// a test runs on.

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>

#include "board/workspace.h"
#include "editing/command_states.h"
#include "editing/editor.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QDockWidget;
class QWidget;

namespace gvl {
class Engine;
}

namespace gvl::gui {

class CircuitWindow;
class Dialogs;
class DisplayMode;
class HelpViewer;
class Taskbar;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Dialogs &dialogs, DisplayMode &displayMode, Taskbar &taskbar, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The start-up sequence: display mode, taskbar, window, splash.
    void start();
    // Files named on the command line: opened one after the other as the
    // start ends, each as "Ouvrir" opens a file.
    void openAfterStart(const QStringList &paths);

    // ---- program-wide values
    // The circuits of the running program and which one is active.
    gvl::Workspace &workspace() { return workspace_; }
    const gvl::Workspace &workspace() const { return workspace_; }
    // Child windows open: circuit windows and truth tables.
    int childWindowCount() const { return childWindowCount_; }
    void childWindowOpened() { ++childWindowCount_; }
    void childWindowClosed() { --childWindowCount_; }
    // The last "Circuit" number given to a new circuit.
    int circuitCounter() const { return circuitCounter_; }
    bool displayModeChanged() const { return displayModeChanged_; }
    // A quit is under way; a save prompt of it was cancelled.
    bool quitRequested() const { return quitRequested_; }
    bool saveCancelled() const { return saveCancelled_; }
    // The window menu was opened: the circuit it activates shows its names again.
    bool windowMenuUsed() const { return windowMenuUsed_; }
    // A circuit window is about to be left for another through "Fermer" or
    // the truth table's return: the next one activated shows its names again.
    void noteCloseRequested() { closeRequested_ = true; }
    // The path of the circuit created, read or written last.
    const QString &currentPath() const { return currentPath_; }
    void setCurrentPath(const QString &path) { currentPath_ = path; }

    // ---- hooks filled by the code of each subsystem (see app/commands.cpp)
    // Saves a circuit for a save prompt (to its file, or through "Enregistrer
    // sous..." when it has none); false when nothing was saved.
    void setSaveStep(std::function<bool(int circuitIndex)> step) { saveStep_ = std::move(step); }
    // Tells whether a circuit has its truth-table window open.
    void setTruthTableLookup(std::function<bool(int circuitIndex)> lookup) { hasTruthTable_ = std::move(lookup); }
    bool hasTruthTable(int circuitIndex) const { return hasTruthTable_ && hasTruthTable_(circuitIndex); }

    Dialogs &dialogs() { return dialogs_; }
    // The editing values and the undo record of the program.
    gvl::Editor &editor() { return editor_; }
    const gvl::Editor &editor() const { return editor_; }
    // The engine of the test mode; a truth table makes its own.
    gvl::Engine &testEngine() { return *testEngine_; }
    const gvl::Engine &testEngine() const { return *testEngine_; }
    // A test is running, in one circuit window (the test engine says so).
    bool testRunning() const;

    // ---- commands
    void newCircuit();
    void closeActiveCircuit();
    // The save prompt before a test or a truth table; false when the user cancelled.
    bool askToSave();
    void quitFromMenu();
    void quitFromToolbar();
    void onToolbarButton(const QString &key);
    void showToolBox();
    void hideToolBox();
    void toggleMainToolbar();

    // ---- command sets
    void showStartCommands();
    void showEditCommands();
    void showTestCommands();
    // What the state of the commands follows now (core/editing/command_states.h):
    // the active circuit, its history, its truth table, the test.
    gvl::CommandContext commandContext() const;
    void restoreDefaultPointers();
    void afterPartRemoved();
    void cancelCurrentTool();
    void setStatus(const QString &text);
    QString status() const;

    // ---- windows
    CircuitWindow *activeCircuitWindow() const;
    CircuitWindow *circuitWindow(int circuitIndex) const;
    QList<CircuitWindow *> circuitWindows() const;
    QMdiArea *mdiArea() const { return mdi_; }
    // The active child window (circuit or truth table), or null.
    QMdiSubWindow *currentChild() const;
    // Creates, shows and activates the window of a circuit whose state is set
    // (a new circuit, or one read from a file); childWindowCount is the caller's.
    CircuitWindow *openCircuitWindow(int circuitIndex);

    // Items of the command sets by name: menu items and menus by their
    // names, main-toolbar buttons as "Toolbar1:<index>", tool-box buttons as
    // "Toolbar2:<index>".
    QAction *item(const QString &name) const { return items_.value(name); }
    // An item a subsystem adds to a menu or a toolbar, found by name as the others.
    void registerItem(const QString &name, QAction *action) { items_.insert(name, action); }
    QToolBar *mainToolbar() const { return toolbar1_; }
    QDockWidget *toolBox() const { return boutils_; }
    int helpContext() const { return helpContext_; }

    // ---- help
    // The what's-this mode: the next click on an item shows its help topic.
    bool whatsThisMode() const { return whatsThisMode_; }
    void leaveWhatsThisMode() { whatsThisMode_ = false; }
    void showHelpContents();
    // The help page of a context number (0: the contents).
    void showHelpTopic(int context);
    // Enters the what's-this mode and gives its pointers.
    void enterWhatsThisMode();
    // The help context of the focused window: the active child window's
    // (circuit or truth table), else the main window's.
    int focusedHelpContext() const;
    // F1 on an open menu shows the topic of a context read at that moment.
    void watchMenuForHelp(QMenu *menu, std::function<int()> context);
    // The help window (made on first use); it keeps the last topic shown.
    HelpViewer *helpViewer();

signals:
    // A file to open as "Ouvrir" opens the file chosen in its dialog.
    void fileOpenRequested(const QString &path);
    // A circuit window became active (after the program-wide values were updated).
    void circuitActivated(int circuitIndex);
    // A circuit window is closing (its close was accepted); its truth table goes with it.
    void circuitClosing(int circuitIndex);
    // A main-toolbar button whose command the main window does not carry out itself.
    void toolbarCommand(const QString &key);
    // "Fermer" or a quit is about to close windows: a running test ends first.
    void endTestRequested();
    // cancelCurrentTool() ran (a menu title or a main-toolbar click): no tool any more.
    void toolCancelled();
    // A circuit window became active after the window menu or a close: its names are shown again.
    void namesShowRequested(int circuitIndex);
    // A circuit's edit history changed outside the board (a name, the title):
    // the commands "Annuler" and "Rétablir" say it again.
    void historyChanged();
    // An undo or a redo changed a circuit's names or title: they are drawn again.
    void labelsChangedByHistory(int circuitIndex);
    // "Affichage ▸ Couleurs adaptées" was switched.
    void adaptedColoursChanged(bool on);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    // The submenu "Zoom" of "&Affichage"; it acts on the active circuit window.
    void buildZoomMenu(QMenu *view);
    void buildMainToolbar();
    void buildToolBox();
    // The menu "Outils": every tool of the tool box with its shortcut (tools_menu.cpp).
    void buildToolsMenu(QMenu *tools);
    // Accessible names and descriptions of the toolbars' buttons (tools_menu.cpp).
    void nameToolbarButtons();
    // The tool box's pictures sized so that all its buttons fit its height.
    void fitToolBox();
    void buildStatusBar();
    void buildTimers();
    QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
    QAction *addSeparator(QMenu *menu, const QString &name);
    void onMenuTitle(const QString &menuName);
    void fillWindowMenu();
    void releaseToolBoxButtons();
    // Closes every child window for a quit; false when a save prompt stopped it.
    bool closeAllForQuit();
    // In what's-this mode a main-toolbar click shows the button's topic instead; true when it did.
    bool toolbarAsksForHelp(const QString &key);
    // The main-toolbar button "Questceque".
    void startWhatsThisFromToolbar();

    void onCircuitActivated(CircuitWindow *window);
    bool onCircuitClosing(CircuitWindow *window);
    void onCircuitClosed(int circuitIndex);
    // The one save step of the save prompts; false when nothing was saved.
    bool saveForPrompt(int circuitIndex);

    Dialogs &dialogs_;
    DisplayMode &displayMode_;
    Taskbar &taskbar_;
    gvl::Editor editor_;
    std::unique_ptr<gvl::Engine> testEngine_;

    gvl::Workspace workspace_;
    QSize screenSizePx_;
    bool displayModeChanged_ = false;
    int childWindowCount_ = 0;
    int circuitCounter_ = 0;
    bool whatsThisMode_ = false;
    bool quitRequested_ = false;
    bool saveCancelled_ = false;
    bool closeRequested_ = false;
    bool windowMenuUsed_ = false;
    QString currentPath_;
    std::function<bool(int circuitIndex)> saveStep_;
    std::function<bool(int circuitIndex)> hasTruthTable_;

    QMdiArea *mdi_ = nullptr;
    QToolBar *toolbar1_ = nullptr;
    QDockWidget *boutils_ = nullptr;
    int toolBoxRoom_ = -1;  // the tool box height its pictures were last sized for
    QToolBar *toolbar2_ = nullptr;
    QLabel *statusPanel_ = nullptr;
    QTimer *minuterie1_ = nullptr;
    QTimer *minuterie2_ = nullptr;
    QTimer *minuterie3_ = nullptr;
    QPointer<QWidget> splash_;
    QHash<QString, QAction *> items_;
    int helpContext_ = 0;
    HelpViewer *help_ = nullptr;
    bool closingAll_ = false;
    bool puttingCaptionBack_ = false;  // the caption of the active child is being put back
    QStringList filesAfterStart_;
};

}  // namespace gvl::gui
