#pragma once
// The program as a GUI test starts it: a main window with scripted dialogs and
// platform, started from fresh program-wide editing values.

#include <QTest>
#include <initializer_list>

#include "app/main_window.h"
#include "board/circuit.h"
#include "editing/wires.h"
#include "editing/edit_state.h"
#include "editing/undo.h"
#include "engine/program_engine.h"
#include "fakes.h"

struct StartedProgram {
    ScriptedDialogs dialogs;
    FakeDisplayMode display{QSize(1024, 768)};
    FakeTaskbar taskbar;
    gvl::gui::MainWindow window{dialogs, display, taskbar};

    StartedProgram()
    {
        gvl::editState() = gvl::EditState{};
        gvl::clearUndoRecord();
        gvl::gui::programEngine().testRunning = false;
        window.start();
    }

    // A chain of wires on the active circuit, each from one hole to the next.
    void wires(std::initializer_list<gvl::Hole> holes)
    {
        gvl::Circuit &c = *window.workspace.active();
        const gvl::Hole *prev = nullptr;
        for (const gvl::Hole &h : holes) {
            if (prev)
                QVERIFY(gvl::createWire(c, prev->col, prev->row, h.col, h.row) != 0);
            prev = &h;
        }
    }
};
