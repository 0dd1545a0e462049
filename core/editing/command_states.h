#pragma once
// Which commands a front end offers at a moment: shown, enabled, checked.
// The program has three command sets (no circuit open, editing, test) and a
// few commands that follow the circuit (undo and redo its history, erase its
// parts, "Vérifier" its exercise) or the test (the probe, the step mode).
// The desktop maps its menus, menu items and toolbar buttons onto these
// commands; the web page its buttons. Each front end takes of a state the
// aspects its item has (a menu item inside a menu hidden takes its enabled
// state alone; a toolbar button its visibility too).

#include <array>
#include <string_view>

namespace gvl {

class Circuit;
struct Editor;

enum class CommandPhase { NoCircuit, Editing, Testing };

enum class Command {
    // Menus.
    FileMenu, EditMenu, ViewMenu, TestMenu, WindowMenu, ToolsMenu, HelpMenu,
    // Files.
    New, Open, Close, Save, CreateExercise, Print, Quit,
    // Editing.
    Undo, Redo, Erase, ToolBox, Names, Title,
    // Test.
    Run, End, Probe, StepMode, NextStep, RunToEnd, Chronogram,
    // The truth table and the exercise.
    TruthTable, Verify, Statement,
};
inline constexpr int kCommandCount = static_cast<int>(Command::Statement) + 1;

// What the state of the commands follows.
struct CommandContext {
    CommandPhase phase = CommandPhase::NoCircuit;
    bool boardHasParts = false;    // the active circuit has a part to erase
    bool canUndo = false;          // its history has a step to undo
    bool canRedo = false;          // ... a step to do again
    bool truthTableOpen = false;   // its truth table is open: editing waits
    bool exercise = false;         // the active circuit is an exercise
    bool probeShown = false;       // the probe is on the board (test)
    bool stepModeOn = false;       // "Pas à pas" is checked
    bool stepRunShown = false;     // the board shows a step-by-step run
    bool stepRunFinished = false;  // that run reached its settled (or last) step
};

struct CommandState {
    bool visible = false;
    bool enabled = false;
    bool checked = false;
};

CommandState commandState(Command command, const CommandContext &context);

// The context of a circuit in a phase, as its board and its history stand
// (the truth table, the probe and the step mode are the front end's to add).
CommandContext circuitCommandContext(CommandPhase phase, const Circuit &circuit, const Editor &editor);

// A name for each command, for the web page and for messages of tests:
// "undo", "run", "verify" ...
std::string_view commandKey(Command command);

}  // namespace gvl
