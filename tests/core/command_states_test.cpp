// Which commands the front ends offer: the three command sets and the
// commands that follow the circuit, its history and the test.

#include <gtest/gtest.h>

#include <memory>

#include "board/circuit.h"
#include "editing/board_press.h"
#include "editing/command_states.h"
#include "editing/editor.h"
#include "editing/history.h"
#include "editing/tool_codes.h"
#include "exercise/exercise.h"

using namespace gvl;

namespace {

// Short names for the three phases, used by every table and loop below.
constexpr CommandPhase kNone = CommandPhase::NoCircuit;
constexpr CommandPhase kEdit = CommandPhase::Editing;
constexpr CommandPhase kTest = CommandPhase::Testing;

// Builds a context in which only the phase is set; every other member keeps CommandContext's
// default, so cases built with in() check a command with no undo step, no parts, no probe and no
// run set.
CommandContext in(CommandPhase phase)
{
    CommandContext c;
    c.phase = phase;
    return c;
}

// One row of the visibility table: a command, then whether it is expected to be visible with no
// circuit, while editing and while testing.
struct SetCase {
    Command command;
    bool none, edit, test;  // visible in each set
};

}  // namespace

TEST(CommandStates, EachSetShowsItsCommands)
{
    // Visibility is checked against contexts that carry only the phase. For example, Print appears
    // only during a test and New only outside one. Verify is expected hidden in all three because
    // no exercise is attached; the exercise test below shows it appearing.
    const SetCase cases[] = {
        {Command::FileMenu, true, true, true},     {Command::EditMenu, false, true, false},
        {Command::ViewMenu, false, true, true},    {Command::TestMenu, false, true, true},
        {Command::WindowMenu, false, true, false}, {Command::ToolsMenu, false, true, false},
        {Command::HelpMenu, true, true, true},     {Command::New, true, true, false},
        {Command::Open, true, true, false},        {Command::Close, false, true, true},
        {Command::Save, false, true, false},       {Command::CreateExercise, false, true, false},
        {Command::Print, false, false, true},      {Command::Quit, true, true, true},
        {Command::Undo, false, true, false},       {Command::Erase, false, true, false},
        {Command::ToolBox, false, true, false},    {Command::Names, false, true, true},
        {Command::Run, false, true, true},         {Command::End, false, true, true},
        {Command::Probe, false, false, true},      {Command::StepMode, false, true, true},
        {Command::NextStep, false, false, true},   {Command::Chronogram, false, false, true},
        {Command::TruthTable, false, true, false}, {Command::Verify, false, false, false},
    };
    // Each failure message gives the command's key and the phase, so the failing row can be found.
    for (const SetCase &c : cases) {
        EXPECT_EQ(commandState(c.command, in(kNone)).visible, c.none) << commandKey(c.command) << " with no circuit";
        EXPECT_EQ(commandState(c.command, in(kEdit)).visible, c.edit) << commandKey(c.command) << " editing";
        EXPECT_EQ(commandState(c.command, in(kTest)).visible, c.test) << commandKey(c.command) << " testing";
    }
}

TEST(CommandStates, EnabledAndCheckedFollowTheMoment)
{
    // One case: a description for the failure message, the command, a full context written with
    // designated initializers, and the expected enabled and checked flags.
    struct Case {
        const char *what;
        Command command;
        CommandContext context;
        bool enabled, checked;
    };
    // Members that a case does not name keep their defaults. So "undo with nothing to undo" shows
    // that canRedo alone does not enable Undo, and an open truth table disables Undo even when
    // canUndo is set. The tool box is expected checked while editing even though it is disabled.
    const Case cases[] = {
        {"run while editing", Command::Run, in(kEdit), true, false},
        {"run during a test", Command::Run, in(kTest), false, false},
        {"end while editing", Command::End, in(kEdit), false, false},
        {"end during a test", Command::End, in(kTest), true, false},
        {"undo with a step to undo", Command::Undo, {.phase = kEdit, .canUndo = true}, true, false},
        {"undo with nothing to undo", Command::Undo, {.phase = kEdit, .canRedo = true}, false, false},
        {"undo while the truth table is open", Command::Undo,
         {.phase = kEdit, .canUndo = true, .truthTableOpen = true}, false, false},
        {"undo during a test", Command::Undo, {.phase = kTest, .canUndo = true}, false, false},
        {"redo with a step to do again", Command::Redo, {.phase = kEdit, .canRedo = true}, true, false},
        {"redo during a test", Command::Redo, {.phase = kTest, .canRedo = true}, false, false},
        {"erase on an empty board", Command::Erase, in(kEdit), false, false},
        {"erase with parts", Command::Erase, {.phase = kEdit, .boardHasParts = true}, true, false},
        {"erase with parts during a test", Command::Erase, {.phase = kTest, .boardHasParts = true}, false, false},
        {"the tool box shown while editing", Command::ToolBox, in(kEdit), false, true},
        {"the probe off", Command::Probe, in(kTest), true, false},
        {"the probe shown", Command::Probe, {.phase = kTest, .probeShown = true}, true, true},
        {"the table while editing", Command::TruthTable, in(kEdit), true, false},
        {"the table already open", Command::TruthTable, {.phase = kEdit, .truthTableOpen = true}, false, false},
        {"the step mode checked", Command::StepMode, {.phase = kTest, .stepModeOn = true}, true, true},
        {"a next step to show", Command::NextStep, {.phase = kTest, .stepModeOn = true, .stepRunShown = true}, true,
         false},
        {"a run at its end", Command::NextStep,
         {.phase = kTest, .stepModeOn = true, .stepRunShown = true, .stepRunFinished = true}, false, false},
        {"a run without the step mode", Command::RunToEnd, {.phase = kTest, .stepRunShown = true}, false, false},
        {"no run shown yet", Command::RunToEnd, {.phase = kTest, .stepModeOn = true}, false, false},
        {"the chronogram during a test", Command::Chronogram, in(kTest), true, false},
        {"the chronogram while editing", Command::Chronogram, in(kEdit), false, false},
    };
    // One commandState call per case; both flags are compared and the description identifies the
    // row.
    for (const Case &c : cases) {
        const CommandState s = commandState(c.command, c.context);
        EXPECT_EQ(s.enabled, c.enabled) << c.what;
        EXPECT_EQ(s.checked, c.checked) << c.what;
    }
}

