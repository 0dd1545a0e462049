#include <gtest/gtest.h>

#include "engine/output_discovery.h"
#include "engine_board.h"

using namespace gvl;

namespace {

// An LED at (c, r) whose cathode is wired rightward to a ground two holes on.
void groundedLed(TestBoard &b, int c, int r)
{
    b.led(c, r);
    b.wire(c + 2, r, c + 4, r);
    b.ground(c + 4, r);
}

}  // namespace

TEST(EngineDiscovery, OneOutputGetsItsMarkersNameAndGroundMarks)
{
    TestBoard b;
    b.led(10, 5);
    b.chain({{12, 5}, {15, 5}, {15, 9}});
    const int g = b.ground(15, 9);

    const OutputDiscovery d = findOutputs(b.c);
    EXPECT_TRUE(d.outputFound);
    EXPECT_TRUE(d.messages.empty());
    EXPECT_FALSE(d.workListFull);
    ASSERT_EQ(b.c.outputCount, 1);
    EXPECT_EQ(b.c.outputColourIndex, 1);
    EXPECT_EQ(b.c.outputPoint[1], (Hole{10, 5}));
    EXPECT_EQ(b.c.outputNumberGrid(10, 5), 1);
    EXPECT_EQ(b.c.outputNames[1], "S0");
    EXPECT_EQ(b.c.groundMarkGrid(15, 5), g);
    EXPECT_EQ(b.c.groundMarkGrid(12, 5), g);
    EXPECT_EQ(b.c.groundMarkGrid(14, 5), 0);  // a hole the wire only crosses

    const auto &rep = b.view.markers.at({ImageKind::Repere, 1});
    EXPECT_EQ(rep.left, 1000 + 200 * 10 - 20);
    EXPECT_EQ(rep.top, 1000 + 200 * 5 - 30);
    EXPECT_EQ(rep.colour, 0);
    const auto &leg = b.view.markers.at({ImageKind::Legend, 1});
    EXPECT_EQ(leg.left, 980);
    EXPECT_EQ(leg.top, 7760);
    EXPECT_EQ(leg.colour, 0);
    const auto &name = b.view.labels.at({LabelKind::NomSor, 1});
    EXPECT_EQ(name.text, "S0");
    EXPECT_EQ(name.left, 1080);
    EXPECT_EQ(name.top, 7700);
    EXPECT_TRUE(b.view.nameWidths.empty());
}

TEST(EngineDiscovery, OnlyWiresDrawnTowardTheGroundMakeAnOutput)
{
    struct Case {
        const char *what;
        bool towardGround;
    } cases[] = {{"drawn from the LED to the ground", true}, {"drawn from the ground to the LED", false}};
    for (const Case &k : cases) {
        TestBoard b;
        b.led(4, 4);
        if (k.towardGround)
            b.wire(6, 4, 9, 4);
        else
            b.wire(9, 4, 6, 4);
        b.ground(9, 4);
        const OutputDiscovery d = findOutputs(b.c);
        EXPECT_EQ(d.outputFound, k.towardGround) << k.what;
        EXPECT_EQ(b.c.outputCount, k.towardGround ? 1 : 0) << k.what;
        EXPECT_EQ(b.view.markers.count({ImageKind::Repere, 1}), k.towardGround ? 1u : 0u) << k.what;
    }
}

TEST(EngineDiscovery, WalkDoesNotPassThroughAnLed)
{
    // LED 1's cathode feeds LED 2's anode; only LED 2's cathode is grounded.
    TestBoard b;
    b.led(4, 4);
    b.wire(6, 4, 8, 4);
    b.led(8, 4);
    b.wire(10, 4, 12, 4);
    b.ground(12, 4);
    findOutputs(b.c);
    ASSERT_EQ(b.c.outputCount, 1);
    EXPECT_EQ(b.c.outputPoint[1], (Hole{8, 4}));
}

