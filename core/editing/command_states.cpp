/*
 * Computes each command's visible, enabled and checked flags from a CommandContext in one switch.
 * The phase splits the commands into no-circuit, editing and test sets, and the derived flags
 * editable and stepping narrow a few of them. circuitCommandContext fills the flags that follow
 * the circuit and its history; the front end adds the truth-table, probe and step flags before
 * calling commandState. commandKey names each command through a table kept in enum order.
 */
#include "editing/command_states.h"

#include "board/circuit.h"
#include "editing/editor.h"
#include "editing/history.h"

namespace gvl {

namespace {

struct CommandRow {
    Command command;
    std::string_view key;
};

// One row per command, in the order of Command.
constexpr std::array<CommandRow, kCommandCount> kCommandRows{{
    {Command::FileMenu, "fileMenu"},
    {Command::EditMenu, "editMenu"},
    {Command::ViewMenu, "viewMenu"},
    {Command::TestMenu, "testMenu"},
    {Command::WindowMenu, "windowMenu"},
    {Command::ToolsMenu, "toolsMenu"},
    {Command::HelpMenu, "helpMenu"},
    {Command::New, "new"},
    {Command::Open, "open"},
    {Command::Close, "close"},
    {Command::Save, "save"},
    {Command::CreateExercise, "createExercise"},
    {Command::Print, "print"},
    {Command::Quit, "quit"},
    {Command::Undo, "undo"},
    {Command::Redo, "redo"},
    {Command::Erase, "erase"},
    {Command::ToolBox, "toolBox"},
    {Command::Names, "names"},
    {Command::Title, "title"},
    {Command::Run, "run"},
    {Command::End, "end"},
    {Command::Probe, "probe"},
    {Command::StepMode, "stepMode"},
    {Command::NextStep, "nextStep"},
    {Command::RunToEnd, "runToEnd"},
    {Command::Chronogram, "chronogram"},
    {Command::TruthTable, "truthTable"},
    {Command::Verify, "verify"},
    {Command::Statement, "statement"},
}};

// commandKey indexes the table by enum value. A row out of place, or a missing trailing row left
// at value 0, fails this compile-time check.
constexpr bool rowsInOrder()
{
    for (int i = 0; i < kCommandCount; ++i)
        if (static_cast<int>(kCommandRows[static_cast<std::size_t>(i)].command) != i)
            return false;
    return true;
}
static_assert(rowsInOrder());

}  // namespace

CommandState commandState(Command command, const CommandContext &c)
{
    const bool none = c.phase == CommandPhase::NoCircuit;
    const bool editing = c.phase == CommandPhase::Editing;
    const bool testing = c.phase == CommandPhase::Testing;
    // Editing the board waits while its truth table is open.
    const bool editable = editing && !c.truthTableOpen;
    // Next step and run to end need a step run on screen that has not settled. Once that run
    // finishes, both are disabled.
    const bool stepping = testing && c.stepModeOn && c.stepRunShown && !c.stepRunFinished;
    switch (command) {
    case Command::FileMenu:
    case Command::HelpMenu:
    // File, help and quit are shown and enabled in every phase.
    case Command::Quit: return {true, true, false};
    case Command::EditMenu:
    case Command::WindowMenu:
    case Command::ToolsMenu: return {editing, true, false};
    case Command::ViewMenu:
    case Command::TestMenu:
    case Command::Names:
    case Command::Title: return {!none, true, false};
    // A test runs on the circuit as it was opened or saved: no new one, no other opened.
    case Command::New:
    case Command::Open: return {!testing, true, false};
    case Command::Close: return {!none, true, false};
    case Command::Save:
    case Command::CreateExercise: return {editing, true, false};
    case Command::Print: return {testing, true, false};
    // Undo and Redo need both the history step and an editable board.
    case Command::Undo: return {editing, editable && c.canUndo, false};
    case Command::Redo: return {editing, editable && c.canRedo, false};
    // Erase needs a part on the board and, unlike undo and redo, ignores the truth table.
    case Command::Erase: return {editing, editing && c.boardHasParts, false};
    // The tool box is shown while editing; its button brings it back once closed.
    case Command::ToolBox: return {editing, !editing, editing};
    // Run shows whenever a circuit is open but is enabled only while editing. End is the reverse,
    // enabled only in a test.
    case Command::Run: return {!none, editing, false};
    case Command::End: return {!none, testing, false};
    case Command::Probe: return {testing, testing, testing && c.probeShown};
    // The step mode can be toggled whenever a circuit is open, and its check mark follows
    // stepModeOn.
    case Command::StepMode: return {!none, !none, c.stepModeOn};
    case Command::NextStep:
    case Command::RunToEnd: return {testing, stepping, false};
    case Command::Chronogram: return {testing, testing, false};
    case Command::TruthTable: return {editing, editing && !c.truthTableOpen, false};
    case Command::Verify:
    // Verify and statement need an open circuit that is an exercise, in editing and in a test
    // alike.
    case Command::Statement: return {!none && c.exercise, !none && c.exercise, false};
    }
    return {};
}

CommandContext circuitCommandContext(CommandPhase phase, const Circuit &circuit, const Editor &editor)
{
    CommandContext c;
    c.phase = phase;
    c.boardHasParts = circuit.boardHasParts();
    // Undo and redo availability is read from the editor's history for this circuit.
    c.canUndo = canUndo(editor, circuit);
    c.canRedo = canRedo(editor, circuit);
    c.exercise = circuit.exercise != nullptr;
    return c;
}

std::string_view commandKey(Command command) { return kCommandRows[static_cast<std::size_t>(command)].key; }

}  // namespace gvl