TEST(CommandStates, VerifyAndTheStatementComeWithAnExercise)
{
    // A two-input circuit with a default editor and no exercise: Verify and Statement are hidden
    // in both the editing and testing phases.
    Circuit k{1};
    k.setInputs(2);
    const Editor editor;
    for (const CommandPhase phase : {kEdit, kTest}) {
        EXPECT_FALSE(commandState(Command::Verify, circuitCommandContext(phase, k, editor)).visible);
        EXPECT_FALSE(commandState(Command::Statement, circuitCommandContext(phase, k, editor)).visible);
    }
    // Attaching an empty Exercise is enough: both commands become visible, and Verify is also
    // enabled, in either phase.
    k.exercise = std::make_shared<const Exercise>();
    for (const CommandPhase phase : {kEdit, kTest}) {
        EXPECT_TRUE(commandState(Command::Verify, circuitCommandContext(phase, k, editor)).visible);
        EXPECT_TRUE(commandState(Command::Verify, circuitCommandContext(phase, k, editor)).enabled);
        EXPECT_TRUE(commandState(Command::Statement, circuitCommandContext(phase, k, editor)).visible);
    }
}

// Undo, redo and erase follow the circuit's board and history as the user edits it.
TEST(CommandStates, UndoRedoAndEraseFollowTheHistory)
{
    Circuit k{1};
    k.setInputs(2);
    Editor editor;
    // The context is rebuilt from the circuit and editor on every call, so each check sees the
    // current board and history.
    auto enabled = [&](Command command) {
        return commandState(command, circuitCommandContext(kEdit, k, editor)).enabled;
    };
    EXPECT_FALSE(enabled(Command::Undo));
    EXPECT_FALSE(enabled(Command::Redo));
    EXPECT_FALSE(enabled(Command::Erase));

    // Two presses with the LED tool give two history steps and a board with parts, which enables
    // Undo and Erase but not Redo.
    editor.state.currentTool = kToolLed;
    ASSERT_EQ(pressAtHole(k, editor, {20, 10}).action, PressAction::Placed);
    editor.state.currentTool = kToolLed;
    ASSERT_EQ(pressAtHole(k, editor, {20, 20}).action, PressAction::Placed);
    EXPECT_TRUE(enabled(Command::Undo));
    EXPECT_FALSE(enabled(Command::Redo));
    EXPECT_TRUE(enabled(Command::Erase));

    // The first undo removes one LED, leaving one step to undo and one to redo.
    ASSERT_TRUE(undoStep(k, editor).commands.acted);
    EXPECT_TRUE(enabled(Command::Undo)) << "one LED left to undo";
    EXPECT_TRUE(enabled(Command::Redo));
    ASSERT_TRUE(undoStep(k, editor).commands.acted);
    EXPECT_FALSE(enabled(Command::Undo));
    EXPECT_TRUE(enabled(Command::Redo));
    EXPECT_FALSE(enabled(Command::Erase)) << "the board is empty again";

    editor.state.currentTool = kToolLed;
    ASSERT_EQ(pressAtHole(k, editor, {30, 10}).action, PressAction::Placed);
    EXPECT_FALSE(enabled(Command::Redo)) << "a new action clears what could be redone";
    // The same history seen in the testing phase: Undo is disabled whatever the history holds.
    EXPECT_FALSE(commandState(Command::Undo, circuitCommandContext(kTest, k, editor)).enabled);
}

TEST(CommandStates, EveryCommandHasItsOwnKey)
{
    // Compares every pair of keys, casting each integer to Command; this relies on the Command
    // values running from 0 to kCommandCount - 1.
    for (int i = 0; i < kCommandCount; ++i)
        for (int j = i + 1; j < kCommandCount; ++j)
            EXPECT_NE(commandKey(static_cast<Command>(i)), commandKey(static_cast<Command>(j)));
    // Two spot checks of the exact key text.
    EXPECT_EQ(commandKey(Command::Undo), "undo");
    EXPECT_EQ(commandKey(Command::Statement), "statement");
}
