// Boards at their limits: every kind of part placed until the program refuses
// one more, wires drawn until no lead index is left, closed loops of wires,
// and the largest files the program writes, read back.

#include <gtest/gtest.h>

#include <optional>

#include "board/circuit.h"
#include "editing/edit_state.h"
#include "editing/editor.h"
#include "editing/hover.h"
#include "editing/placement_rules.h"
#include "editing/undo.h"
#include "editing/undo_parts.h"
#include "editing/wires.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "engine/output_discovery.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "files_fixtures.h"
#include "recording_view.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

std::string limitText(const std::string &kindName)
{
    return "Ce circuit a atteint le nombre maximal " + kindName +
           " qu'il peut recevoir.\n\nEnregistrez-le, fermez-le puis ouvrez-le à nouveau pour continuer.";
}

// What the file of a circuit gives when it is opened again.
std::unique_ptr<Circuit> reopened(const Circuit &circuit, RecordingView &view)
{
    const EncodedCircuit file = encodeCircuitFile(circuit);
    EXPECT_TRUE(file.ok()) << file.error;
    const CircuitFileRead read = decodeCircuitFile(file.bytes);
    EXPECT_TRUE(read.ok()) << read.error;
    auto fresh = std::make_unique<Circuit>(2);
    fresh->setView(&view);
    const FileStatus rebuilt = rebuildCircuitFromLayers(*fresh, read.data);
    EXPECT_TRUE(rebuilt.ok()) << rebuilt.error;
    return fresh;
}

EditCommands placeWithTool(Editor &editor, Circuit &c, Kind kind, int gateType, Hole at)
{
    editor.state.currentGateType = gateType;
    noteToolChosen(editor.undo, toolCodeOf(kind));
    return placeByHand(c, editor, kind, at.col, at.row);
}

// The pointer over hole `at` with the kind's tool in hand shows a valid place.
bool placeAllowed(const Circuit &c, Kind kind, int gateType, Hole at)
{
    EditState s;
    s.currentTool = toolCodeOf(kind);
    s.currentGateType = gateType;
    const Point centre = holeCentre(at.col, at.row);
    return evaluateHover(c, s, centre.x, centre.y).valid;
}

std::optional<Hole> firstAllowedHole(const Circuit &c, Kind kind, int gateType)
{
    for (int col = 0; col < kColumns; ++col)
        for (int row = 0; row < kRows; ++row)
            if (placeAllowed(c, kind, gateType, {col, row}))
                return Hole{col, row};
    return std::nullopt;
}

struct LimitCase {
    const char *label;
    Kind kind;
    int gateType;
    const char *kindName;  // as the refusal names it, with its "de" or "d'"
    int limit;             // parts placed before the refusal (serial numbers handed out)
};

void PrintTo(const LimitCase &k, std::ostream *os) { *os << k.label; }

class KindLimits : public ::testing::TestWithParam<LimitCase> {
protected:
    Editor editor;
};

}  // namespace

