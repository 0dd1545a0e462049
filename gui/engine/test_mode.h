#pragma once
// Test mode: the board being edited becomes a working circuit. "Lancer"
// (F5, toolbar "Lancer") checks the circuit and starts the test, the input
// switches flip with a click and every flip propagates the levels again, the
// LEDs and displays show them; "Fin" (F6, toolbar "Fin") restores the
// editing state. Editing is locked in between. The oscilloscope probe belongs
// to the test.

#include <QObject>
#include <QPointF>
#include <QPointer>

#include "board/circuit.h"
#include "board/circuit_window.h"
#include "engine/probe.h"
#include "engine/test_session.h"

namespace gvl::gui {

class CircuitWindow;
class MainWindow;
class StepMode;

// Board pictures, switch pictures and the lead and output looks of a test
// are the core's (engine/test_session.h).
using gvl::kEditingBoardPicture;
using gvl::kTestingBoardPicture;
using gvl::kSwitchOpenPicture;
using gvl::kSwitchClosedPicture;
using gvl::kDarkLedPicture;
using gvl::colourLeads;
using gvl::darkenOutputs;
// Hover-button pictures (over a switch at 0, at 1); the pointer over a hover button.
inline constexpr int kButtonOpenPicture = 17;
inline constexpr int kButtonClosedPicture = 18;
inline constexpr int kSwitchPointer = 3;
// Where the board sits during a test (the place it has without the tool box).
inline constexpr int kTestBoardLeft = 225;

extern const char *const kSwitchHint;

class TestMode : public QObject {
    Q_OBJECT
public:
    TestMode(MainWindow &window, gvl::Engine &engine);

    bool running() const;
    Probe &probe() { return probe_; }
    // The window whose circuit is under test (null outside a test).
    CircuitWindow *testWindow() const { return testWindow_; }

    // "Lancer".
    void start();
    // "Fin".
    void end();
    // A click on the hover button of switch i (1-based).
    void switchClicked(int i);
    // "Pas à pas" takes the switch clicks while it is on (step_mode.h).
    void setStepMode(StepMode *stepMode);
    // The levels settled at once from the board as it stands, as after a click.
    void settleBoard() { propagate(); }

    // The board's mouse during a test.
    void onBoardMoved(CircuitWindow &window, QPointF twips);
    void onBoardPressed(CircuitWindow &window, QPointF twips, Qt::MouseButton button);
    void onBoardReleased(CircuitWindow &window, QPointF twips, Qt::MouseButton button);

signals:
    void testStarted();
    void testEnded();

private:
    void attach(CircuitWindow *window);
    void keepTestLayout();
    // The status bar prompt of a running test over the board.
    QString prompt() const;
    // The levels settled; the work-list message shown the first time a run overflows.
    void propagate();
    void showWorkListMessage(const std::string &message);
    // The input and output names, markers and display frames shown again.
    void showNames(CircuitWindow &window);
    void hideSwitchButtons(CircuitWindow &window);
    void showSwitchButton(CircuitWindow &window, int i);

    MainWindow &window_;
    gvl::Engine &engine_;
    Probe probe_;
    QPointer<CircuitWindow> testWindow_;
    int pressedButton_ = 0;  // the hover button pressed, until released
    // The test as every front end runs it (core/engine/test_session.h): the
    // checks, the switches, the recorded run a click replays, the work-list
    // message once a test.
    gvl::TestSession session_;
    // Cleared by itself when the step mode goes (the main window deletes its
    // commands in the order they were made, this one first).
    QPointer<StepMode> stepMode_;
};

}  // namespace gvl::gui
