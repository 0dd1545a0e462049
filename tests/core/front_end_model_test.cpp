// The decisions both front ends take from the core: a press and a release on
// the board with the tool in hand, a test run, and the truth-table window's
// content.

#include <gtest/gtest.h>

#include <memory>

#include "board/circuit.h"
#include "editing/board_cursor.h"
#include "editing/board_press.h"
#include "editing/display_parts.h"
#include "editing/editor.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/engine.h"
#include "engine/test_session.h"
#include "exercise/exercise.h"
#include "recording_view.h"
#include "truthtable/table_window_model.h"

using namespace gvl;

namespace {

// Board coordinate for hole v: at(0) is 1000 and at(10) is 3000, 200 units per hole.
double at(int v) { return 1000 + 200 * v; }

// The fixture's circuit has two inputs and draws through a RecordingView, which the test-run tests
// read for LED pictures and lead colours; TearDown detaches the view from the circuit.
class FrontEnd : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.setView(&view);
        k.setInputs(2);
    }
    void TearDown() override { k.setView(nullptr); }

    PressOutcome press(int c, int r) { return pressOnBoard(k, editor, at(c), at(r)); }
    ReleaseOutcome release(int c, int r) { return releaseOnBoard(k, editor, at(c), at(r)); }
    // Draws one wire by press and release. A fatal assertion here returns only from this helper,
    // so the calling test goes on after a failure.
    void wire(int c1, int r1, int c2, int r2)
    {
        editor.state.currentTool = kToolWireStart;
        ASSERT_EQ(press(c1, r1).action, PressAction::WireStarted);
        ASSERT_EQ(release(c2, r2).action, ReleaseAction::WireDrawn);
    }
    // E0 AND E1 on an LED at (14, 2), its cathode to a ground, all by hand.
    void andGateToLed()
    {
        // Gate type 1 goes at (10,1). Input (0,1) is wired straight to it, and input (0,4) reaches
        // (10,3) through (4,4) and (4,3). Hole (13,2) is wired to the LED placed at (16,2), and
        // (18,2) to the ground at (20,2).
        editor.state.currentTool = kToolGate;
        editor.state.currentGateType = 1;
        ASSERT_EQ(press(10, 1).action, PressAction::Placed);
        wire(0, 1, 10, 1);
        wire(0, 4, 4, 4);
        wire(4, 4, 4, 3);
        wire(4, 3, 10, 3);
        editor.state.currentTool = kToolLed;
        ASSERT_EQ(press(16, 2).action, PressAction::Placed);
        wire(13, 2, 16, 2);
        editor.state.currentTool = kToolGround;
        ASSERT_EQ(press(20, 2).action, PressAction::Placed);
        wire(18, 2, 20, 2);
    }

    RecordingView view;
    Circuit k{1};
    Editor editor;
    // Held by pointer and passed as *engine to the test session, the probe and the table window.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

}  // namespace

TEST_F(FrontEnd, PressesDecideByTheToolAndThePlace)
{
    struct Case {
        const char *what;
        int tool;
        double x, y;
        PressAction action;
        int toolAfter;
    };
    // A fresh two-input board and editor per case. Raw coordinates (300, 300) fall outside the
    // board zone and drop the tool, and a gate at column 49 beeps while the tool stays in hand.
    const Case cases[] = {
        {"a gate on a free hole", kToolGate, at(10), at(5), PressAction::Placed, kToolNone},
        {"a gate whose inputs would be off the board", kToolGate, at(49), at(5), PressAction::Beep, kToolGate},
        {"an LED outside the board zone", kToolLed, 300, 300, PressAction::CancelTool, kToolNone},
        {"a wire from an empty hole", kToolWireStart, at(20), at(20), PressAction::Beep, kToolWireStart},
        {"a wire from an input", kToolWireStart, at(0), at(1), PressAction::WireStarted, kToolWireEnd},
        {"no tool: the pickers close", kToolNone, at(10), at(5), PressAction::Deselect, kToolNone},
        {"the probe", kToolProbe, at(10), at(5), PressAction::Nothing, kToolProbe},
    };
    for (const Case &c : cases) {
        Circuit board{2};
        board.setInputs(2);
        Editor e;
        e.state.currentTool = c.tool;
        e.state.currentGateType = 1;
        const PressOutcome out = pressOnBoard(board, e, c.x, c.y);
        EXPECT_EQ(out.action, c.action) << c.what;
        EXPECT_EQ(e.state.currentTool, c.toolAfter) << c.what;
        // A placement must count one gate, enable undo and mark the circuit modified.
        if (c.action == PressAction::Placed) {
            EXPECT_EQ(board.kind(Kind::Gate).count, 1) << c.what;
            EXPECT_TRUE(out.commands.undoEnabled) << c.what;
            EXPECT_TRUE(board.modified) << c.what;
        }
    }
}

