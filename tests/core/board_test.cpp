/*
 * Checks the board and the circuit's bookkeeping. It covers where holes and input holes lie, how
 * each layer ignores writes outside its rows, and how leads are numbered, stored and shown to a
 * view. It also checks how limits refuse new parts and how their messages are worded. Finally it
 * checks how the workspace numbers circuits and how the answer to the input-count question is
 * read. RecordingView keeps what the circuit shows, so the drawn ends of leads can be checked.
 */
#include <gtest/gtest.h>

#include "board/circuit.h"
#include "board/input_count.h"
#include "board/workspace.h"
#include "recording_view.h"

using namespace gvl;

TEST(Board, HoleCentresAndInputHoles)
{
    // Hole centres lie 200 units apart, starting at 1000. Hole (50, 32) is at 1000 + 50 × 200 =
    // 11000 and 1000 + 32 × 200 = 7400.
    EXPECT_EQ(holeCentre(0, 0), (Point{1000, 1000}));
    EXPECT_EQ(holeCentre(50, 32), (Point{11000, 7400}));

    Circuit nine(1);
    nine.setInputs(9);
    for (int i = 1; i <= 9; ++i) {
        // Input i sits in column 0, row 3i − 2, so input 9 is at row 25. Its hole is marked in
        // both layers, and its default name is E followed by i − 1.
        EXPECT_EQ(inputHole(i), (Hole{0, 3 * i - 2}));
        EXPECT_EQ(nine.holeState(0, 3 * i - 2), 1);
        EXPECT_EQ(nine.inputPinGrid(0, 3 * i - 2), 1);
        EXPECT_EQ(nine.inputNames[i], "E" + std::to_string(i - 1));
    }
    Circuit one(2);
    one.setInputs(1);
    EXPECT_EQ(one.inputPinGrid(0, 1), 1);
    // With one input, only row 1 holds an input pin.
    EXPECT_EQ(one.inputPinGrid(0, 4), 0);
}

TEST(Board, LayersHaveTheirRowRangesAndNeverWriteOutside)
{
    Circuit c(1);
    // Each layer keeps its own range of rows: holeState and ledGrid reach row 33, while gateGrid
    // and wirePassGrid reach row 34.
    c.holeState.set(50, 33, 2);
    c.gateGrid.set(50, 34, 7);
    c.wirePassGrid.set(50, 34, 1);
    c.ledGrid.set(3, 33, 4);
    EXPECT_EQ(c.holeState(50, 33), 2);
    EXPECT_EQ(c.gateGrid(50, 34), 7);
    EXPECT_EQ(c.wirePassGrid(50, 34), 1);
    EXPECT_EQ(c.ledGrid(3, 33), 4);

    // Past the ranges: writes are dropped, reads give 0.
    c.vccGrid.set(0, 33, 9);
    c.holeState.set(51, 0, 9);
    c.holeState.set(-1, 5, 9);
    c.gateGrid.set(0, 35, 9);
    EXPECT_EQ(c.vccGrid(0, 33), 0);
    EXPECT_EQ(c.holeState(51, 0), 0);
    EXPECT_EQ(c.holeState(-1, 5), 0);
    EXPECT_EQ(c.gateGrid(0, 35), 0);
}

TEST(Board, AddLeadRecordsAndReportsEveryDirection)
{
    RecordingView view;
    Circuit c(1);
    c.setView(&view);
    // Each lead code draws a lead from the centre of hole (4, 6), which is at (1800, 2200), 150
    // units right, left, up or down. Each direction has its own layer.
    struct Case { char code; Point end; const Layer33 *layer; } cases[] = {
        {'d', {1000 + 200 * 4 + 150, 1000 + 200 * 6}, &c.leadRight},
        {'g', {1000 + 200 * 4 - 150, 1000 + 200 * 6}, &c.leadLeft},
        {'h', {1000 + 200 * 4, 1000 + 200 * 6 - 150}, &c.leadUp},
        {'b', {1000 + 200 * 4, 1000 + 200 * 6 + 150}, &c.leadDown},
    };
    int expected = 0;
    for (const auto &k : cases) {
        const int index = c.addLead(4, 6, k.code, 10);
        // Leads are numbered 1 to 4 in the order added, and leadSerial follows.
        EXPECT_EQ(index, ++expected);
        EXPECT_EQ((*k.layer)(4, 6), index);
        EXPECT_EQ(c.leadColour(index), 10);
        ASSERT_EQ(view.leads.count(index), 1u);
        EXPECT_EQ(view.leads[index].x2, k.end.x);
        EXPECT_EQ(view.leads[index].y2, k.end.y);
    }
    EXPECT_EQ(c.leadSerial, 4);
    // The up lead was the third one added, so index 3 leaves the layer, the view and the lead
    // table.
    c.removeLeadAt(4, 6, Direction::Up);
    EXPECT_EQ(c.leadUp(4, 6), 0);
    EXPECT_EQ(view.leads.count(3), 0u);
    EXPECT_EQ(c.lead(3), nullptr);
}

