/*
 * Checks two editing helpers on a board of columns 0 to 50 and rows 0 to 32. One moves the board
 * cursor by whole steps, clamped to those edges. The other builds the French sentence that
 * describes what sits at a hole: inputs, chip and gate pins, part bodies, and wires. Each table of
 * cases runs as parameterized tests named by the case's first field, so a failure names the case.
 */
#include <gtest/gtest.h>

#include "board/circuit.h"
#include "editing/board_cursor.h"
#include "editing/display_parts.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"

using namespace gvl;

namespace {

struct MoveCase {
    const char *name;
    Hole from;
    int dc, dr;
    Hole to;
};

// Each move case starts at from, moves by dc columns and dr rows, and must land on to.
class CursorMoves : public ::testing::TestWithParam<MoveCase> {};

struct ReportCase {
    const char *name;
    Hole at;
    const char *said;
};

// A small board: a chip of three AND gates at (5, 4), an inverter at
// (20, 10), a display at (30, 20), a wire from (12, 5) to (16, 5).
class HoleReports : public ::testing::TestWithParam<ReportCase> {
protected:
    Circuit c{1};
    void SetUp() override
    {
        c.setInputs(2);
        // Input 2 sits at hole (0, 4) and is shown under this name instead of its default.
        c.inputNames[2] = "B";
        placePackage(c, Kind::ChipEt3, 5, 4);
        // A second chip of the same kind, so holes on it are reported as chip number 2.
        placePackage(c, Kind::ChipEt3, 5, 16);
        placeGate(c, 20, 10, kGateNon);
        placeDisplay(c, 30, 20);
        // The wire starts on a pin of the first chip, so that hole reports both the pin and the
        // wire.
        createWire(c, 12, 5, 16, 5);
    }
};

}  // namespace

TEST_P(CursorMoves, StayOnTheBoard)
{
    const MoveCase &m = GetParam();
    EXPECT_EQ(moveBoardCursor(m.from, m.dc, m.dr), m.to);
}

// A move past an edge stops at the edge rather than wrapping or being refused. For example, column
// 3 moved 5 left gives column 0, and column 48 moved 5 right gives 50.
INSTANTIATE_TEST_SUITE_P(
    Moves, CursorMoves,
    ::testing::Values(MoveCase{"Right", {10, 10}, 1, 0, {11, 10}}, MoveCase{"ShiftUp", {10, 10}, 0, -5, {10, 5}},
                      MoveCase{"LeftEdge", {0, 4}, -1, 0, {0, 4}}, MoveCase{"ShiftLeftPastEdge", {3, 4}, -5, 0, {0, 4}},
                      MoveCase{"RightEdge", {48, 4}, 5, 0, {50, 4}}, MoveCase{"TopEdge", {7, 2}, 0, -5, {7, 0}},
                      MoveCase{"BottomEdge", {7, 30}, 0, 5, {7, 32}}, MoveCase{"Corner", {50, 32}, 1, 1, {50, 32}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(HoleReports, SayWhatIsAtTheHole)
{
    EXPECT_EQ(describeHole(c, GetParam().at), GetParam().said);
}

// Reports count columns and rows from 1, so hole (40, 2) reads "colonne 41, rangée 3".
INSTANTIATE_TEST_SUITE_P(
    Holes, HoleReports,
    ::testing::Values(
        ReportCase{"Free", {40, 2}, "colonne 41, rangée 3 : trou libre"},
        ReportCase{"Input", {0, 1}, "colonne 1, rangée 2 : entrée E0"},
        ReportCase{"RenamedInput", {0, 4}, "colonne 1, rangée 5 : entrée B"},
        ReportCase{"FirstPinOfSecondChip", {5, 16}, "colonne 6, rangée 17 : broche 1 de la puce n° 2"},
        ReportCase{"ChipOutput", {12, 8}, "colonne 13, rangée 9 : broche 11 de la puce n° 1"},
        ReportCase{"ChipBody", {8, 6}, "colonne 9, rangée 7 : corps de la puce n° 1"},
        ReportCase{"OutputAndWire", {12, 5}, "colonne 13, rangée 6 : broche 10 de la puce n° 1, début de la connexion n° 1"},
        ReportCase{"WireCourse", {14, 5}, "colonne 15, rangée 6 : passage de la connexion n° 1"},
        ReportCase{"WireEnd", {16, 5}, "colonne 17, rangée 6 : fin de la connexion n° 1"},
        ReportCase{"GatePin", {20, 10}, "colonne 21, rangée 11 : broche 1 de la porte n° 1"},
        ReportCase{"DisplaySegment", {30, 20}, "colonne 31, rangée 21 : broche f de l'afficheur n° 1"},
        ReportCase{"DisplayGround", {32, 25}, "colonne 33, rangée 26 : broche de masse de l'afficheur n° 1"},
        ReportCase{"DisplayBody", {31, 21}, "colonne 32, rangée 22 : corps de l'afficheur n° 1"}),
    [](const auto &info) { return std::string(info.param.name); });