TEST(BoardPress, WhatComesBeforeTheToolDecidesFirst)
{
    struct Case {
        const char *what;
        PressContext context;
        PressAction action;
    };
    // The context outranks the tool: with both an edit box and a test, the edit box's beep wins.
    // The LED tool stays in hand and nothing is placed, by click or by hole.
    const Case cases[] = {
        {"an edit box open", {.editBoxOpen = true}, PressAction::Beep},
        {"a test running", {.testRunning = true}, PressAction::Nothing},
        {"what's-this mode on the board", {.whatsThisMode = true}, PressAction::LeaveWhatsThis},
        {"an edit box open during a test", {.testRunning = true, .editBoxOpen = true}, PressAction::Beep},
    };
    for (const Case &c : cases) {
        Circuit board{2};
        board.setInputs(2);
        Editor e;
        e.state.currentTool = kToolLed;
        EXPECT_EQ(pressOnBoard(board, e, at(20), at(20), c.context).action, c.action) << c.what;
        EXPECT_EQ(pressAtHole(board, e, {20, 20}, c.context).action, c.action) << c.what;
        EXPECT_EQ(board.kind(Kind::Led).count, 0) << c.what;
        EXPECT_EQ(e.state.currentTool, kToolLed) << c.what << ": the tool stays in hand";
    }
}

// The keyboard's press at its cursor hole, on a board with an AND gate at (20, 10).
TEST(BoardPress, APressAtAHoleDoesWhatAClickThereDoes)
{
    struct Case {
        const char *what;
        int tool;
        bool eraseMode;
        PressContext context;
        Hole at;
        PressAction action;
        std::optional<PartRef> part;
        int toolAfter;
        int ledsAfter;
    };
    // The AND gate placed first on each board is gate number 1.
    const PartRef gate{Kind::Gate, 1};
    // Ask and Erase name the gate both at its pin (20,10) and on its body (21,10). An LED at
    // (19,10), beside the gate's input, beeps and keeps the tool in hand.
    const Case cases[] = {
        {"no tool", kToolNone, false, {}, {30, 10}, PressAction::Deselect, {}, kToolNone, 0},
        {"what's this at the gate's pin", kToolNone, false, {.whatsThisMode = true}, {20, 10}, PressAction::Ask,
         gate, kToolNone, 0},
        {"what's this on the gate's body", kToolNone, false, {.whatsThisMode = true}, {21, 10}, PressAction::Ask,
         gate, kToolNone, 0},
        {"what's this at a free hole", kToolNone, false, {.whatsThisMode = true}, {30, 10},
         PressAction::LeaveWhatsThis, {}, kToolNone, 0},
        {"erase mode at the gate", kToolNone, true, {}, {20, 10}, PressAction::Erase, gate, kToolNone, 0},
        {"erase mode at a free hole", kToolNone, true, {}, {30, 10}, PressAction::Beep, {}, kToolNone, 0},
        {"an LED at a free hole", kToolLed, false, {}, {30, 10}, PressAction::Placed, {}, kToolNone, 1},
        {"an LED beside the gate's input", kToolLed, false, {}, {19, 10}, PressAction::Beep, {}, kToolLed, 0},
        {"a wire from an input", kToolWireStart, false, {}, {0, 1}, PressAction::WireStarted, {}, kToolWireEnd, 0},
        {"a wire from a free hole", kToolWireStart, false, {}, {30, 10}, PressAction::Beep, {}, kToolWireStart, 0},
        {"the probe", kToolProbe, false, {}, {30, 10}, PressAction::Nothing, {}, kToolProbe, 0},
    };
    for (const Case &c : cases) {
        Circuit board{2};
        board.setInputs(2);
        ASSERT_NE(placeGate(board, 20, 10, kGateEt), 0);
        Editor e;
        e.state.currentTool = c.tool;
        e.state.eraseMode = c.eraseMode;
        const PressOutcome out = pressAtHole(board, e, c.at, c.context);
        EXPECT_EQ(out.action, c.action) << c.what;
        EXPECT_EQ(out.part, c.part) << c.what;
        EXPECT_EQ(e.state.currentTool, c.toolAfter) << c.what;
        EXPECT_EQ(board.kind(Kind::Led).count, c.ledsAfter) << c.what;
        // Erase mode only reports the part under the press; the gate stays until the erasure
        // itself is asked for.
        EXPECT_EQ(board.kind(Kind::Gate).count, 1) << c.what << ": the press itself erases nothing";
    }
}