// Each kind is placed wherever the rules allow, then placed and erased again
// in one spot, until the program refuses: after 500 control indices for a
// kind (erased parts do not give theirs back), after four displays. The
// refusal changes nothing, and the advice it gives holds: the same circuit
// saved and opened again takes new parts, unless it already holds the most a
// circuit can.
TEST_P(KindLimits, PlacingPastTheLimitIsRefusedAndReopeningMakesRoom)
{
    const LimitCase k = GetParam();
    RecordingView view;
    Circuit c(1);
    c.setView(&view);
    c.setInputs(3);

    std::optional<EditCommands> refusal;
    Hole last{-1, -1};
    int lastIndex = 0;
    for (int col = 0; col < kColumns && !refusal; ++col)
        for (int row = 0; row < kRows && !refusal; ++row) {
            if (!placeAllowed(c, k.kind, k.gateType, {col, row}))
                continue;
            const EditCommands placed = placeWithTool(editor, c, k.kind, k.gateType, {col, row});
            if (placed.limitReached) {
                refusal = placed;
            } else {
                ASSERT_TRUE(placed.acted) << col << "," << row;
                last = {col, row};
                lastIndex = editor.state.current(k.kind);
            }
        }
    ASSERT_GE(last.col, 0) << "no place for the kind on an empty board";
    while (!refusal) {
        ASSERT_TRUE(erasePart(c, editor, k.kind, lastIndex).acted);
        const EditCommands placed = placeWithTool(editor, c, k.kind, k.gateType, last);
        if (placed.limitReached)
            refusal = placed;
        else
            lastIndex = editor.state.current(k.kind);
        ASSERT_LE(c.kind(k.kind).serial, kMaxPartIndex);
    }

    EXPECT_EQ(*refusal->limitReached, k.kind);
    EXPECT_FALSE(refusal->acted);
    EXPECT_EQ(limitReachedMessage(k.kind), limitText(k.kindName));
    EXPECT_EQ(c.kind(k.kind).serial, k.limit);

    // Another press where the rules allow is refused again and changes nothing.
    const Bytes before = encodeCircuitFile(c).bytes;
    const int leadsBefore = c.leadSerial;
    const std::optional<Hole> stillFree = firstAllowedHole(c, k.kind, k.gateType);
    ASSERT_TRUE(stillFree);
    const EditCommands again = placeWithTool(editor, c, k.kind, k.gateType, *stillFree);
    EXPECT_EQ(again.limitReached, k.kind);
    EXPECT_EQ(encodeCircuitFile(c).bytes, before);
    EXPECT_EQ(c.leadSerial, leadsBefore);

    // Saved and opened again, the circuit numbers its parts anew and takes more.
    RecordingView otherView;
    const std::unique_ptr<Circuit> reopenedCircuit = reopened(c, otherView);
    EXPECT_EQ(reopenedCircuit->kind(k.kind).count, c.kind(k.kind).count);
    EXPECT_EQ(reopenedCircuit->kind(k.kind).serial, c.kind(k.kind).count);
    const std::optional<Hole> freeHole = firstAllowedHole(*reopenedCircuit, k.kind, k.gateType);
    ASSERT_TRUE(freeHole);
    const EditCommands placed = placeWithTool(editor, *reopenedCircuit, k.kind, k.gateType, *freeHole);
    if (c.kind(k.kind).count == k.limit) {
        // The board held the most a circuit can: four displays, 500 LEDs or grounds.
        EXPECT_EQ(placed.limitReached, k.kind);
    } else {
        EXPECT_TRUE(placed.acted);
        EXPECT_FALSE(placed.limitReached);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, KindLimits,
    ::testing::Values(LimitCase{"GateEt", Kind::Gate, 1, "de portes", kMaxPartIndex},
                      LimitCase{"GateNon", Kind::Gate, 8, "de portes", kMaxPartIndex},
                      LimitCase{"Led", Kind::Led, 0, "de DEL", kMaxPartIndex},
                      LimitCase{"Display", Kind::Display, 0, "d'afficheurs", kMaxDisplays},
                      LimitCase{"Decoder", Kind::Decoder, 0, "de décodeurs", kMaxPartIndex},
                      LimitCase{"Adder1", Kind::Adder1, 0, "d'additionneurs 1 bit", kMaxPartIndex},
                      LimitCase{"Adder2", Kind::Adder2, 0, "d'additionneurs 2 bits", kMaxPartIndex},
                      LimitCase{"Adder4", Kind::Adder4, 0, "d'additionneurs 4 bits", kMaxPartIndex},
                      LimitCase{"Vcc", Kind::Vcc, 0, "de niveaux hauts", kMaxPartIndex},
                      LimitCase{"Ground", Kind::Ground, 0, "de masses", kMaxPartIndex},
                      LimitCase{"ChipEt3", Kind::ChipEt3, 0, "de circuits intégrés de ce type", kMaxPartIndex},
                      LimitCase{"ChipOu3", Kind::ChipOu3, 0, "de circuits intégrés de ce type", kMaxPartIndex},
                      LimitCase{"ChipEt4", Kind::ChipEt4, 0, "de circuits intégrés de ce type", kMaxPartIndex},
                      LimitCase{"ChipOu4", Kind::ChipOu4, 0, "de circuits intégrés de ce type", kMaxPartIndex}),
    [](const auto &info) { return std::string(info.param.label); });

class StressWires : public ::testing::Test {
protected:
    Editor editor;
};

// Every wire takes two lead indices, which erasing does not give back: a
// circuit draws kMaxLeadIndex / 2 wires in its life, then refuses the next.
TEST_F(StressWires, WiresAreRefusedWhenTheLeadIndicesAreSpent)
{
    RecordingView view;
    Circuit c(1);
    c.setView(&view);
    c.setInputs(1);
    const Hole from = inputHole(1);
    int drawn = 0;
    EditCommands last;
    for (;;) {
        noteToolChosen(editor.undo, toolCodeOf(Kind::Wire));
        last = drawWireByHand(c, editor, from.col, from.row, from.col + 6, from.row);
        if (!last.acted)
            break;
        ++drawn;
        ASSERT_TRUE(erasePart(c, editor, Kind::Wire, editor.state.current(Kind::Wire)).acted);
        ASSERT_LE(drawn, kMaxLeadIndex);
    }
    EXPECT_EQ(last.limitReached, Kind::Wire);
    EXPECT_EQ(limitReachedMessage(Kind::Wire), limitText("de connexions"));
    EXPECT_EQ(drawn, kMaxLeadIndex / 2);
    EXPECT_EQ(c.kind(Kind::Wire).count, 0);

    RecordingView otherView;
    const std::unique_ptr<Circuit> reopenedCircuit = reopened(c, otherView);
    noteToolChosen(editor.undo, toolCodeOf(Kind::Wire));
    EXPECT_TRUE(drawWireByHand(*reopenedCircuit, editor, from.col, from.row, from.col + 6, from.row).acted);
}

namespace {

// A board filled as far as the placing rules allow: every kind of part in
// turn wherever it fits, then wires from every hole where one may start, to
// the nearest hole where it may end, pass after pass until none is added.
void fillBoard(Circuit &c)
{
    Editor editor;
    const LimitCase kinds[] = {
        {"", Kind::Adder4, 0, "", 0},  {"", Kind::ChipEt3, 0, "", 0}, {"", Kind::ChipOu4, 0, "", 0},
        {"", Kind::Decoder, 0, "", 0}, {"", Kind::Adder2, 0, "", 0},  {"", Kind::Adder1, 0, "", 0},
        {"", Kind::Display, 0, "", 0}, {"", Kind::Gate, 5, "", 0},    {"", Kind::Gate, 8, "", 0},
        {"", Kind::Led, 0, "", 0},     {"", Kind::Vcc, 0, "", 0},     {"", Kind::Ground, 0, "", 0},
    };
    for (const LimitCase &k : kinds)
        for (int col = 0; col < kColumns; ++col)
            for (int row = 0; row < kRows; ++row)
                if (placeAllowed(c, k.kind, k.gateType, {col, row}))
                    placeWithTool(editor, c, k.kind, k.gateType, {col, row});

    const Hole steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (bool added = true; added && c.roomFor(Kind::Wire, 2);) {
        added = false;
        for (int col = 0; col < kColumns; ++col)
            for (int row = 0; row < kRows; ++row) {
                if (wireStartRefusal(c, col, row) != 0)
                    continue;
                for (const Hole step : steps)
                    for (Hole end{col + step.col, row + step.row};
                         end.col >= 0 && end.col < kColumns && end.row >= 0 && end.row < kRows;
                         end = {end.col + step.col, end.row + step.row})
                        if (wireEndRefusal(c, {col, row}, end) == 0) {
                            if (createWire(c, col, row, end.col, end.row) != 0)
                                added = true;
                            break;
                        }
            }
    }
    findOutputs(c);
}

}  // namespace

class StressFiles : public FilesFolder {};

// The largest files the program writes: a full board with the longest title
// and names a record holds. Written to disk, read back and rebuilt, the board
// is the same, and a second round trip gives the same bytes again.
TEST_F(StressFiles, TheLargestCircuitFilesReadBackToTheSameBoard)
{
    RecordingView view;
    Circuit c(1);
    c.setView(&view);
    c.setInputs(kMaxInputs);
    fillBoard(c);
    c.titleText = std::string(124, 'T');
    c.title = TitleFont{std::string(124, 'F'), kMaxTitleFontSize, true, true, true, true, 0x00FFFFFF};
    for (int i = 1; i <= kMaxInputs; ++i)
        c.inputNames[i] = std::string(123, 'e') + std::to_string(i % 10);
    for (int n = 1; n <= c.outputCount; ++n)
        c.outputNames[n] = std::string(122, 's') + std::to_string(n % 100 / 10) + std::to_string(n % 10);

    const std::string first = path("plein.gvl");
    ASSERT_TRUE(writeCircuitFile(c, first).ok());
    const Bytes written = fileBytes(first);
    EXPECT_GT(written.size(), 128u * 4 * 3000) << "the board should hold thousands of cells";
    EXPECT_LE(written.size(), kMaxCircuitFileBytes);

    const CircuitFileRead read = readCircuitFile(first);
    ASSERT_TRUE(read.ok()) << read.error;
    RecordingView otherView;
    Circuit again(2);
    again.setView(&otherView);
    ASSERT_TRUE(rebuildCircuitFromLayers(again, read.data).ok());
    for (int k = 0; k < kKindCount; ++k)
        EXPECT_EQ(again.kind(static_cast<Kind>(k)).count, c.kind(static_cast<Kind>(k)).count) << k;
    EXPECT_EQ(again.leadSerial, c.leadSerial);
    EXPECT_EQ(again.outputCount, c.outputCount);
    EXPECT_EQ(again.titleText, c.titleText);
    EXPECT_EQ(again.inputNames, c.inputNames);
    EXPECT_EQ(again.outputNames, c.outputNames);
    const std::vector<FileCell> cells = groupsOf(written, 10 + kMaxInputs + c.outputCount + 2);
    const Bytes second = encodeCircuitFile(again).bytes;
    const std::vector<FileCell> cellsAgain = groupsOf(second, 10 + kMaxInputs + c.outputCount + 2);
    ASSERT_EQ(cellsAgain.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cellsAgain[i].code, cells[i].code);
        EXPECT_EQ(cellsAgain[i].col, cells[i].col);
        EXPECT_EQ(cellsAgain[i].row, cells[i].row);
    }

    const std::string secondPath = path("plein2.gvl");
    ASSERT_TRUE(writeCircuitFile(again, secondPath).ok());
    const CircuitFileRead readAgain = readCircuitFile(secondPath);
    ASSERT_TRUE(readAgain.ok()) << readAgain.error;
    RecordingView thirdView;
    Circuit third(3);
    third.setView(&thirdView);
    ASSERT_TRUE(rebuildCircuitFromLayers(third, readAgain.data).ok());
    EXPECT_EQ(encodeCircuitFile(third).bytes, fileBytes(secondPath));
}

