#pragma once
// The editing of a circuit's board from the desktop: the tool box and its two
// pickers, the prompts and pointers of each tool, the press, move and release
// of the mouse on the board, the clicks on part images, erase mode and undo.
// The rules and the board changes are the core's (core/editing); this class
// shows what they decide. Its code lies in one file per behaviour:
//   editing_controller.cpp  set-up, activation, the commands and pointers shown
//   tool_box.cpp            the tool box, its pickers, leaving a tool
//   board_mouse.cpp         moves and presses on the board, clicks on part images
//   wire_tool.cpp           the press and release of the wire tool
//   erase_and_undo.cpp      erase mode, erasing a part, undo and redo
//   board_keys.cpp          the keyboard's cursor on the board, the tool box by keyboard
//   whats_this_topics.cpp   the help topic of each part image

#include <QObject>
#include <QPointF>
#include <QString>

#include <functional>

#include "board/board_view.h"

namespace gvl {
class Circuit;
struct EditCommands;
struct Editor;
struct PressContext;
struct PressOutcome;
struct ReleaseOutcome;
struct Validity;
}

namespace gvl::gui {

class CircuitWindow;
class KeyNavigation;
class MainWindow;

class EditingController : public QObject {
    Q_OBJECT
public:
    explicit EditingController(MainWindow &window);

    // Shows the help topic of a context number (the help viewer's).
    std::function<void(int context)> showHelpTopic;

public slots:
    // The tool box's click handler, by button key ("Porte ET" ... "Effacer").
    void onToolBoxButton(const QString &key);
    // A picker button: its tool code (6..14, 50; 9, 10 for the Vcc/ground picker).
    void onPickerButton(int toolCode);
    // The board of the active circuit window, in board twips. Only the left
    // button places; any other button leaves the tool in hand.
    void onBoardMouseDown(QPointF twips, Qt::MouseButton button = Qt::LeftButton);
    void onBoardMouseMove(QPointF twips);
    void onBoardMouseUp(QPointF twips);
    // A click on a part image of the active circuit window.
    void onImageClicked(gvl::ImageKind kind, int index);
    // The menu item "Effac".
    void onEraseMenu();
    // The menu item "Annulation" and the main-toolbar button "Annuler": one
    // step back in the active circuit's history.
    void onUndo();
    // The menu item "Retablir": one step forward again.
    void onRedo();
    // "Annuler" and "Rétablir" say what they will undo and redo, and are on
    // only while the active circuit can be edited.
    void refreshHistoryCommands();

public:
    void selectGateTool(int type);
    // Every part image of the active circuit shows pointer picture 2.
    void showPlacingPointerOnParts();

private:
    CircuitWindow *activeWindow() const;
    // The main window's editing values and undo record.
    gvl::Editor &editor() const;
    // Connects a circuit window's board, images and pickers once.
    void attach(CircuitWindow *window);
    void onActivated(int circuitIndex);
    void onToolCancelled();

    // The refusal shown while a circuit's truth-table window is open; true when shown.
    bool refusedForTruthTable(CircuitWindow *window);
    void enterEraseMode(CircuitWindow *window);
    void showEraserPointerOnParts(CircuitWindow *window);
    // A placing tool (2, 3, 5 ... 14, 50) chosen: the undo record, the pointers, the prompt.
    void choosePlacingTool(int toolCode);
    // What the board's press is told of the moment (core/editing/board_press.h).
    gvl::PressContext pressContext(CircuitWindow *window) const;
    // The pointer and the wire's preview line after the hover rules ran.
    void showHover(CircuitWindow *window, const gvl::Validity &v);
    // What a press on the board (by mouse or at the keyboard's cursor) decided.
    void showPress(CircuitWindow *window, const gvl::PressOutcome &out);
    void showPlaced(CircuitWindow *window, const gvl::EditCommands &c);
    // What the release that ends a wire decided.
    void showRelease(CircuitWindow *window, const gvl::ReleaseOutcome &out);
    // A click on a part image in erase mode.
    void eraseImage(CircuitWindow *window, gvl::ImageKind kind, int index);
    void cancelTool(CircuitWindow *window);
    // Escape or a right-click on the board: the tool in hand (or erase mode,
    // or the what's-this mode) is left as another tool-box button leaves it.
    void leaveTool(CircuitWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // ---- the keyboard (board_keys.cpp)
    // The board's keys: arrows move the cursor (Shift: five holes), Enter and
    // Space press at it, Escape leaves the tool. True when the key was used.
    bool boardKey(CircuitWindow *window, int key, Qt::KeyboardModifiers modifiers);
    void moveCursorBy(CircuitWindow *window, int dc, int dr);
    void pressAtCursor(CircuitWindow *window);
    // The cursor's frame and its report to the status bar and the accessibility interface.
    void showCursor(CircuitWindow *window, bool focused);
    void reportCursor(CircuitWindow *window);
    void attachKeyboard(CircuitWindow *window);
    // The tool box's buttons reached with Tab, the arrows and Enter.
    void attachToolBoxKeys();
    // A tool-box button's key from the menu "Outils": its click, and a picker
    // opened so gives the focus to its first button.
    void takeToolByKeyboard(const QString &key);
    // One step of the history, back or forward.
    void stepHistory(bool back);

private:

    void setUndoEnabled(bool on);
    void setEraseEnabled(bool on);
    void pressButton(int index, bool pressed = true);
    void releaseButtons();
    void setStatus(const QString &text);
    void showLimitReached(int kind);
    void helpFor(int context);

    MainWindow &window_;
    KeyNavigation *toolBoxKeys_ = nullptr;  // the tool box's buttons by keyboard
    // The last description of the cursor's hole put in the status bar: while
    // it is still there, another circuit made active gets its own.
    QString cursorStatus_;
};

}  // namespace gvl::gui