TEST(EngineDiscovery, BreadthFirstLeftThenAboveThenRight)
{
    // Three LEDs meet at hole X = (18, 10), which is wired down to a ground.
    // Their wires arrive at X from the right, from above and from the left.
    TestBoard b;
    b.led(22, 10);              // index 1, arrives from the right
    b.wire(24, 10, 18, 10);
    b.led(16, 4);               // index 2, arrives from above
    b.wire(18, 4, 18, 10);
    b.led(10, 10);              // index 3, arrives from the left
    b.wire(12, 10, 18, 10);
    b.wire(18, 10, 18, 14);
    b.ground(18, 14);
    // A fourth LED one wire further away from the ground, reached last.
    b.led(2, 20);
    b.chain({{4, 20}, {6, 20}, {6, 14}, {18, 14}});

    findOutputs(b.c);
    ASSERT_EQ(b.c.outputCount, 4);
    EXPECT_EQ(b.c.outputPoint[1], (Hole{10, 10}));
    EXPECT_EQ(b.c.outputPoint[2], (Hole{16, 4}));
    EXPECT_EQ(b.c.outputPoint[3], (Hole{22, 10}));
    EXPECT_EQ(b.c.outputPoint[4], (Hole{2, 20}));
}

TEST(EngineDiscovery, GroundsAreTakenColumnByColumn)
{
    TestBoard b;
    groundedLed(b, 26, 2);   // ground at column 30, row 2
    groundedLed(b, 21, 20);  // ground at column 25, row 20
    groundedLed(b, 26, 12);  // ground at column 30, row 12
    findOutputs(b.c);
    ASSERT_EQ(b.c.outputCount, 3);
    EXPECT_EQ(b.c.outputPoint[1], (Hole{21, 20}));
    EXPECT_EQ(b.c.outputPoint[2], (Hole{26, 2}));
    EXPECT_EQ(b.c.outputPoint[3], (Hole{26, 12}));
}

TEST(EngineDiscovery, LedReachedFromTwoGroundsIsNumberedOnce)
{
    TestBoard b;
    b.led(4, 4);
    b.wire(6, 4, 9, 4);
    b.ground(9, 4);
    b.wire(6, 4, 6, 8);
    b.ground(6, 8);
    const OutputDiscovery d = findOutputs(b.c);
    EXPECT_EQ(b.c.outputCount, 1);
    EXPECT_TRUE(d.messages.empty());
    EXPECT_EQ(b.c.outputColourIndex, 1);
}

TEST(EngineDiscovery, NamesBelongToNumbers)
{
    TestBoard b;
    groundedLed(b, 2, 2);
    groundedLed(b, 2, 6);
    b.c.outputNames[1] = "Q";
    findOutputs(b.c);
    EXPECT_EQ(b.view.labels.at({LabelKind::NomSor, 1}).text, "Q");
    EXPECT_EQ(b.view.labels.at({LabelKind::NomSor, 2}).text, "S1");
    EXPECT_EQ(b.c.outputNames[2], "S1");

    // Erase the first LED: the second becomes number 1 and keeps the name of number 1.
    b.c.ledGrid.set(2, 2, 0);
    b.c.ledRightPinGrid.set(4, 2, 0);
    findOutputs(b.c);
    ASSERT_EQ(b.c.outputCount, 1);
    EXPECT_EQ(b.c.outputPoint[1], (Hole{2, 6}));
    EXPECT_EQ(b.c.outputNumberGrid(2, 2), 0);
    EXPECT_EQ(b.c.outputNumberGrid(2, 6), 1);
    EXPECT_EQ(b.view.labels.at({LabelKind::NomSor, 1}).text, "Q");
    EXPECT_EQ(b.view.labels.count({LabelKind::NomSor, 2}), 0u);
    EXPECT_EQ(b.view.markers.count({ImageKind::Repere, 2}), 0u);
    EXPECT_EQ(b.view.markers.count({ImageKind::Legend, 2}), 0u);
}

