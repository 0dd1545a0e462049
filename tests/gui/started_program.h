#pragma once
// The program as a GUI test starts it: a main window with scripted dialogs and
// platform, started from fresh program-wide editing values.

#include "app/main_window.h"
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
};