// The click on a part image in erase mode, on an exercise that keeps its first LED.
TEST(BoardPress, AnErasureSparesThePartsAnExerciseKeeps)
{
    Circuit board{2};
    board.setInputs(2);
    const int kept = placeLed(board, 20, 10);
    const int mine = placeLed(board, 20, 20);
    ASSERT_NE(kept, 0);
    ASSERT_NE(mine, 0);
    auto exercise = std::make_shared<Exercise>();
    // Only the LED anchored at (20,10) is locked, so the LED at (20,20) may be erased.
    exercise->locked.push_back({Kind::Led, {20, 10}});
    board.exercise = exercise;
    Editor e;
    enterEraseMode(e);

    // The refusal returns the locked-part message, does nothing and keeps erase mode on.
    const EraseOutcome refused = eraseByClick(board, e, ImageKind::Diode, kept);
    EXPECT_EQ(refused.refusal, kLockedPartMessage);
    EXPECT_FALSE(refused.commands.acted);
    EXPECT_EQ(board.kind(Kind::Led).count, 2);
    EXPECT_TRUE(e.state.eraseMode) << "the eraser stays in hand";

    const EraseOutcome erased = eraseByClick(board, e, ImageKind::Diode, mine);
    EXPECT_EQ(erased.refusal, "");
    EXPECT_TRUE(erased.commands.acted);
    EXPECT_EQ(board.kind(Kind::Led).count, 1);
    // The surviving LED is still the kept one at its hole.
    EXPECT_EQ(board.ledGrid(20, 10), kept);
}

TEST_F(FrontEnd, TheKeyboardDrawsAWireFromHoleToHole)
{
    editor.state.currentTool = kToolWireStart;
    ASSERT_EQ(pressAtHole(k, editor, {0, 1}).action, PressAction::WireStarted);
    // The second press ends the wire as a release would. (3,4) shares neither row nor column with
    // (0,1), so it beeps and the tool goes back to wire start.
    const PressOutcome refused = pressAtHole(k, editor, {3, 4});  // not in line with the first hole
    EXPECT_EQ(refused.action, PressAction::WireEnded);
    EXPECT_EQ(refused.release.action, ReleaseAction::Beep);
    EXPECT_EQ(editor.state.currentTool, kToolWireStart);

    ASSERT_EQ(pressAtHole(k, editor, {0, 1}).action, PressAction::WireStarted);
    // (4,1) is on the same row as (0,1), so the wire is drawn and the command reports that it
    // acted.
    const PressOutcome drawn = pressAtHole(k, editor, {4, 1});
    EXPECT_EQ(drawn.action, PressAction::WireEnded);
    EXPECT_EQ(drawn.release.action, ReleaseAction::WireDrawn);
    EXPECT_TRUE(drawn.release.commands.acted);
    EXPECT_EQ(k.kind(Kind::Wire).count, 1);
    EXPECT_EQ(editor.state.currentTool, kToolWireStart);  // the wire tool waits for the next wire
}

// The press acts on its own hole, whatever the pointer or the cursor saw
// before (the desktop's hover does not look under a part image).
TEST_F(FrontEnd, APressAtAHoleNeverPlacesWhereTheLastMoveWas)
{
    ASSERT_NE(placeGate(k, 20, 10, kGateEt), 0);
    editor.state.currentTool = kToolLed;
    // A valid hover at (30,10) is not used by the press at (19,10), which beeps beside the gate's
    // input.
    ASSERT_TRUE(evaluateHover(k, editor.state, at(30), at(10)).valid);
    EXPECT_EQ(pressAtHole(k, editor, {19, 10}).action, PressAction::Beep);
    EXPECT_EQ(k.kind(Kind::Led).count, 0);
    EXPECT_EQ(pressAtHole(k, editor, {30, 12}).action, PressAction::Placed);
    EXPECT_EQ(anchorOnBoard(k, Kind::Led, 1), (Hole{30, 12}));
}

