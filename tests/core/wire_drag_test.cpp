/*
 * Drives the wire tool the way the desktop does. A hover at pixel coordinates sets the edit
 * state's cursor validity, and beginWireDrag turns kToolWireStart into kToolWireEnd when that
 * cursor is valid. endWireDrag then draws the wire between the two hovered holes and returns a
 * WireReleaseOutcome telling the caller whether to beep, which prompt to show and whether undo and
 * erase become available. The calls come in order (hover the first hole, begin, hover the second,
 * release), and all of them share the Editor's EditState.
 */
#include <gtest/gtest.h>

#include "board/circuit.h"
#include "editing/edit_state.h"
#include "editing/editor.h"
#include "editing/hover.h"
#include "editing/simple_parts.h"
#include "editing/wire_drag.h"
#include "editing/wires.h"

using namespace gvl;

namespace {

// The prompt the tests expect after a release, both when a wire is drawn and when the release
// beeps.
const char *const kStartPrompt =
    "Cliquez sur un emplacement valide pour indiquer le début de la connexion à ajouter (Aide : F1)";

class WireDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.setInputs(2);
        // An LED at (10, 5) with its cathode at (12, 5), and a ground at (15, 5).
        placeLed(k, 10, 5);
        placeGround(k, 15, 5);
        // Drags only begin from kToolWireStart, so each test starts on it.
        s.currentTool = kToolWireStart;
    }
    // Maps a hole to pixels at 200 per step from 1000, so hole (12, 5) is hovered at (3400, 2000).
    Validity moveTo(int c, int r) { return evaluateHover(k, s, 1000 + 200 * c, 1000 + 200 * r); }
    Circuit k{1};
    Editor editor;
    // The same object as editor.state, so hovers made through s are the ones endWireDrag reads
    // from the editor.
    EditState &s = editor.state;
};

}  // namespace

TEST_F(WireDrag, DragFromTheCathodeToTheGroundMakesAnOutput)
{
    ASSERT_TRUE(moveTo(12, 5).valid);
    ASSERT_TRUE(beginWireDrag(s));
    EXPECT_EQ(s.currentTool, kToolWireEnd);
    // Beginning clears the cursor's validity, so the release only draws after a fresh valid hover
    // on the second hole.
    EXPECT_FALSE(s.cursorValid);

    ASSERT_TRUE(moveTo(15, 5).valid);
    const WireReleaseOutcome out = endWireDrag(k, editor);
    EXPECT_TRUE(out.acted);
    EXPECT_FALSE(out.beep);
    EXPECT_EQ(out.wire, 1);
    EXPECT_TRUE(out.enableUndoAndErase);
    EXPECT_TRUE(out.defaultPointer);
    EXPECT_EQ(out.prompt, kStartPrompt);
    EXPECT_EQ(s.currentTool, kToolWireStart);

    EXPECT_EQ(k.wireStartRight(12, 5), 1);
    EXPECT_EQ(k.wireEndRight(15, 5), 1);
    EXPECT_EQ((Hole{s.lastWireStartCol, s.lastWireStartRow}), (Hole{12, 5}));
    EXPECT_EQ((Hole{s.lastWireEndCol, s.lastWireEndRow}), (Hole{15, 5}));
    EXPECT_TRUE(k.modified);
    EXPECT_EQ(k.outputCount, 1);  // found again at the end of the drag
}