TEST(EngineDiscovery, FifteenOutputsThenTheMessage)
{
    TestBoard b;
    for (int r = 0; r < 17; ++r)
        groundedLed(b, 2, r);
    const OutputDiscovery d = findOutputs(b.c);
    EXPECT_TRUE(d.outputFound);
    EXPECT_EQ(b.c.outputCount, 15);
    EXPECT_EQ(b.c.outputColourIndex, 15);
    EXPECT_EQ(b.c.outputNumberGrid(2, 15), 0);
    EXPECT_EQ(b.c.outputNumberGrid(2, 16), 0);
    const std::string msg =
        " Gravelune ne peut pas gérer plus de 15 sorties !\n\n Veuillez effectuer les modifications nécessaires !";
    ASSERT_EQ(d.messages.size(), 2u);  // once for each refused LED
    EXPECT_EQ(d.messages[0], msg);
    ASSERT_EQ(b.view.errors.size(), 2u);
    EXPECT_EQ(b.view.errors[0].first, "GRAVELUNE - Erreur");
    EXPECT_EQ(b.view.errors[0].second, msg);

    struct Row {
        int n, legendLeft, nameLeft, width;
    } rows[] = {
        {1, 980, 1080, 0},     {9, 4980, 5080, 0},    {10, 5480, 5580, 350},
        {11, 5980, 6080, 350}, {12, 6560, 6660, 350}, {15, 8300, 8400, 350},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(b.view.markers.at({ImageKind::Legend, row.n}).left, row.legendLeft) << row.n;
        EXPECT_EQ(b.view.markers.at({ImageKind::Legend, row.n}).colour, row.n - 1) << row.n;
        EXPECT_EQ(b.view.markers.at({ImageKind::Repere, row.n}).colour, row.n - 1) << row.n;
        EXPECT_EQ(b.view.labels.at({LabelKind::NomSor, row.n}).left, row.nameLeft) << row.n;
        EXPECT_EQ(b.view.labels.at({LabelKind::NomSor, row.n}).text, "S" + std::to_string(row.n - 1));
        const int width = b.view.nameWidths.count(row.n) ? b.view.nameWidths.at(row.n) : 0;
        EXPECT_EQ(width, row.width) << row.n;
    }
}

TEST(EngineDiscovery, GroundedDisplayIsFoundButNotNumbered)
{
    TestBoard b;
    b.display(10, 10);          // ground pin (12, 15)
    b.wire(12, 15, 12, 18);
    b.ground(12, 18);
    const OutputDiscovery d = findOutputs(b.c);
    EXPECT_TRUE(d.outputFound);
    EXPECT_EQ(b.c.outputCount, 0);
}

TEST(EngineDiscovery, ClosedLoopOfWiresEnds)
{
    // A square of wires through a ground, and an LED wired into a corner.
    TestBoard b;
    b.chain({{10, 10}, {14, 10}, {14, 14}, {10, 14}, {10, 10}});
    b.ground(10, 10);
    b.led(16, 14);
    b.wire(18, 14, 14, 14);
    const OutputDiscovery d = findOutputs(b.c);
    EXPECT_TRUE(d.workListFull);
    EXPECT_TRUE(d.outputFound);
    EXPECT_EQ(b.c.outputCount, 1);
    EXPECT_EQ(b.c.outputPoint[1], (Hole{16, 14}));
}

TEST(EngineDiscovery, RefusedLedInALoopGivesOneMessagePerGround)
{
    TestBoard b;
    for (int r = 0; r < 15; ++r)
        groundedLed(b, 2, r);
    // A sixteenth LED whose cathode wire ends in a closed loop through a
    // ground, and which is also wired to a second ground.
    b.chain({{30, 20}, {34, 20}, {34, 24}, {30, 24}, {30, 20}});
    b.ground(30, 20);
    b.led(36, 24);
    b.wire(38, 24, 34, 24);
    b.wire(38, 24, 38, 28);
    b.ground(38, 28);
    const OutputDiscovery d = findOutputs(b.c);
    EXPECT_EQ(b.c.outputCount, 15);
    EXPECT_EQ(d.messages.size(), 2u);
    EXPECT_EQ(b.view.errors.size(), 2u);
}
