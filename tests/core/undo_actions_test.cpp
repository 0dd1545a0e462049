/*
 * Tests undo of the last edit on a breadboard circuit: placing a part, drawing a wire or erasing a
 * part, then calling undoLastAction and checking counts, serials, lead indices, grid holes and
 * what the view holds. The UndoBoard fixture gives each test a fresh Circuit wired to an
 * EngineView, plus an Editor that carries both the edit state and the undo record. Each helper
 * first records a tool choice with noteToolChosen, then acts by hand. A parameterised suite runs
 * the same place, undo and place-again cycle for every part kind. Other tests cover undo being
 * refused, erase being enabled or disabled, and outputs being recounted.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/editor.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"
#include "engine_board.h"

using namespace gvl;

namespace {

// A circuit with a recording view, and an editor of its own.
class UndoBoard : public ::testing::Test {
protected:
    // Shared by every helper: editor.state holds the tool, gate type, cursor and erase mode, and
    // editor.undo holds the single undo record that undoLastAction reads.
    Editor editor;
    Circuit c{1};
    // Records leads, images, labels and markers as they are drawn. leadLines, imageRects and
    // hasImage read it back.
    EngineView view;

    void SetUp() override
    {
        c.setView(&view);
        // Two inputs put pins on the board, which is why boardFree skips holes with a nonzero
        // inputPinGrid.
        c.setInputs(2);
    }

    // Chooses the tool of a kind (a gate of `type`) and presses on (col, row).
    EditCommands place(Kind kind, int col, int row, int type = 0)
    {
        // The gate type is set before the tool is noted, so a Gate placement uses `type`. Other
        // kinds pass the default 0.
        editor.state.currentGateType = type;
        // A tool noted after the last action makes undo refuse, as
        // UndoDoesNothingOnceAToolIsChosenOrInAnotherCircuit checks. So each placement records its
        // own tool first.
        noteToolChosen(editor.undo, toolCodeOf(kind));
        return placeByHand(c, editor, kind, col, row);
    }

    EditCommands wire(int c1, int r1, int c2, int r2)
    {
        noteToolChosen(editor.undo, toolCodeOf(Kind::Wire));
        return drawWireByHand(c, editor, c1, r1, c2, r2);
    }

    EditCommands erase(ImageKind image, int index)
    {
        // Erase mode is entered for each call. ErasedChipComesBackWithANewIndexAndItsWires shows
        // that erasing leaves it again.
        enterEraseMode(editor);
        return erasePartOfImage(c, editor, image, index);
    }

    // Every hole other than the input holes is free.
    bool boardFree() const
    {
        // A nonzero holeState marks a used hole. Every column and row is scanned, so one leftover
        // wire end makes this false.
        for (int col = 0; col < kColumns; ++col)
            for (int r = 0; r < kRows; ++r)
                if (c.holeState(col, r) != 0 && c.inputPinGrid(col, r) == 0)
                    return false;
        return true;
    }
};

struct PlaceCase {
    const char *name;
    Kind kind;
    Hole at;
    int gateType;
    // How many leads the placement adds, measured as the rise in c.leadSerial.
    int leads;
};

// Lead index -> its line and colour, comparable.
std::map<int, std::vector<int>> leadLines(const RecordingView &view)
{
    // Endpoints and colour keyed by lead index, so two snapshots of the view compare with ==.
    std::map<int, std::vector<int>> out;
    for (const auto &[index, l] : view.leads)
        out[index] = {l.x1, l.y1, l.x2, l.y2, l.colour};
    return out;
}

std::map<std::pair<ImageKind, int>, std::vector<int>> imageRects(const RecordingView &view)
{
    // Same idea for images, keyed by (kind, index), with the picture and its placement rectangle.
    std::map<std::pair<ImageKind, int>, std::vector<int>> out;
    for (const auto &[key, img] : view.images)
        out[key] = {img.picture, img.placement.left, img.placement.top, img.placement.width, img.placement.height};
    return out;
}

class UndoOfAPlacement : public UndoBoard, public ::testing::WithParamInterface<PlaceCase> {};

}  // namespace

TEST_P(UndoOfAPlacement, GivesBackTheIndexAndTheLeads)
{
    const PlaceCase &p = GetParam();
    // This wire keeps one image in the view and keeps erase enabled after the undo, so the checks
    // below tell the placement's traces apart from earlier ones.
    wire(40, 30, 45, 30);  // something drawn before stays
    const auto leadsBefore = leadLines(view);
    const int serialBefore = c.leadSerial;

    const EditCommands placed = place(p.kind, p.at.col, p.at.row, p.gateType);
    ASSERT_TRUE(placed.acted);
    EXPECT_TRUE(placed.undoEnabled);
    EXPECT_TRUE(placed.eraseEnabled);
    EXPECT_TRUE(c.modified);
    EXPECT_EQ(c.leadSerial - serialBefore, p.leads);
    EXPECT_EQ(editor.state.current(p.kind), 1);
    const auto leadsPlaced = leadLines(view);
    const auto imagesPlaced = imageRects(view);

    // Undo must roll back the kind's serial and leadSerial, not just remove the part. Only then
    // does placing again give index 1 and lead lines and images equal to the first placement.
    const EditCommands undone = undoLastAction(c, editor);
    EXPECT_TRUE(undone.acted);
    EXPECT_FALSE(undone.undoEnabled);
    EXPECT_TRUE(undone.eraseEnabled);  // the wire is still there
    EXPECT_EQ(c.kind(p.kind).count, 0);
    EXPECT_EQ(c.kind(p.kind).serial, 0);
    EXPECT_EQ(c.leadSerial, serialBefore);
    EXPECT_EQ(leadLines(view), leadsBefore);
    EXPECT_EQ(view.images.size(), 1u);  // the wire's
    EXPECT_FALSE(view.labels.count({LabelKind::Nomaffich, 1}));
    EXPECT_FALSE(view.markers.count({ImageKind::LegAffich, 1}));
    EXPECT_FALSE(boardFree());  // the wire's ends
    EXPECT_EQ(c.holeState(p.at.col, p.at.row), 0);
    // The record is cleared, which is why a second undo does nothing (see ASecondUndoDoesNothing).
    EXPECT_EQ(editor.undo.undoAction, kUndoNothing);

    // The same placement again takes the same index and the same lead indices.
    place(p.kind, p.at.col, p.at.row, p.gateType);
    EXPECT_EQ(editor.state.current(p.kind), 1);
    EXPECT_EQ(leadLines(view), leadsPlaced);
    EXPECT_EQ(imageRects(view), imagesPlaced);
}

// Each case's name becomes the test suffix. Gate type 1 adds 3 leads and type 8 adds 2, so the
// lead count follows the gate type, not just the kind.
INSTANTIATE_TEST_SUITE_P(UndoKinds, UndoOfAPlacement,
                         ::testing::Values(PlaceCase{"ChipEt3", Kind::ChipEt3, {5, 4}, 0, 12},
                                           PlaceCase{"ChipOu4", Kind::ChipOu4, {5, 4}, 0, 10},
                                           PlaceCase{"Decoder", Kind::Decoder, {10, 5}, 0, 12},
                                           PlaceCase{"Adder1", Kind::Adder1, {20, 10}, 0, 5},
                                           PlaceCase{"Adder2", Kind::Adder2, {3, 2}, 0, 8},
                                           PlaceCase{"Adder4", Kind::Adder4, {3, 2}, 0, 14},
                                           PlaceCase{"Display", Kind::Display, {20, 10}, 0, 8},
                                           PlaceCase{"GateEt", Kind::Gate, {10, 5}, 1, 3},
                                           PlaceCase{"GateNon", Kind::Gate, {10, 5}, 8, 2},
                                           PlaceCase{"Led", Kind::Led, {10, 5}, 0, 2},
                                           PlaceCase{"Vcc", Kind::Vcc, {10, 5}, 0, 1},
                                           PlaceCase{"Ground", Kind::Ground, {10, 5}, 0, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UndoBoard, UndoOfADrawnWireGivesBackItsIndexAndEndsTheWireTool)
{
    wire(4, 5, 10, 5);
    // After one wire the wire tool stays at its start state, ready for the next wire.
    EXPECT_EQ(editor.state.currentTool, kToolWireStart);
    const EditCommands drawn = wire(10, 8, 10, 3);
    EXPECT_TRUE(drawn.undoEnabled);
    EXPECT_EQ(editor.state.current(Kind::Wire), 2);

    // Undoing a wire also drops the wire tool: endWireTool is set and currentTool returns to
    // kToolNone.
    const EditCommands undone = undoLastAction(c, editor);
    EXPECT_TRUE(undone.acted);
    EXPECT_TRUE(undone.endWireTool);
    EXPECT_EQ(editor.state.currentTool, kToolNone);
    EXPECT_EQ(c.kind(Kind::Wire).count, 1);
    EXPECT_EQ(c.kind(Kind::Wire).serial, 1);
    // Only the first wire's two leads remain, so the serial goes back to 2.
    EXPECT_EQ(c.leadSerial, 2);
    EXPECT_FALSE(view.hasImage(ImageKind::Co, 2));
    EXPECT_TRUE(view.hasImage(ImageKind::Co, 1));
    EXPECT_EQ(c.holeState(10, 8), 0);
    EXPECT_EQ(c.holeState(10, 5), 1);  // the first wire ends there
}

TEST_F(UndoBoard, ErasedChipComesBackWithANewIndexAndItsWires)
{
    place(Kind::ChipEt3, 5, 4);
    wire(12, 5, 16, 5);  // from output 1
    wire(2, 6, 5, 6);    // into input 3
    // Two wires at two leads each.
    const int wireLeads = 4;

    // Erasing removes the chip's leads but not the wires. The record keeps the erased kind's code,
    // and the cursor moves to the chip's hole (5, 4).
    const EditCommands erased = erase(ImageKind::ChipsEt3, 1);
    ASSERT_TRUE(erased.acted);
    EXPECT_TRUE(erased.undoEnabled);
    EXPECT_TRUE(erased.eraseEnabled);  // the wires remain
    EXPECT_FALSE(editor.state.eraseMode);
    EXPECT_EQ(editor.undo.undoAction, kUndoErased);
    EXPECT_EQ(editor.undo.undoErasedKind, 11);
    EXPECT_EQ((Hole{editor.state.cursorCol, editor.state.cursorRow}), (Hole{5, 4}));
    EXPECT_FALSE(view.hasImage(ImageKind::ChipsEt3, 1));
    EXPECT_EQ(static_cast<int>(view.leads.size()), wireLeads);
    EXPECT_EQ(c.holeState(12, 5), 1);
    EXPECT_EQ(c.holeState(5, 6), 1);
    EXPECT_EQ(c.holeState(5, 5), 0);
    EXPECT_EQ(c.holeState(8, 8), 0);

    // The chip returns under serial 2, not its old index 1. Its 12 leads are added again, and the
    // wire ends at (5, 6) and (12, 5) are reattached to the new index.
    const EditCommands undone = undoLastAction(c, editor);
    EXPECT_TRUE(undone.acted);
    EXPECT_FALSE(undone.undoEnabled);
    EXPECT_TRUE(undone.eraseEnabled);
    EXPECT_EQ(c.kind(Kind::ChipEt3).count, 1);
    EXPECT_EQ(c.kind(Kind::ChipEt3).serial, 2);
    EXPECT_TRUE(view.hasImage(ImageKind::ChipsEt3, 2));
    EXPECT_EQ(c.chipEt3Grid(5, 6), 2);  // the wired input belongs to the new chip
    EXPECT_EQ(c.packagePinGrid(12, 5), 2);
    EXPECT_EQ(c.holeState(8, 8), 3);
    EXPECT_EQ(static_cast<int>(view.leads.size()), wireLeads + 12);
    EXPECT_EQ(c.kind(Kind::Wire).count, 2);
    EXPECT_EQ(c.wireStartRight(12, 5), 1);
    EXPECT_EQ(c.wireEndRight(5, 6), 2);
    EXPECT_NE(c.leadRight(12, 5), 0);  // the wire's green lead
    EXPECT_NE(c.leadLeft(12, 5), 0);   // the chip's own lead
}

TEST_F(UndoBoard, ErasedWireComesBackInTheSameDirection)
{
    // greenLead points at the lead layer for the wire's direction, read at its first hole once the
    // wire is back.
    struct Case { Hole first, last; Direction direction; const Layer33 Circuit::*greenLead; };
    const Case cases[] = {
        {{10, 5}, {4, 5}, Direction::Left, &Circuit::leadLeft},
        {{4, 5}, {10, 5}, Direction::Right, &Circuit::leadRight},
        {{7, 12}, {7, 3}, Direction::Up, &Circuit::leadUp},
        {{7, 3}, {7, 12}, Direction::Down, &Circuit::leadDown},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(leadDirectionCode(k.direction));
        // The circuit and view are rebuilt and SetUp is rerun for each case. The editor is not
        // reset, so its undo record carries over from case to case.
        c = Circuit{1};
        view = EngineView{};
        SetUp();
        wire(k.first.col, k.first.row, k.last.col, k.last.row);
        erase(ImageKind::Co, 1);
        EXPECT_TRUE(boardFree());
        EXPECT_EQ(c.kind(Kind::Wire).count, 0);

        undoLastAction(c, editor);
        // The wire serial was 1 before the erase, so the restored wire takes index 2.
        ASSERT_NE(c.findWire(2), nullptr);
        EXPECT_EQ(c.wire(2).first, k.first);
        EXPECT_EQ(c.wire(2).last, k.last);
        EXPECT_EQ(c.wire(2).direction, k.direction);
        const int green = (c.*(k.greenLead))(k.first.col, k.first.row);
        ASSERT_NE(green, 0);
        EXPECT_EQ(view.leads.at(green).colour, 10);
        EXPECT_TRUE(view.hasImage(ImageKind::Co, 2));
    }
}

TEST_F(UndoBoard, ErasedDisplayComesBackWithTheLastNumber)
{
    place(Kind::Display, 30, 10);
    place(Kind::Display, 5, 10);
    place(Kind::Display, 18, 10);

    erase(ImageKind::Segment, segmentImageIndex(3, 4));  // a segment of the display in column 18
    // After the display in column 18 (index 3) is erased, the other two are numbered by column.
    // Column 5 becomes 1 and column 30 becomes 2.
    EXPECT_EQ(c.displayNumber[2], 1);  // column 5
    EXPECT_EQ(c.displayNumber[1], 2);  // column 30
    EXPECT_EQ(c.kind(Kind::Display).count, 2);
    EXPECT_EQ(editor.undo.undoErasedKind, 5);

    // The display comes back as index 4 (the serial was 3) with number 3, placed after the others
    // rather than in column order. So the labels for indices 4, 2 and 1 read A3, A1 and A2.
    undoLastAction(c, editor);
    EXPECT_EQ(c.kind(Kind::Display).count, 3);
    EXPECT_EQ(c.displayGrid(18, 10), 4);
    EXPECT_EQ(c.displayNumber[4], 3);
    EXPECT_EQ(c.displayPin[3], (Hole{20, 9}));
    EXPECT_EQ(view.labels.at({LabelKind::Nomaffich, 4}).text, "A3");
    EXPECT_EQ(view.labels.at({LabelKind::Nomaffich, 2}).text, "A1");
    EXPECT_EQ(view.labels.at({LabelKind::Nomaffich, 1}).text, "A2");
}

TEST_F(UndoBoard, ErasedInverterComesBackAsAnInverter)
{
    place(Kind::Gate, 10, 5, 8);
    place(Kind::Gate, 20, 5, 1);  // the gate tool now holds type 1
    erase(ImageKind::Porte, 1);
    // Erasing the type-8 gate sets the gate tool back to type 8, even though type 1 was chosen
    // last.
    EXPECT_EQ(editor.state.currentGateType, 8);
    EXPECT_EQ(c.gateGrid(10, 5), 0);

    const int leads = c.leadSerial;
    // The inverter comes back as index 3, with type 8 in both grids, its output at (13, 5) and its
    // 2 leads.
    undoLastAction(c, editor);
    EXPECT_EQ(c.gateIndexGrid(10, 5), 3);
    EXPECT_EQ(c.gateTypeOf[3], 8);
    EXPECT_EQ(c.gateGrid(10, 5), 8);
    EXPECT_EQ(c.gateOutputGrid(13, 5), 8);
    EXPECT_EQ(c.leadSerial - leads, 2);
    EXPECT_EQ(view.images.at({ImageKind::Porte, 3}).picture, 8);
}

TEST_F(UndoBoard, ASecondUndoDoesNothing)
{
    place(Kind::Adder2, 3, 2);
    place(Kind::Decoder, 20, 5);
    // This undoes only the decoder. The next call must leave leads and images as they are and
    // report nothing done.
    undoLastAction(c, editor);
    const int leads = c.leadSerial;
    const auto images = imageRects(view);

    const EditCommands again = undoLastAction(c, editor);
    EXPECT_FALSE(again.acted);
    EXPECT_FALSE(again.undoEnabled);
    EXPECT_TRUE(again.eraseEnabled);
    EXPECT_EQ(c.leadSerial, leads);
    EXPECT_EQ(imageRects(view), images);
    EXPECT_EQ(c.kind(Kind::Adder2).count, 1);
}

TEST_F(UndoBoard, UndoDoesNothingOnceAToolIsChosenOrInAnotherCircuit)
{
    // Three refusals in turn: a tool chosen after the placement, an undo run against a different
    // Circuit (which also clears this circuit's undo), and erase mode entered.
    place(Kind::ChipOu3, 5, 4);
    noteToolChosen(editor.undo, toolCodeOf(Kind::ChipEt4));  // chosen, nothing placed yet
    EXPECT_FALSE(undoLastAction(c, editor).acted);
    EXPECT_EQ(c.kind(Kind::ChipOu3).count, 1);

    place(Kind::ChipOu3, 20, 4);
    Circuit other(2);
    EXPECT_FALSE(undoLastAction(other, editor).acted);
    EXPECT_EQ(c.kind(Kind::ChipOu3).count, 2);
    EXPECT_FALSE(undoLastAction(c, editor).acted);  // other circuit's undo disabled it

    place(Kind::ChipOu3, 20, 20);
    enterEraseMode(editor);
    EXPECT_FALSE(undoLastAction(c, editor).acted);
    EXPECT_EQ(c.kind(Kind::ChipOu3).count, 3);
}

TEST_F(UndoBoard, EmptyBoardDisablesErase)
{
    place(Kind::Vcc, 10, 5);
    // With the only part gone the board is empty, so erase is disabled. The undo that brings the
    // Vcc back as index 2 enables erase again.
    EXPECT_FALSE(erase(ImageKind::Vcc, 1).eraseEnabled);
    EXPECT_TRUE(boardFree());
    EXPECT_TRUE(undoLastAction(c, editor).eraseEnabled);
    EXPECT_EQ(c.vccGrid(10, 5), 2);

    place(Kind::Decoder, 20, 5);
    EXPECT_TRUE(erase(ImageKind::Vcc, 2).eraseEnabled);  // the decoder remains
    // Erasing the decoder's marker image removes the whole decoder, leaving the board empty once
    // more.
    EXPECT_FALSE(erase(ImageKind::Rond, 1).eraseEnabled);  // its marker erases it
    EXPECT_FALSE(view.hasImage(ImageKind::Decodeur, 1));
    EXPECT_FALSE(view.hasImage(ImageKind::Rond, 1));
    EXPECT_TRUE(boardFree());

    place(Kind::Led, 10, 5);
    // Undoing the LED leaves nothing on the board, so erase is disabled.
    EXPECT_FALSE(undoLastAction(c, editor).eraseEnabled);
}

TEST_F(UndoBoard, ErasingWhatIsNotOnTheBoardChangesNothing)
{
    place(Kind::ChipEt4, 5, 4);
    // Each case names a part that is absent: a wrong index, a wrong kind, index 0 or an
    // out-of-range index. None of them act, and the undo record must stay as it was.
    const UndoRecord before = editor.undo;
    struct Case { ImageKind image; int index; };
    const Case cases[] = {
        {ImageKind::ChipsEt4, 2}, {ImageKind::ChipsEt3, 1}, {ImageKind::Co, 1}, {ImageKind::Porte, 0},
        {ImageKind::Afficheur, 1}, {ImageKind::Legend, 1}, {ImageKind::Diode, 600},
    };
    for (const Case &k : cases) {
        const EditCommands out = erasePartOfImage(c, editor, k.image, k.index);
        EXPECT_FALSE(out.acted);
        EXPECT_TRUE(out.eraseEnabled);
    }
    EXPECT_EQ(editor.undo.undoAction, before.undoAction);
    EXPECT_EQ(c.kind(Kind::ChipEt4).count, 1);
}

TEST_F(UndoBoard, PuttingBackPastTheKindsLimitIsRefused)
{
    // The serial starts one below the limit, so the placement takes kMaxPartIndex. Putting it back
    // would need the next index, so undo refuses, reports Adder4 and disables itself.
    c.kind(Kind::Adder4).serial = kMaxPartIndex - 1;
    place(Kind::Adder4, 3, 2);
    EXPECT_EQ(c.adder4Grid(3, 2), kMaxPartIndex);
    erase(ImageKind::Adition4, kMaxPartIndex);

    const EditCommands out = undoLastAction(c, editor);
    EXPECT_FALSE(out.acted);
    ASSERT_TRUE(out.limitReached.has_value());
    EXPECT_EQ(*out.limitReached, Kind::Adder4);
    EXPECT_FALSE(out.undoEnabled);
    EXPECT_TRUE(boardFree());
}

TEST_F(UndoBoard, ErasingAndUndoingMarkTheCircuitModified)
{
    place(Kind::ChipEt3, 5, 4);
    // modified is cleared before each step, so each step is shown to set it on its own.
    c.modified = false;
    erase(ImageKind::ChipsEt3, 1);
    EXPECT_TRUE(c.modified);
    c.modified = false;  // saved in between
    undoLastAction(c, editor);
    EXPECT_TRUE(c.modified);
}

TEST_F(UndoBoard, OutputsAreFoundAgainAfterWiresAndLeds)
{
    // LED (10, 5)-(12, 5), its cathode wired to a ground at (16, 5).
    place(Kind::Ground, 16, 5);
    place(Kind::Led, 10, 5);
    wire(12, 5, 16, 5);
    EXPECT_EQ(c.outputCount, 1);

    // The LED only counts as an output while its wire to ground exists. Erasing the wire or the
    // LED drops the count, and each undo restores it.
    erase(ImageKind::Co, 1);
    EXPECT_EQ(c.outputCount, 0);
    undoLastAction(c, editor);
    EXPECT_EQ(c.outputCount, 1);

    erase(ImageKind::Diode, 1);
    EXPECT_EQ(c.outputCount, 0);
    undoLastAction(c, editor);
    EXPECT_EQ(c.outputCount, 1);

    place(Kind::Ground, 16, 20);
    place(Kind::Led, 10, 20);
    wire(12, 20, 16, 20);
    EXPECT_EQ(c.outputCount, 2);
    // Only the last action, the second wire, is undone, so the second LED stops counting and the
    // first still counts.
    undoLastAction(c, editor);
    EXPECT_EQ(c.outputCount, 1);
}