TEST_F(FrontEnd, AReleaseOffAValidHoleGoesBackToTheFirstHole)
{
    editor.state.currentTool = kToolWireStart;
    ASSERT_EQ(press(0, 1).action, PressAction::WireStarted);
    // 100 units past hole 5 is off every hole. The release beeps, draws no wire and puts the
    // wire-start tool back in hand.
    const ReleaseOutcome out = releaseOnBoard(k, editor, at(5) + 100, at(1));
    EXPECT_EQ(out.action, ReleaseAction::Beep);
    EXPECT_EQ(editor.state.currentTool, kToolWireStart);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
    // With the drag over, a release on a valid hole does nothing.
    EXPECT_EQ(release(5, 1).action, ReleaseAction::Nothing);  // no drag any more
}

TEST_F(FrontEnd, AWireDrawnByHandCanBeUndone)
{
    wire(0, 1, 6, 1);
    EXPECT_EQ(k.kind(Kind::Wire).count, 1);
    EXPECT_EQ(editor.state.currentTool, kToolWireStart);  // the wire tool waits for the next wire
    // Undo removes the hand-drawn wire and reports that it acted.
    const EditCommands undone = undoLastAction(k, editor);
    EXPECT_TRUE(undone.acted);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
}

TEST_F(FrontEnd, ATestLightsTheLedAsTheSwitchesSay)
{
    // With both switches at 0 the LED starts dark and every lead is drawn black while the test
    // runs.
    andGateToLed();
    ASSERT_EQ(k.outputCount, 1);
    TestSession test;
    const CheckResult checks = test.start(k, *engine);
    ASSERT_TRUE(checks.messages.empty());
    ASSERT_TRUE(test.running());
    // The lit picture is the one after the dark picture.
    const int dark = kDarkLedPicture, lit = kDarkLedPicture + 1;
    EXPECT_EQ(view.images.at({ImageKind::Diode, 1}).picture, dark);
    for (const auto &[index, lead] : view.leads)
        EXPECT_EQ(lead.colour, 0) << "lead " << index << " black during the test";

    struct Step {
        int flip;
        int picture;
    };
    // Switch 1 alone leaves the AND low (dark); adding switch 2 lights it; switch 1 back to 0
    // darkens it; switch 1 to 1 again lights it. Switch 1 has flipped three times, so it ends at
    // level 1.
    for (const Step s : {Step{1, dark}, Step{2, lit}, Step{1, dark}, Step{1, lit}}) {
        EXPECT_EQ(test.flip(k, *engine, s.flip), "");
        EXPECT_EQ(view.images.at({ImageKind::Diode, 1}).picture, s.picture) << "after switch " << s.flip;
    }
    EXPECT_EQ(test.switchLevel(*engine, 1), 1);
    // (13,2) is the gate's output hole, high with both inputs at 1; (30,20) has nothing to
    // measure.
    EXPECT_EQ(probePictureAt(k, *engine, 13, 2), kProbeHighPicture);
    EXPECT_EQ(probeSpotAt(k, at(13), at(2)).hole, (Hole{13, 2}));
    EXPECT_EQ(probeSpotAt(k, at(30), at(20)).pointer, kNoMeasurePointer);

    // Ending the test stops the engine, darkens the LED and gives each lead its own colour back.
    test.end(k, *engine);
    EXPECT_FALSE(engine->testRunning);
    EXPECT_EQ(view.images.at({ImageKind::Diode, 1}).picture, dark);
    for (const auto &[index, lead] : view.leads)
        EXPECT_EQ(lead.colour, k.leadColour(index)) << "lead " << index << " in its colour again";
}

