#include <gtest/gtest.h>

#include <memory>

#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "fake_text_measure.h"
#include "truthtable/table_equations.h"
#include "truthtable/table_layout.h"
#include "truthtable/truth_table.h"

using namespace gvl;

namespace {

// A circuit built with the placing routines, checked as before a truth table.
struct Board {
    Circuit c{1};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();

    explicit Board(int inputs) { c.setInputs(inputs); }

    void wires(std::initializer_list<Hole> holes)
    {
        const Hole *prev = nullptr;
        for (const Hole &h : holes) {
            if (prev) {
                ASSERT_NE(createWire(c, prev->col, prev->row, h.col, h.row), 0);
            }
            prev = &h;
        }
    }

    // An LED at (col, row) whose cathode is wired to a ground two holes right.
    void output(int col, int row)
    {
        ASSERT_NE(placeLed(c, col, row), 0);
        ASSERT_NE(placeGround(c, col + 4, row), 0);
        wires({{col + 2, row}, {col + 4, row}});
    }

    void check() { ASSERT_FALSE(runChecks(c, *engine).failed()); }
};

int bit(int row, int b) { return (row >> b) & 1; }

// E0 through an inverter to output S0.
struct InverterBoard : Board {
    InverterBoard() : Board(1)
    {
        placeGate(c, 5, 1, 8);
        wires({{0, 1}, {5, 1}});
        wires({{8, 1}, {10, 1}});
        output(10, 1);
        check();
    }
};

// Three inputs: S0 = E0 AND E1 (ground in row 2), S1 = E2 (ground in row 7).
struct ThreeInputBoard : Board {
    ThreeInputBoard() : Board(3)
    {
        placeGate(c, 10, 1, 1);
        wires({{0, 1}, {10, 1}});
        wires({{0, 4}, {4, 4}, {4, 3}, {10, 3}});
        wires({{13, 2}, {16, 2}});
        output(16, 2);
        wires({{0, 7}, {16, 7}});
        output(16, 7);
        check();
    }
};

// Two inputs and one display anchored at (20, 10): a = E0, b = E1, g = NOT E0;
// the other segments are not connected.
struct DisplayBoard : Board {
    DisplayBoard() : Board(2)
    {
        EXPECT_NE(placeDisplay(c, 20, 10), 0);
        wires({{22, 15}, {22, 17}});
        placeGround(c, 22, 17);
        wires({{0, 1}, {6, 1}, {22, 1}, {22, 9}});
        wires({{6, 1}, {6, 12}, {10, 12}});
        placeGate(c, 10, 12, 8);
        wires({{13, 12}, {20, 12}});
        wires({{0, 4}, {24, 4}, {24, 10}});
        check();
    }
};

}  // namespace

TEST(TruthTableCompute, OneInputGivesTwoRows)
{
    InverterBoard b;
    const TruthTable t = computeTruthTable(b.c, *b.engine, openingTableChoice(b.c));
    EXPECT_FALSE(t.displayTableMode);
    EXPECT_EQ(t.tableInputCount, 1);
    EXPECT_EQ(t.tableOutputColumns, 1);
    EXPECT_EQ(t.tableRowCount(), 2);
    EXPECT_EQ(t.tableColumnCount(), 2);
    EXPECT_EQ(t.inputHeaders, std::vector<std::string>{"E0"});
    EXPECT_EQ(t.valueHeaders, std::vector<std::string>{"S0"});
    EXPECT_EQ(t.inputValues, (std::vector<std::vector<std::uint8_t>>{{0, 1}}));
    EXPECT_EQ(t.outputValues, (std::vector<std::vector<std::uint8_t>>{{1, 0}}));
    EXPECT_FALSE(t.workListFull);
}

TEST(TruthTableCompute, ThreeInputsColumnsAndRows)
{
    ThreeInputBoard b;
    ASSERT_EQ(b.c.outputCount, 2);
    const TruthTable t = computeTruthTable(b.c, *b.engine, {false, 0});
    ASSERT_EQ(t.tableRowCount(), 8);
    EXPECT_EQ(t.inputHeaders, (std::vector<std::string>{"E2", "E1", "E0"}));
    EXPECT_EQ(t.valueHeaders, (std::vector<std::string>{"S1", "S0"}));

    // Row 5 reads 1 0 1; S1 (leftmost value column) is E2, S0 is E0.E1.
    EXPECT_EQ(t.cell(0, 5), 1);
    EXPECT_EQ(t.cell(1, 5), 0);
    EXPECT_EQ(t.cell(2, 5), 1);
    EXPECT_EQ(inputRowText(3, 5), "1      0      1");
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        for (int b2 = 0; b2 < 3; ++b2)
            EXPECT_EQ(t.inputValues[b2][i], bit(i, b2));
        EXPECT_EQ(t.cell(0, i), bit(i, 2));
        EXPECT_EQ(t.cell(2, i), bit(i, 0));
        EXPECT_EQ(t.outputValues[1][i], bit(i, 2));
        EXPECT_EQ(t.outputValues[0][i], bit(i, 0) & bit(i, 1));
        EXPECT_EQ(t.cell(3, i), t.outputValues[1][i]);
        EXPECT_EQ(t.cell(4, i), t.outputValues[0][i]);
    }
    // The engine is left with the last row's input levels.
    EXPECT_EQ(b.engine->inputLevels[1], 1);
    EXPECT_EQ(b.engine->inputLevels[3], 1);
}