TEST(Board, LimitsRefuseRatherThanOverflow)
{
    Circuit c(1);
    c.kind(Kind::Led).serial = 499;
    // When two LEDs are asked for, serial 499 leaves room and serial 500 does not. The LED serial
    // does not limit wires.
    EXPECT_TRUE(c.roomFor(Kind::Led, 2));
    c.kind(Kind::Led).serial = 500;
    EXPECT_FALSE(c.roomFor(Kind::Led, 2));
    EXPECT_TRUE(c.roomFor(Kind::Wire, 2));  // wires have their own 32767 range

    c.leadSerial = 32765;
    // Here room is judged against the lead serial. At 32765, two wires still fit, but a gate
    // asking for 3 does not.
    EXPECT_TRUE(c.roomFor(Kind::Wire, 2));
    EXPECT_FALSE(c.roomFor(Kind::Gate, 3));
    c.leadSerial = 32767;
    // At 32767 no lead is added: the index is 0 and the serial stays unchanged.
    EXPECT_EQ(c.addLead(1, 1, 'd', 0), 0);
    EXPECT_EQ(c.leadSerial, 32767);
    EXPECT_NE(limitReachedMessage(Kind::Gate).find("portes"), std::string::npos);
}

TEST(Board, LimitMessagesElideBeforeAVowel)
{
    const std::string rest = " qu'il peut recevoir.\n\nEnregistrez-le, fermez-le puis ouvrez-le à nouveau pour continuer.";
    const struct {
        Kind kind;
        const char *words;
    } cases[] = {
        {Kind::Display, "d'afficheurs"},      {Kind::Adder1, "d'additionneurs 1 bit"},
        {Kind::Adder2, "d'additionneurs 2 bits"}, {Kind::Adder4, "d'additionneurs 4 bits"},
        {Kind::Gate, "de portes"},            {Kind::Led, "de DEL"},
        {Kind::Decoder, "de décodeurs"},      {Kind::Ground, "de masses"},
    };
    // Words starting with a vowel take "d'", and the others take "de".
    for (const auto &c : cases)
        EXPECT_EQ(limitReachedMessage(c.kind), "Ce circuit a atteint le nombre maximal " + std::string(c.words) + rest);
}

TEST(Board, BoardHasPartsLooksAtEveryKind)
{
    // A single part of any one kind is enough.
    for (int k = 0; k < kKindCount; ++k) {
        Circuit c(1);
        EXPECT_FALSE(c.boardHasParts());
        c.kind(static_cast<Kind>(k)).count = 1;
        EXPECT_TRUE(c.boardHasParts()) << "kind " << k;
    }
}

TEST(Workspace, IndicesGrowAndAreNeverReused)
{
    Workspace w;
    // A closed circuit's index is never handed out again. Index 0 and indices past the last have
    // no circuit.
    EXPECT_EQ(w.createCircuit(), 1);
    EXPECT_EQ(w.createCircuit(), 2);
    w.closeCircuit(2);
    EXPECT_EQ(w.circuit(2), nullptr);
    EXPECT_EQ(w.createCircuit(), 3);
    EXPECT_EQ(w.lastCircuitIndex(), 3);
    ASSERT_NE(w.circuit(1), nullptr);
    EXPECT_EQ(w.circuit(3)->index(), 3);
    EXPECT_EQ(w.circuit(0), nullptr);
    EXPECT_EQ(w.circuit(4), nullptr);
}

// "Nouveau": one digit from 1 to 9 makes a circuit; an empty answer gives
// the box up; anything else is refused with the reason, naming the answer.
TEST(NewCircuit, InputCountAnswers)
{
    for (int n = 1; n <= 9; ++n) {
        const InputCountAnswer a = readInputCount(std::to_string(n));
        EXPECT_EQ(a.count, n);
        EXPECT_EQ(a.refusal, "");
    }
    EXPECT_EQ(readInputCount("").count, 0);
    EXPECT_EQ(readInputCount("").refusal, "");
    // Spaces around a digit count as part of the answer, so " 2" and "2 " are refused like any
    // other wrong answer.
    for (const char *wrong : {"0", "10", "12", "a", " 2", "2 ", "-1", "é"}) {
        const InputCountAnswer a = readInputCount(wrong);
        EXPECT_EQ(a.count, 0) << wrong;
        EXPECT_EQ(a.refusal,
                  std::string("« ") + wrong + " » ne convient pas : vous pouvez choisir entre 1 et 9 entrées.");
    }
}