// The desktop's step mode comes between a switch's flip and the settling.
TEST_F(FrontEnd, AFlipInTwoHalvesSettlesAsOneFlipDoes)
{
    andGateToLed();
    TestSession test;
    // flipSwitch refuses before a test starts and for a switch beyond the circuit's two inputs.
    EXPECT_FALSE(test.flipSwitch(k, *engine, 1));  // no test yet
    ASSERT_TRUE(test.start(k, *engine).messages.empty());
    const int dark = kDarkLedPicture, lit = kDarkLedPicture + 1;
    EXPECT_TRUE(test.flipSwitch(k, *engine, 1));
    // flipSwitch changes the switch level at once but leaves the LED picture alone until settle
    // runs.
    EXPECT_TRUE(test.flipSwitch(k, *engine, 2));
    EXPECT_EQ(test.switchLevel(*engine, 2), 1);
    EXPECT_EQ(view.images.at({ImageKind::Diode, 1}).picture, dark) << "not settled yet";
    EXPECT_EQ(test.settle(k, *engine), "");
    EXPECT_EQ(view.images.at({ImageKind::Diode, 1}).picture, lit);
    EXPECT_FALSE(test.flipSwitch(k, *engine, 3)) << "a switch the circuit does not have";
    EXPECT_EQ(test.switchLevel(*engine, 2), 1);

    // abandon stops the session and the engine without a circuit to redraw; a restart sets every
    // switch back to 0.
    test.abandon(*engine);  // the circuit's window closed during the test
    EXPECT_FALSE(test.running());
    EXPECT_FALSE(engine->testRunning);
    EXPECT_FALSE(test.flipSwitch(k, *engine, 1));
    ASSERT_TRUE(test.start(k, *engine).messages.empty());
    EXPECT_EQ(test.switchLevel(*engine, 1), 0) << "a new test starts with every switch at 0";
    EXPECT_EQ(view.images.at({ImageKind::Diode, 1}).picture, dark);
}

TEST_F(FrontEnd, ATestDoesNotStartWhenTheChecksFail)
{
    TestSession test;
    // The fixture's board has only its two inputs and no output, so the checks refuse the test.
    const CheckResult checks = test.start(k, *engine);  // no output on the board
    EXPECT_FALSE(checks.messages.empty());
    EXPECT_FALSE(test.running());
    EXPECT_FALSE(engine->testRunning);
}

TEST_F(FrontEnd, TheTableWindowShowsTheTableAndItsEquations)
{
    andGateToLed();
    EXPECT_TRUE(tableChoiceItems(k).empty());  // outputs only: nothing to choose
    // Two inputs give 4 rows, and only row 3, both inputs at 1, gives a 1.
    const TableWindowContent plain = tableWindowContent(k, *engine, openingTableChoice(k), false);
    ASSERT_EQ(plain.table.tableRowCount(), 4);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(plain.table.cell(2, row), row == 3 ? 1 : 0) << "row " << row;
    ASSERT_EQ(plain.equations.size(), 1u);
    EXPECT_EQ(plain.equations[0].name, "S0");
    EXPECT_EQ(plain.equations[0].expression, "E1.E0");  // in the order the run reaches the gate inputs
    EXPECT_FALSE(plain.workListFull);
    EXPECT_FALSE(plain.equationCut);

    // Asking for the minimal form adds a second equation, flagged light, with its terms in input
    // order.
    const TableWindowContent minimal = tableWindowContent(k, *engine, openingTableChoice(k), true);
    ASSERT_EQ(minimal.equations.size(), 2u);
    EXPECT_TRUE(minimal.equations[1].light);
    EXPECT_EQ(minimal.equations[1].expression, "E0.E1");
}

TEST(TableChoices, DisplaysFirstThenTheOutputs)
{
    Circuit k{1};
    k.setInputs(4);
    // Two displays plus one other output still allow another display; after four displays the tool
    // is refused with the message.
    ASSERT_NE(placeDisplay(k, 20, 5), 0);
    ASSERT_NE(placeDisplay(k, 30, 5), 0);
    k.outputCount = 1;
    EXPECT_EQ(toolChoiceRefusal(k, kToolDisplay), "");
    ASSERT_NE(placeDisplay(k, 20, 15), 0);
    ASSERT_NE(placeDisplay(k, 30, 15), 0);
    EXPECT_EQ(toolChoiceRefusal(k, kToolDisplay),
              " Vous ne pouvez pas utiliser plus de quatre afficheurs\n\n' 7 segments ' simultanément !");
    EXPECT_EQ(toolChoiceRefusal(k, kToolLed), "");
    // Four display items come first, then one (Autres sorties) item, whose choice is {false, 0},
    // for the other outputs.
    const std::vector<TableChoiceItem> items = tableChoiceItems(k);
    EXPECT_EQ(items[0].text, "Table de vérité Afficheur 1");
    EXPECT_EQ(items[1].choice, (TableChoice{true, 2}));
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[4].text, "Table de vérité (Autres sorties)");
    EXPECT_EQ(items[4].choice, (TableChoice{false, 0}));
}