namespace {

struct LoopCase {
    const char *label;
    // The four corners of a square, in the order its wires join them: P, X,
    // Y, Z and back to P. The first wire leaves P in the direction the case
    // is named after.
    Hole corners[4];
};

void PrintTo(const LoopCase &k, std::ostream *os) { *os << k.label; }

}  // namespace

class WireLoops : public ::testing::TestWithParam<LoopCase> {
protected:
    Editor editor;
    RecordingView view;
    Circuit c{1};

    void SetUp() override
    {
        c.setView(&view);
        c.setInputs(1);
    }
    void wire(Hole a, Hole b)
    {
        noteToolChosen(editor.undo, toolCodeOf(Kind::Wire));
        ASSERT_TRUE(drawWireByHand(c, editor, a.col, a.row, b.col, b.row).acted)
            << a.col << "," << a.row << " -> " << b.col << "," << b.row;
    }
};

// A closed square of wires, drawn by hand, on the way from an LED to its
// ground: the entry wire is erased so that the square can close on its first
// corner, the square is tied to a ground from its opposite corner, and the LED
// then joins it. The program finds the LED as its output through the loop,
// tests it, and saves and reopens the same board.
TEST_P(WireLoops, ALoopOnTheWayToGroundKeepsTheOutputAndTheFile)
{
    const LoopCase &k = GetParam();
    const Hole p = k.corners[0], x = k.corners[1], y = k.corners[2], z = k.corners[3];
    // The LED sits on P's side of the square, its cathode on P's row.
    const int ledCol = p.col < x.col || p.col < y.col ? p.col - 8 : p.col + 6;
    const Hole cathode{ledCol + 2, p.row};
    // The ground lies beyond the corner opposite P, away from the square.
    const Hole ground{y.col + (y.col > p.col ? 3 : -3), y.row};

    ASSERT_TRUE(placeWithTool(editor, c, Kind::Led, 0, {ledCol, p.row}).acted);
    wire(inputHole(1), {ledCol, 1});
    wire({ledCol, 1}, {ledCol, p.row});
    wire(cathode, p);
    wire(p, x);
    wire(x, y);
    wire(y, z);
    ASSERT_TRUE(erasePart(c, editor, Kind::Wire, 3).acted);  // cathode -> P
    wire(z, p);                                       // the square closes on P
    ASSERT_TRUE(placeWithTool(editor, c, Kind::Ground, 0, ground).acted);
    wire(y, ground);
    wire(cathode, p);  // P is now tied to the ground: a second wire may end there

    Engine engine;
    const CheckResult checks = runChecks(c, engine);
    EXPECT_EQ(checks.messages, std::vector<std::string>{});
    EXPECT_EQ(c.outputCount, 1);
    const TruthTable table = computeTruthTable(c, engine, openingTableChoice(c));
    EXPECT_EQ(table.outputValues, (std::vector<std::vector<std::uint8_t>>{{0, 1}}));  // the LED follows E0

    RecordingView otherView;
    const std::unique_ptr<Circuit> reopenedCircuit = reopened(c, otherView);
    EXPECT_EQ(reopenedCircuit->kind(Kind::Wire).count, c.kind(Kind::Wire).count);
    EXPECT_EQ(reopenedCircuit->outputCount, 1);
    EXPECT_EQ(encodeCircuitFile(*reopened(*reopenedCircuit, otherView)).bytes,
              encodeCircuitFile(*reopenedCircuit).bytes);
}

INSTANTIATE_TEST_SUITE_P(AllFourDirections, WireLoops,
                         ::testing::Values(LoopCase{"Right", {{20, 4}, {24, 4}, {24, 8}, {20, 8}}},
                                           LoopCase{"Down", {{20, 4}, {20, 8}, {24, 8}, {24, 4}}},
                                           LoopCase{"Left", {{24, 4}, {20, 4}, {20, 8}, {24, 8}}},
                                           LoopCase{"Up", {{24, 8}, {24, 4}, {20, 4}, {20, 8}}}),
                         [](const auto &info) { return std::string(info.param.label); });
