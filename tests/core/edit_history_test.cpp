/*
 * Tests the editor's undo history by driving a board as the mouse would: hover checks, then the
 * by-hand placing, wiring, erasing, renaming and title routines. The HistoryBoard fixture attaches
 * an EngineView to the circuit, so a BoardShot can read the grid layers, the counts and the leads,
 * images, labels and markers the view holds. The random test records a shot after each action that
 * changed the board. It then undoes to the start and redoes to the end, comparing shots at every
 * step. The smaller tests pin down the menu texts, refused actions, separate histories per circuit
 * and the tool-in-hand rule.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "board/grid_layers.h"
#include "editing/display_parts.h"
#include "editing/editor.h"
#include "editing/history.h"
#include "editing/package_parts.h"
#include "editing/hover.h"
#include "editing/placement_rules.h"
#include "editing/wire_drag.h"
#include "editing/simple_parts.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"
#include "editing/wires.h"
#include "engine_board.h"

using namespace gvl;

namespace {

// Everything of a board that an undo must give back: every grid layer, the
// counts and serials, the leads and the pictures the view shows, the labels,
// names and title.
struct BoardShot {
    // Keyed by layer name; the cells run column by column, each column holding all of that layer's
    // rows.
    std::map<std::string, std::vector<int>> layers;
    std::vector<int> counts;
    std::vector<int> serials;
    int leadSerial = 0;
    std::map<int, std::vector<int>> leads;
    std::map<std::pair<ImageKind, int>, std::vector<int>> images;
    std::map<std::pair<LabelKind, int>, std::string> labels;
    std::map<std::pair<ImageKind, int>, std::vector<int>> markers;
    std::vector<std::string> names;
    std::string title;
    std::vector<int> displayNumbers;
};

BoardShot shoot(const Circuit &c, const EngineView &view)
{
    BoardShot s;
    for (const GridLayer &row : kGridLayers)
        std::visit(
            [&](auto member) {
                // member is a pointer-to-member held in a variant, and visit instantiates the
                // lambda for each layer type, so layers of different cell types are read the same
                // way.
                const auto &layer = c.*member;
                std::vector<int> &cells = s.layers[std::string(row.name)];
                // Column-outer, row-inner order is what lets firstDifference recover a hole from a
                // flat index by dividing by the layer's row count.
                for (int col = 0; col < kColumns; ++col)
                    for (int r = 0; r < layer.rows; ++r)
                        cells.push_back(layer(col, r));
            },
            row.member);
    for (int k = 0; k < kKindCount; ++k) {
        s.counts.push_back(c.kind(static_cast<Kind>(k)).count);
        s.serials.push_back(c.kind(static_cast<Kind>(k)).serial);
    }
    s.leadSerial = c.leadSerial;
    for (const auto &[index, l] : view.leads)
        s.leads[index] = {l.x1, l.y1, l.x2, l.y2, l.colour};
    for (const auto &[key, img] : view.images)
        s.images[key] = {img.picture, img.placement.left, img.placement.top, img.placement.width,
                         img.placement.height};
    for (const auto &[key, label] : view.labels)
        s.labels[key] = label.text;
    for (const auto &[key, m] : view.markers)
        s.markers[key] = {m.left, m.top, m.colour};
    for (const std::string &n : c.inputNames)
        s.names.push_back(n);
    for (const std::string &n : c.outputNames)
        s.names.push_back(n);
    s.title = c.titleText;
    // The numbers of the displays on the board (a number left behind by a
    // display gone is nobody's).
    for (int i = 1; i <= c.kind(Kind::Display).serial; ++i)
        if (anchorOnBoard(c, Kind::Display, i))
            s.displayNumbers.push_back(c.displayNumber[i]);
    return s;
}

// The first layer (or other part) where two shots differ, "" when none.
std::string firstDifference(const BoardShot &a, const BoardShot &b)
{
    for (const auto &[name, cells] : a.layers) {
        const std::vector<int> &other = b.layers.at(name);
        // Both shots must come from boards with the same layer names and sizes; at() throws
        // std::out_of_range for a missing name.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (other[i] != cells[i])
                return "layer " + name + " at hole " + std::to_string(i / (cells.size() / kColumns)) + ", " +
                       std::to_string(i % (cells.size() / kColumns)) + ": " + std::to_string(cells[i]) + " then " +
                       std::to_string(other[i]);
    }
    // Layers are compared first, so a report names the exact hole when a grid differs.
    if (a.counts != b.counts)
        return "counts";
    if (a.serials != b.serials)
        return "serials";
    if (a.leadSerial != b.leadSerial)
        return "lead serial";
    if (a.leads != b.leads)
        return "leads";
    if (a.images != b.images)
        return "images";
    if (a.labels != b.labels)
        return "labels";
    if (a.markers != b.markers)
        return "markers";
    if (a.names != b.names)
        return "names";
    if (a.title != b.title)
        return "title";
    if (a.displayNumbers != b.displayNumbers)
        return "display numbers";
    return "";
}

// Each test gets a fresh editor, circuit 1 with three inputs, and a view that records what is
// drawn.
class HistoryBoard : public ::testing::Test {
protected:
    Editor editor;
    Circuit c{1};
    EngineView view;

    void SetUp() override
    {
        // The view is attached before anything is placed, so every lead and picture reaches it and
        // appears in shots.
        c.setView(&view);
        c.setInputs(3);
    }

    // The pointer over a hole with a tool in hand: whether the tool may be used there.
    bool validAt(Hole h)
    {
        // The hole's centre is hovered with the current tool, which judges the press and also
        // moves the editor's cursor state.
        const Point p = holeCentre(h.col, h.row);
        return evaluateHover(c, editor.state, p.x, p.y).valid;
    }

    // A press with the tool of a kind (a gate of `type`), where the board
    // allows it as it does for the mouse.
    bool place(Kind kind, int col, int row, int type = 0)
    {
        // Gate type and tool are set before the hover because validity depends on both; a
        // one-input gate, for instance, may not sit on row 0.
        editor.state.currentGateType = type;
        editor.state.currentTool = toolCodeOf(kind);
        noteToolChosen(editor.undo, toolCodeOf(kind));
        // A refused hover returns before placeByHand, so nothing is placed or recorded.
        if (!validAt({col, row}))
            return false;
        return placeByHand(c, editor, kind, col, row).acted;
    }

    // A wire dragged from one hole to another.
    bool wire(Hole from, Hole to)
    {
        editor.state.currentTool = kToolWireStart;
        // Both ends are judged by hover, the end only after beginWireDrag has succeeded, mirroring
        // a press followed by a drag.
        if (!validAt(from) || !beginWireDrag(editor.state) || !validAt(to))
            return false;
        return drawWireByHand(c, editor, from.col, from.row, to.col, to.row).acted;
    }

    bool erase(Kind kind, int index)
    {
        // Erasing goes through erase mode first, as the user's eraser would.
        enterEraseMode(editor);
        return erasePart(c, editor, kind, index).acted;
    }
};

// One random action on the board, as a user could do it: a part placed
// where the rules allow, a wire, a part erased, a name or the title changed.
// True when the board changed.
bool randomAction(Circuit &c, Editor &editor, std::mt19937 &rng,
                  const std::function<bool(Kind, int, int, int)> &place,
                  const std::function<bool(Hole, Hole)> &wire, const std::function<bool(Kind, int)> &erase)
{
    // pick(n) gives 0..n-1, so pick(10) splits the actions 3 place, 3 wire, 2 erase, 1 rename and
    // 1 title change out of ten.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    switch (pick(10)) {
    case 0:
    case 1:
    case 2: {
        const Kind kind = static_cast<Kind>(pick(kKindCount));
        // Wires come only from the drag branch; returning false here is treated as a refused
        // action whose board must be unchanged.
        if (kind == Kind::Wire)
            return false;
        // Any hole may be tried, with the hover check refusing bad anchors; gates take a type from
        // 1 to 8.
        return place(kind, pick(kColumns), pick(kRows), kind == Kind::Gate ? 1 + pick(8) : 0);
    }
    case 3:
    case 4:
    case 5: {
        const Hole from{pick(kColumns), pick(kRows)};
        // A straight drag of 1 to 8 holes; the end may land off the board, and the hover check
        // then decides.
        const int len = 1 + pick(8);
        Hole to = from;
        switch (pick(4)) {
        case 0: to.col += len; break;
        case 1: to.col -= len; break;
        case 2: to.row += len; break;
        default: to.row -= len; break;
        }
        return wire(from, to);
    }
    case 6:
    case 7: {
        std::vector<std::pair<Kind, int>> parts;
        // Erased parts keep their index below the serial, so every index up to it is probed and
        // only parts still anchored are kept.
        for (int k = 0; k < kKindCount; ++k)
            for (int i = 1; i <= c.kind(static_cast<Kind>(k)).serial; ++i)
                if (anchorOnBoard(c, static_cast<Kind>(k), i))
                    parts.emplace_back(static_cast<Kind>(k), i);
        if (parts.empty())
            return false;
        const auto [kind, index] = parts[static_cast<std::size_t>(pick(static_cast<int>(parts.size())))];
        return erase(kind, index);
    }
    case 8: {
        // Input names are indexed from 1 up to inputCount.
        const int input = 1 + pick(c.inputCount);
        const std::string before = c.inputNames[input];
        // Only four letters, so a rename often repeats the current name and must then count as no
        // change.
        renameInputByHand(c, editor, input, std::string(1, static_cast<char>('A' + pick(4))));
        return c.inputNames[input] != before;
    }
    default: {
        const std::string before = c.titleText;
        // Four possible titles; setting the one already shown leaves the text unchanged, and the
        // action counts as refused.
        setTitleByHand(c, editor, "Titre " + std::to_string(pick(4)), TitleFont{"Arial", 100000});
        return c.titleText != before;
    }
    }
}

// Each instance runs the same scenario with its own random seed.
class RandomHistory : public HistoryBoard, public ::testing::WithParamInterface<unsigned> {};

}  // namespace

TEST_P(RandomHistory, UndoneToTheStartGivesTheBoardOpenedAndRedoneGivesTheLast)
{
    // The board as it was opened: parts placed by the placing routines, no history.
    placeGate(c, 10, 5, 1);
    placeLed(c, 30, 8);
    createWire(c, 13, 5, 30, 5);
    placeDisplay(c, 40, 20);
    placePackage(c, Kind::ChipEt3, 5, 15);
    const BoardShot opened = shoot(c, view);

    std::mt19937 rng(GetParam());
    auto place = [this](Kind k, int col, int row, int type) { return this->place(k, col, row, type); };
    auto wire = [this](Hole a, Hole b) { return this->wire(a, b); };
    auto erase = [this](Kind k, int i) { return this->erase(k, i); };
    // shots[0] is the opened board, and each changing action appends one, so shots[i] is the board
    // after step i.
    std::vector<BoardShot> shots{opened};
    // Only changing actions count toward the 59 steps; a refused one must leave the board
    // identical to the last shot.
    while (shots.size() < 60) {
        if (randomAction(c, editor, rng, place, wire, erase))
            shots.push_back(shoot(c, view));
        else
            ASSERT_EQ(firstDifference(shots.back(), shoot(c, view)), "") << "a refused action changed the board";
    }
    // Exactly one history step per changing action, none for refused ones.
    ASSERT_EQ(historyOf(editor, c.index()).steps.size(), shots.size() - 1);

    // Back to the start, one step at a time, each giving the board before it.
    for (std::size_t i = shots.size() - 1; i > 0; --i) {
        ASSERT_TRUE(canUndo(editor, c));
        // The menu text is read before undoing, so a failure message names the step that went
        // wrong.
        const std::string what = undoCommandText(editor, c);
        ASSERT_TRUE(undoStep(c, editor).commands.acted) << what;
        ASSERT_EQ(firstDifference(shots[i - 1], shoot(c, view)), "") << "after undoing step " << i << ": " << what;
    }
    // With every step undone, a further undo must report that nothing acted.
    EXPECT_FALSE(canUndo(editor, c));
    EXPECT_FALSE(undoStep(c, editor).commands.acted);
    EXPECT_EQ(firstDifference(opened, shoot(c, view)), "");

    // And forward to the end.
    for (std::size_t i = 1; i < shots.size(); ++i) {
        const std::string what = redoCommandText(editor, c);
        ASSERT_TRUE(redoStep(c, editor).commands.acted) << what;
        ASSERT_EQ(firstDifference(shots[i], shoot(c, view)), "") << "after redoing step " << i << ": " << what;
    }
    EXPECT_FALSE(canRedo(editor, c));

    // Half-way back and forward again ends on the same board.
    for (int i = 0; i < 20; ++i)
        undoStep(c, editor);
    for (int i = 0; i < 20; ++i)
        redoStep(c, editor);
    EXPECT_EQ(firstDifference(shots.back(), shoot(c, view)), "");
}

// Seeds 1 to 60; the range's upper bound is excluded.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomHistory, ::testing::Range(1u, 61u));

TEST_F(HistoryBoard, ANewActionClearsWhatCouldBeRedone)
{
    // The gate's output is at hole 13, 6, where the wire below starts.
    ASSERT_TRUE(place(Kind::Gate, 10, 5, 1));
    ASSERT_TRUE(place(Kind::Led, 30, 8));
    // Undoes the LED placing, leaving it available to redo.
    undoStep(c, editor);
    EXPECT_TRUE(canRedo(editor, c));
    EXPECT_EQ(redoCommandText(editor, c), "Rétablir : placer une DEL");
    ASSERT_TRUE(wire({13, 6}, {20, 6}));
    EXPECT_FALSE(canRedo(editor, c));
    EXPECT_EQ(redoCommandText(editor, c), "Rétablir");
    EXPECT_EQ(undoCommandText(editor, c), "Annuler : tracer une connexion");
    // Only the gate and the wire remain; the undone LED step was dropped when the wire was
    // recorded.
    EXPECT_EQ(historyOf(editor, c.index()).steps.size(), 2u);
    EXPECT_FALSE(redoStep(c, editor).commands.acted);
}

TEST_F(HistoryBoard, ARefusedActionIsNotRecorded)
{
    ASSERT_TRUE(place(Kind::Gate, 10, 5, 1));
    // Another gate on the same holes: the rules refuse it, nothing is placed.
    EXPECT_FALSE(place(Kind::Gate, 10, 5, 2));
    // Erasing a part that is not there changes nothing.
    EXPECT_FALSE(erase(Kind::Led, 7));
    // A name given again unchanged.
    renameInputByHand(c, editor, 1, c.inputNames[1]);
    // Neither the refused gate, the missing LED nor the unchanged name added a step.
    EXPECT_EQ(historyOf(editor, c.index()).steps.size(), 1u);
    EXPECT_EQ(undoCommandText(editor, c), "Annuler : placer une porte ET");
}

// name becomes the test's suffix, at is the anchor hole and placed is the phrase the menus use for
// the part.
struct TextCase {
    const char *name;
    Kind kind;
    Hole at;
    int type;
    const char *placed;
};

class StepTexts : public HistoryBoard, public ::testing::WithParamInterface<TextCase> {};

TEST_P(StepTexts, TheMenusSayWhatWillBeUndoneAndRedone)
{
    const TextCase &t = GetParam();
    ASSERT_TRUE(place(t.kind, t.at.col, t.at.row, t.type));
    EXPECT_EQ(undoCommandText(editor, c), std::string("Annuler : placer ") + t.placed);
    // The first part of a kind placed on a fresh board gets index 1.
    ASSERT_TRUE(erase(t.kind, 1));
    EXPECT_EQ(undoCommandText(editor, c), std::string("Annuler : effacer ") + t.placed);
    // Undoing the erasure brings the part back, so redo offers the erasure again and undo offers
    // the placing.
    undoStep(c, editor);
    EXPECT_EQ(redoCommandText(editor, c), std::string("Rétablir : effacer ") + t.placed);
    EXPECT_EQ(undoCommandText(editor, c), std::string("Annuler : placer ") + t.placed);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StepTexts,
    ::testing::Values(TextCase{"GateEt", Kind::Gate, {10, 5}, 1, "une porte ET"},
                      TextCase{"GateNon", Kind::Gate, {10, 5}, 8, "une porte NON"},
                      TextCase{"Led", Kind::Led, {10, 5}, 0, "une DEL"},
                      TextCase{"Display", Kind::Display, {20, 10}, 0, "un afficheur"},
                      TextCase{"Decoder", Kind::Decoder, {10, 5}, 0, "un décodeur"},
                      TextCase{"Adder1", Kind::Adder1, {20, 10}, 0, "un additionneur 1 bit"},
                      TextCase{"ChipEt3", Kind::ChipEt3, {5, 4}, 0, "une puce de trois portes ET à 3 entrées"},
                      TextCase{"Ground", Kind::Ground, {10, 10}, 0, "une masse"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(HistoryBoard, NamesAndTitleAreUndoneAndRedone)
{
    // The input's name before any rename; the undo text quotes it.
    const std::string e0 = c.inputNames[1];
    ASSERT_TRUE(renameInputByHand(c, editor, 1, "A"));
    setTitleByHand(c, editor, "Demi-additionneur", TitleFont{"Arial", 120000});
    EXPECT_EQ(undoCommandText(editor, c), "Annuler : changer le titre");

    // The outcome flags tell the caller whether the title or the names changed, apart from the
    // parts.
    HistoryOutcome out = undoStep(c, editor);
    EXPECT_TRUE(out.titleChanged);
    // The title starts empty, so undoing the only title change leaves "".
    EXPECT_EQ(c.titleText, "");
    EXPECT_EQ(undoCommandText(editor, c), "Annuler : renommer l'entrée " + e0);
    out = undoStep(c, editor);
    EXPECT_TRUE(out.namesChanged);
    EXPECT_EQ(c.inputNames[1], e0);

    redoStep(c, editor);
    redoStep(c, editor);
    EXPECT_EQ(c.inputNames[1], "A");
    EXPECT_EQ(c.titleText, "Demi-additionneur");
    // Redo restores the title's font size as well as its text.
    EXPECT_EQ(c.title.sizeTenThousandths, 120000);
}

TEST_F(HistoryBoard, EachCircuitKeepsItsOwnHistoryUntilItIsClosed)
{
    // A second circuit without a view, sharing the same editor.
    Circuit other{2};
    ASSERT_TRUE(place(Kind::Gate, 10, 5, 1));
    // placeByHand is called directly here, so the tool choice is noted by hand as the place helper
    // does.
    noteToolChosen(editor.undo, kToolLed);
    ASSERT_TRUE(placeByHand(other, editor, Kind::Led, 30, 8).acted);
    EXPECT_EQ(undoCommandText(editor, c), "Annuler : placer une porte ET");
    EXPECT_EQ(undoCommandText(editor, other), "Annuler : placer une DEL");

    // Undo in one circuit leaves the other alone; saving is not an action.
    c.modified = false;
    EXPECT_TRUE(undoStep(other, editor).commands.acted);
    EXPECT_TRUE(canUndo(editor, c));
    EXPECT_EQ(c.kind(Kind::Gate).count, 1);

    // Forgetting circuit c's history leaves the other circuit's redo step in place.
    forgetHistory(editor, c.index());
    EXPECT_FALSE(canUndo(editor, c));
    EXPECT_TRUE(canRedo(editor, other));
}

TEST_F(HistoryBoard, UndoLeavesTheToolInHandFirst)
{
    ASSERT_TRUE(place(Kind::Gate, 10, 5, 1));
    editor.state.currentTool = kToolLed;
    // One undo both drops the tool in hand to kToolNone and undoes the gate placing.
    EXPECT_TRUE(undoStep(c, editor).commands.acted);
    EXPECT_EQ(editor.state.currentTool, kToolNone);
    EXPECT_EQ(c.kind(Kind::Gate).count, 0);
}