TEST_F(WireDrag, ReleaseOverAnInvalidHoleDrawsNothing)
{
    ASSERT_TRUE(moveTo(12, 5).valid);
    ASSERT_TRUE(beginWireDrag(s));
    moveTo(15, 5);
    EXPECT_FALSE(moveTo(15, 7).valid);  // diagonal: the last valid hole must not be used

    // The release goes by the latest hover only: the earlier valid hover on (15, 5) is ignored and
    // the release beeps.
    const WireReleaseOutcome out = endWireDrag(k, editor);
    EXPECT_TRUE(out.acted);
    EXPECT_TRUE(out.beep);
    EXPECT_EQ(out.wire, 0);
    EXPECT_FALSE(out.enableUndoAndErase);
    EXPECT_EQ(out.prompt, kStartPrompt);
    EXPECT_EQ(s.currentTool, kToolWireStart);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
    EXPECT_EQ(k.kind(Kind::Wire).serial, 0);
    EXPECT_FALSE(k.modified);

    // Released on the first hole: invalid too.
    moveTo(12, 5);
    // The start hole is still accepted for a new drag, but hovering it again as the second hole is
    // refused.
    ASSERT_TRUE(beginWireDrag(s));
    EXPECT_FALSE(moveTo(12, 5).valid);
    EXPECT_TRUE(endWireDrag(k, editor).beep);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
}

TEST_F(WireDrag, PressesThatDoNotStartADrag)
{
    // The LED's anode is an input that nothing drives.
    EXPECT_FALSE(moveTo(10, 5).valid);
    EXPECT_FALSE(beginWireDrag(s));
    EXPECT_EQ(s.currentTool, kToolWireStart);

    // A release without a drag does nothing.
    const WireReleaseOutcome out = endWireDrag(k, editor);
    EXPECT_FALSE(out.acted);
    EXPECT_EQ(s.currentTool, kToolWireStart);

    // With another tool chosen, even a valid cursor starts no drag, and a release leaves the tool
    // alone.
    s.currentTool = kToolGate;
    s.cursorValid = true;
    EXPECT_FALSE(beginWireDrag(s));
    EXPECT_FALSE(endWireDrag(k, editor).acted);
    EXPECT_EQ(s.currentTool, kToolGate);
}

TEST_F(WireDrag, NoRoomForAnotherWire)
{
    moveTo(12, 5);
    ASSERT_TRUE(beginWireDrag(s));
    ASSERT_TRUE(moveTo(15, 5).valid);
    // With the wire serial at 32767, the release reports the limit and places nothing, yet still
    // goes back to the start tool.
    k.kind(Kind::Wire).serial = 32767;
    const WireReleaseOutcome out = endWireDrag(k, editor);
    EXPECT_TRUE(out.limitReached);
    EXPECT_EQ(out.wire, 0);
    EXPECT_FALSE(out.enableUndoAndErase);
    EXPECT_EQ(s.currentTool, kToolWireStart);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
}

TEST_F(WireDrag, TheWireOfADragIsTheOneUndoRemoves)
{
    EditState &g = editor.state;  // the desktop drags with the editor's own values
    // Records the wire tool as the action undo will reverse.
    noteToolChosen(editor.undo, kToolWireStart);
    g.currentTool = kToolWireStart;
    const int leadsBefore = k.leadSerial;
    ASSERT_TRUE(evaluateHover(k, g, 1000 + 200 * 12, 1000 + 200 * 5).valid);
    ASSERT_TRUE(beginWireDrag(g));
    ASSERT_TRUE(evaluateHover(k, g, 1000 + 200 * 15, 1000 + 200 * 5).valid);
    const WireReleaseOutcome out = endWireDrag(k, editor);
    ASSERT_EQ(out.wire, 1);
    ASSERT_TRUE(out.enableUndoAndErase);
    EXPECT_TRUE(editor.undo.enabled);
    EXPECT_EQ(editor.undo.undoAction, kToolWireStart);
    EXPECT_EQ(k.outputCount, 1);

    const EditCommands undone = undoLastAction(k, editor);
    EXPECT_TRUE(undone.acted);
    EXPECT_TRUE(undone.endWireTool);
    EXPECT_EQ(k.kind(Kind::Wire).count, 0);
    EXPECT_EQ(k.kind(Kind::Wire).serial, 0);
    // Undo also gives back both leads and the serial, so the board is as it was before the drag.
    EXPECT_EQ(k.leadSerial, leadsBefore);
    EXPECT_EQ(k.wireStartRight(12, 5), 0);
    EXPECT_EQ(k.outputCount, 0);
}
