#pragma once
// The program as a GUI test starts it: a main window with scripted dialogs and
// platform; the window holds its own editor and test engine.

#include <QApplication>
#include <QTest>
#include <initializer_list>

#include "app/main_window.h"
#include "board/circuit_window.h"
#include "board/circuit.h"
#include "editing/wires.h"
#include "editing/edit_state.h"
#include "editing/undo.h"
#include "fakes.h"

struct StartedProgram {
    ScriptedDialogs dialogs;
    FakeDisplayMode display{QSize(1024, 768)};
    FakeTaskbar taskbar;
    gvl::gui::MainWindow window{dialogs, display, taskbar};

    StartedProgram()
    {
        window.start();
    }

    // Closes the splash window, which would stand in front of the board and take the mouse.
    void closeSplash()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible())
                top->close();
    }

    // A chain of wires on the active circuit, each from one hole to the next.
    void wires(std::initializer_list<gvl::Hole> holes)
    {
        gvl::Circuit &c = *window.workspace().active();
        const gvl::Hole *prev = nullptr;
        for (const gvl::Hole &h : holes) {
            if (prev)
                QVERIFY(gvl::createWire(c, prev->col, prev->row, h.col, h.row) != 0);
            prev = &h;
        }
    }
};

// The started program, splash closed, with a new circuit of `inputs` inputs
// in its active window.
struct ProgramWithCircuit : StartedProgram {
    gvl::gui::CircuitWindow *w = nullptr;

    explicit ProgramWithCircuit(const char *inputs = "2")
    {
        closeSplash();
        dialogs.inputAnswers.push_back(QString::fromUtf8(inputs));
        window.newCircuit();
        w = window.activeCircuitWindow();
    }

    gvl::gui::BoardWidget *board() const { return w->board(); }
    QWidget *fond() const { return board()->viewport(); }
};