TEST(TruthTableCompute, RenamedInputsAndOutputsHeadTheirColumns)
{
    ThreeInputBoard b;
    b.c.inputNames[1] = "A";
    b.c.inputNames[3] = "CIN";
    b.c.outputNames[2] = "Z";
    const TruthTable t = computeTruthTable(b.c, *b.engine, {false, 0});
    EXPECT_EQ(t.inputHeaders, (std::vector<std::string>{"CIN", "E1", "A"}));
    EXPECT_EQ(t.valueHeaders, (std::vector<std::string>{"Z", "S0"}));
}

TEST(TruthTableCompute, DisplayTableReadsTheSegmentPins)
{
    DisplayBoard b;
    ASSERT_EQ(b.c.outputCount, 0);
    EXPECT_EQ(segmentPin(b.c, 1, 0), (Hole{22, 9}));
    const Hole pins[7] = {{22, 9}, {24, 10}, {24, 12}, {24, 14}, {20, 14}, {20, 10}, {20, 12}};
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(segmentPin(b.c, 1, s), pins[s]) << s;
        EXPECT_EQ(valueHole(b.c, {true, 1}, 7 - s), pins[s]) << s;
    }

    const TableChoice choice = openingTableChoice(b.c);
    EXPECT_EQ(choice, (TableChoice{true, 1}));
    const TruthTable t = computeTruthTable(b.c, *b.engine, choice);
    EXPECT_TRUE(t.displayTableMode);
    EXPECT_EQ(t.tableDisplayNumber, 1);
    EXPECT_EQ(t.tableOutputColumns, 7);
    EXPECT_EQ(t.valueHeaders, (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const int e0 = bit(i, 0), e1 = bit(i, 1);
        const int expected[7] = {e0, e1, 0, 0, 0, 0, 1 - e0};  // a .. g
        for (int s = 0; s < 7; ++s) {
            EXPECT_EQ(t.cell(2 + s, i), expected[s]) << "segment " << s;
            EXPECT_EQ(t.outputValues[6 - s][i], expected[s]) << "segment " << s;
        }
    }

    // A display number that is not on the board reads nothing.
    const TruthTable none = computeTruthTable(b.c, *b.engine, {true, 3});
    for (int j = 0; j < 7; ++j)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(none.outputValues[j][i], 0);
}

TEST(TruthTableCompute, EquationsAreTheTextsAtTheSameHoles)
{
    InverterBoard inv;
    const std::vector<EquationLine> one = equationLines(inv.c, *inv.engine, {false, 0});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].name, "S0");
    EXPECT_EQ(one[0].expression, "-[E0]");
    EXPECT_FALSE(one[0].segment);

    ThreeInputBoard three;
    const std::vector<EquationLine> lines = equationLines(three.c, *three.engine, {false, 0});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].name, "S0");
    EXPECT_EQ(lines[1].name, "S1");
    EXPECT_EQ(lines[1].expression, "E2");

    DisplayBoard d;
    const std::vector<EquationLine> segs = equationLines(d.c, *d.engine, {true, 1});
    ASSERT_EQ(segs.size(), 7u);
    const char *texts[7] = {"E0", "E1", "0", "0", "0", "0", "-[E0]"};
    for (int s = 0; s < 7; ++s) {
        EXPECT_EQ(segs[s].name, kSegmentLetters[s]);
        EXPECT_EQ(segs[s].expression, texts[s]) << s;
        EXPECT_TRUE(segs[s].segment);
    }

    // Laid out: "g =" then E0 under a bar.
    const EquationLayout l = layoutEquations(segs, test::fakeWidth);
    const EquationItem &gBar = l.items.back();
    EXPECT_EQ(gBar.kind, EquationItemKind::Bar);
    EXPECT_EQ(gBar.line, 7);
    EXPECT_EQ(gBar.y, 600 * 7 + 800 - 10);
    EXPECT_EQ(gBar.x, 135 + 300);
    EXPECT_EQ(gBar.x2, 135 + 300 + 200);
}

TEST(TruthTableCompute, NineInputsFifteenOutputs)
{
    // Input k drives an LED in column 30 of its own row through a wire (nine
    // outputs); inputs 1..6 also drive an inverter and an LED in column 43
    // one row lower (six more).
    Board b(9);
    for (int k = 1; k <= 9; ++k) {
        const Hole in = inputHole(k);
        b.wires({in, {30, in.row}});
        b.output(30, in.row);
    }
    for (int k = 1; k <= 6; ++k) {
        const Hole in = inputHole(k);
        const int row = in.row + 1;
        // Branch off at the LED anode: a wire from it down one row to an inverter.
        b.wires({{30, in.row}, {30, row}, {38, row}});
        placeGate(b.c, 38, row, 8);
        b.wires({{41, row}, {43, row}});
        b.output(43, row);
    }
    b.check();
    ASSERT_EQ(b.c.outputCount, 15);
    const TruthTable t = computeTruthTable(b.c, *b.engine, {false, 0});
    ASSERT_EQ(t.tableRowCount(), 512);
    ASSERT_EQ(t.tableColumnCount(), 24);
    for (int i = 0; i < 512; ++i) {
        int ones = 0, lit = 0;
        for (int b2 = 0; b2 < 9; ++b2)
            ones += bit(i, b2);
        for (int j = 0; j < 15; ++j)
            lit += t.outputValues[j][i];
        // Every input shows once as itself; inputs 1..6 also once inverted.
        int inverted = 0;
        for (int b2 = 0; b2 < 6; ++b2)
            inverted += 1 - bit(i, b2);
        ASSERT_EQ(lit, ones + inverted) << i;
    }
}
