/*
 * Tests that placing and removing a packaged part (three- and two-gate chips, decoder, adders)
 * writes and then clears its whole footprint on a circuit. The footprint covers pin holes, body
 * holes, the per-kind index grid, leads and picture, and is checked through a TestBoard whose view
 * records what the core reports. A table of cases gives each kind's anchor, pins, body rectangle,
 * picture and index grid, and two parameterised tests run over it. Further tests cover kinds
 * without a package, pins kept by a wire, removal where nothing is anchored, index numbering and
 * refusal when indexes or leads run out.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/circuit.h"
#include "editing/package_footprint.h"
#include "editing/package_parts.h"
#include "engine_board.h"

using namespace gvl;

namespace {

// Holes of column c from row r1 to r2 inclusive: column(5, 4, 12) gives the nine holes (5,4) to
// (5,12). Gives none when r1 > r2.
std::vector<Hole> column(int c, int r1, int r2)
{
    std::vector<Hole> holes;
    for (int r = r1; r <= r2; ++r)
        holes.push_back({c, r});
    return holes;
}

// One kind's expected footprint. The body rectangle is inclusive on all four sides, and its holes
// that are not pins must read hole state 3. indexGrid is a member pointer to the circuit's grid
// for this kind, which should hold the part index on input pins only.
struct PackageCase {
    const char *name;
    Kind kind;
    Hole anchor;
    std::vector<Hole> inputs;
    std::vector<Hole> outputs;
    int bodyLeft, bodyRight, bodyTop, bodyBottom;
    ImageKind image;
    int picture;
    Point imageCorner;
    const Layer33 Circuit::*indexGrid;
};

// Built once as a static so that ValuesIn and the test-name generator read the same vector. Lead
// counts follow from the pins: ChipEt3 has 9 inputs and 3 outputs, so 12 leads; ChipEt4 has 8 + 2
// = 10.
const std::vector<PackageCase> &packageCases()
{
    static const std::vector<PackageCase> cases{
        {"ChipEt3", Kind::ChipEt3, {5, 4}, column(5, 4, 12), {{12, 5}, {12, 8}, {12, 11}}, 6, 11, 4, 12,
         ImageKind::ChipsEt3, 27, {2110, 1670}, &Circuit::chipEt3Grid},
        {"ChipOu3", Kind::ChipOu3, {5, 4}, column(5, 4, 12), {{12, 5}, {12, 8}, {12, 11}}, 6, 11, 4, 12,
         ImageKind::ChipsOu3, 28, {2110, 1670}, &Circuit::chipOu3Grid},
        {"ChipEt4", Kind::ChipEt4, {5, 4}, column(5, 4, 11), {{11, 6}, {11, 9}}, 6, 10, 4, 11,
         ImageKind::ChipsEt4, 29, {2100, 1670}, &Circuit::chipEt4Grid},
        {"ChipOu4", Kind::ChipOu4, {5, 4}, column(5, 4, 11), {{11, 6}, {11, 9}}, 6, 10, 4, 11,
         ImageKind::ChipsOu4, 30, {2100, 1670}, &Circuit::chipOu4Grid},
        {"Decoder", Kind::Decoder, {10, 5}, column(10, 5, 9), column(16, 4, 10), 11, 15, 4, 10,
         ImageKind::Decodeur, 19, {3120, 1690}, &Circuit::decoderGrid},
        {"Adder4", Kind::Adder4, {3, 2}, column(3, 2, 10), {{10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 9}}, 4, 9, 2,
         10, ImageKind::Adition4, 22, {1710, 1270}, &Circuit::adder4Grid},
        {"Adder2", Kind::Adder2, {3, 2}, column(3, 2, 6), {{8, 3}, {8, 4}, {8, 5}}, 4, 7, 2, 6, ImageKind::Adition2,
         21, {1710, 1270}, &Circuit::adder2Grid},
        {"Adder1", Kind::Adder1, {20, 10}, column(20, 10, 12), {{23, 10}, {23, 12}}, 21, 22, 10, 12,
         ImageKind::Adition1, 31, {5080, 2900}, &Circuit::adder1Grid},
    };
    return cases;
}

// Carries only the PackageCase parameter.
class PackageFootprints : public ::testing::Test, public ::testing::WithParamInterface<PackageCase> {};

// Inclusive on every edge, matching the body bounds in the table.
bool inBody(const PackageCase &p, int c, int r)
{
    return c >= p.bodyLeft && c <= p.bodyRight && r >= p.bodyTop && r <= p.bodyBottom;
}

}  // namespace

// Placing and erasing change the program-wide editing values.
class PackageRemoval : public ::testing::Test {};
class PackagePlacement : public ::testing::Test {};

TEST_P(PackageFootprints, PlacementWritesPinsBodyLeadsAndImage)
{
    const PackageCase &p = GetParam();
    TestBoard board(1);
    Circuit &c = board.c;
    // leadSerial counts the leads handed out, so this part's leads are numbered leadsBefore + 1 to
    // leadsBefore + pinCount.
    const int leadsBefore = c.leadSerial;

    // The first part of its kind on a fresh board takes index 1.
    const int index = placePackage(c, p.kind, p.anchor.col, p.anchor.row);
    ASSERT_EQ(index, 1);
    EXPECT_EQ(c.kind(p.kind).count, 1);
    EXPECT_EQ(c.kind(p.kind).serial, 1);
    EXPECT_EQ(c.kind(p.kind).anchor[1], p.anchor);
    const int pinCount = static_cast<int>(p.inputs.size() + p.outputs.size());
    EXPECT_EQ(c.leadSerial - leadsBefore, pinCount);
    EXPECT_EQ(packageFootprint(p.kind)->leadCount(), pinCount);

    // Leads in order: inputs top to bottom toward the right, then outputs toward the left, all black.
    int lead = leadsBefore;
    for (const Hole &h : p.inputs) {
        ++lead;
        EXPECT_EQ(c.leadRight(h.col, h.row), lead) << h.col << "," << h.row;
        EXPECT_EQ(board.view.leads.at(lead).colour, 0);
        // An input's lead runs 150 right of the hole centre; an output's runs 150 left.
        EXPECT_EQ(board.view.leads.at(lead).x2, holeCentre(h.col, h.row).x + 150);
    }
    for (const Hole &h : p.outputs) {
        ++lead;
        EXPECT_EQ(c.leadLeft(h.col, h.row), lead) << h.col << "," << h.row;
        EXPECT_EQ(board.view.leads.at(lead).x2, holeCentre(h.col, h.row).x - 150);
    }

    // Dereferences the member pointer to reach this kind's index grid.
    const Layer33 &grid = c.*(p.indexGrid);
    std::set<std::pair<int, int>> pins;
    for (const Hole &h : p.inputs) {
        pins.insert({h.col, h.row});
        // Pins read hole state 1. packagePinGrid marks inputs 1 and outputs 2, and feedOne in
        // random_board.h relies on that split.
        EXPECT_EQ(c.holeState(h.col, h.row), 1);
        EXPECT_EQ(c.packagePinGrid(h.col, h.row), 1);
        EXPECT_EQ(grid(h.col, h.row), index);
    }
    for (const Hole &h : p.outputs) {
        pins.insert({h.col, h.row});
        EXPECT_EQ(c.holeState(h.col, h.row), 1);
        EXPECT_EQ(c.packagePinGrid(h.col, h.row), 2);
        EXPECT_EQ(grid(h.col, h.row), 0);
    }
    // Nothing outside the footprint is touched (the input hole (0, 1) aside).
    for (int col = 0; col < kColumns; ++col)
        for (int r = 0; r < kRows; ++r) {
            // (0, 1) is the board's input hole, which already reads 1 before any part is placed.
            if (pins.count({col, r}) || (col == 0 && r == 1))
                continue;
            EXPECT_EQ(c.holeState(col, r), inBody(p, col, r) ? 3 : 0) << col << "," << r;
            EXPECT_EQ(c.packagePinGrid(col, r), 0) << col << "," << r;
        }

    ASSERT_TRUE(board.view.hasImage(p.image, index));
    const RecordedImage &img = board.view.images.at({p.image, index});
    EXPECT_EQ(img.picture, p.picture);
    EXPECT_EQ(img.placement.left, p.imageCorner.x);
    EXPECT_EQ(img.placement.top, p.imageCorner.y);
    // Only the decoder also gets a Rond picture, under the same index.
    EXPECT_EQ(board.view.hasImage(ImageKind::Rond, index), p.kind == Kind::Decoder);
}

TEST_P(PackageFootprints, RemovalClearsEverythingButTheImage)
{
    const PackageCase &p = GetParam();
    TestBoard board(1);
    Circuit &c = board.c;
    const int index = placePackage(c, p.kind, p.anchor.col, p.anchor.row);
    // Cleared here so the check after removal proves that removal itself sets the flag.
    c.modified = false;

    removePackage(c, p.kind, p.anchor.col, p.anchor.row);
    EXPECT_EQ(c.kind(p.kind).count, 0);
    // serial keeps the last index handed out, so a removed index is not handed out again.
    EXPECT_EQ(c.kind(p.kind).serial, 1);
    EXPECT_TRUE(c.modified);
    EXPECT_TRUE(board.view.leads.empty());
    EXPECT_TRUE(board.view.hasImage(p.image, index));  // the caller removes it
    const Layer33 &grid = c.*(p.indexGrid);
    for (int col = 0; col < kColumns; ++col)
        for (int r = 0; r < kRows; ++r) {
            // Only the input hole keeps state 1. Pins, body and leads all return to zero.
            EXPECT_EQ(c.holeState(col, r), col == 0 && r == 1 ? 1 : 0) << col << "," << r;
            EXPECT_EQ(c.packagePinGrid(col, r), 0);
            EXPECT_EQ(grid(col, r), 0);
            EXPECT_EQ(c.leadLeft(col, r) | c.leadRight(col, r), 0);
        }
}

// Names each instantiated test after its case, so the names in the table must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(PackageKinds, PackageFootprints, ::testing::ValuesIn(packageCases()),
                         [](const auto &info) { return std::string(info.param.name); });

// For each kind without a package, placePackage refuses with 0 and counts nothing.
TEST(PackageFootprint, OnlyPackagedKindsHaveOne)
{
    for (Kind k : {Kind::Gate, Kind::Led, Kind::Wire, Kind::Display, Kind::Vcc, Kind::Ground}) {
        EXPECT_FALSE(isPackageKind(k));
        Circuit c(1);
        EXPECT_EQ(placePackage(c, k, 5, 5), 0);
        EXPECT_EQ(c.kind(k).count, 0);
    }
}

TEST_F(PackageRemoval, PinsWithAnotherConnectionStayConnectionPoints)
{
    // kept is the wire end on a pin. After the part goes it must still read state 1 but no longer
    // be a package pin.
    struct Case {
        const char *what;
        Kind kind;
        Hole anchor;
        Hole wireFrom, wireTo;
        Hole kept;
    };
    const Case cases[] = {
        {"wire leaving a chip output", Kind::ChipEt3, {5, 4}, {12, 5}, {16, 5}, {12, 5}},
        {"wire arriving at a chip input", Kind::ChipOu4, {5, 4}, {1, 7}, {5, 7}, {5, 7}},
        {"wire leaving the middle 2-bit adder output", Kind::Adder2, {3, 2}, {8, 4}, {12, 4}, {8, 4}},
        {"wire leaving a decoder output downward", Kind::Decoder, {10, 5}, {16, 10}, {16, 14}, {16, 10}},
        {"wire arriving from above at a decoder output", Kind::Decoder, {10, 5}, {16, 0}, {16, 4}, {16, 4}},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        TestBoard board(1);
        Circuit &c = board.c;
        placePackage(c, k.kind, k.anchor.col, k.anchor.row);
        // The wire's two leads are numbered after the part's, since the part was placed first.
        board.wire(k.wireFrom.col, k.wireFrom.row, k.wireTo.col, k.wireTo.row);
        const int wireLeads = 2;
        const int partLeads = packageFootprint(k.kind)->leadCount();

        removePackage(c, k.kind, k.anchor.col, k.anchor.row);
        EXPECT_EQ(c.holeState(k.kept.col, k.kept.row), 1);
        EXPECT_EQ(c.packagePinGrid(k.kept.col, k.kept.row), 0);
        EXPECT_EQ(static_cast<int>(board.view.leads.size()), wireLeads);
        // The wire's own leads are the last two.
        EXPECT_TRUE(board.view.leads.count(partLeads + 1));
        EXPECT_TRUE(board.view.leads.count(partLeads + 2));
        int connectionPoints = 0;
        for (int col = 0; col < kColumns; ++col)
            for (int r = 0; r < kRows; ++r)
                connectionPoints += c.holeState(col, r) != 0;
        // The input hole (0, 1), both wire ends, nothing else.
        EXPECT_EQ(connectionPoints, 3);
    }
}

// Anchored at (0, 1), Adder1's first input pin lies on the input hole. That hole stays 1, while
// its other input pin (0, 2) and its output (3, 1) go back to 0.
TEST_F(PackageRemoval, AnInputPinOnASwitchHoleStaysAConnectionPoint)
{
    TestBoard board(1);
    placePackage(board.c, Kind::Adder1, 0, 1);
    removePackage(board.c, Kind::Adder1, 0, 1);
    EXPECT_EQ(board.c.holeState(0, 1), 1);
    EXPECT_EQ(board.c.holeState(0, 2), 0);
    EXPECT_EQ(board.c.holeState(3, 1), 0);
}

TEST_F(PackageRemoval, NothingHappensWhereNoPartOfTheKindIsAnchored)
{
    TestBoard board(1);
    Circuit &c = board.c;
    placePackage(c, Kind::ChipEt3, 5, 4);
    c.modified = false;
    // Same anchor but another kind: no effect.
    removePackage(c, Kind::ChipOu3, 5, 4);  // another kind
    // Right kind, but nothing is anchored at this hole.
    removePackage(c, Kind::ChipEt3, 20, 4); // nothing there
    EXPECT_EQ(c.kind(Kind::ChipEt3).count, 1);
    EXPECT_EQ(c.kind(Kind::ChipOu3).count, 0);
    EXPECT_EQ(c.holeState(5, 4), 1);
    // The twelve leads of the ChipEt3 placed above are still there.
    EXPECT_EQ(board.view.leads.size(), 12u);
    EXPECT_FALSE(c.modified);
}

TEST_F(PackagePlacement, ANewPlacementAlwaysTakesANewIndex)
{
    Circuit c(1);
    // Removal leaves serial at 1, so the second placement takes index 2 while count returns to 1.
    // The index grid at the last input pin (5, 12) and anchor[2] both reflect the new index.
    EXPECT_EQ(placeChipOu3(c, 5, 4), 1);
    removeChipOu3(c, 5, 4);
    EXPECT_EQ(placeChipOu3(c, 5, 4), 2);
    EXPECT_EQ(c.kind(Kind::ChipOu3).count, 1);
    EXPECT_EQ(c.chipOu3Grid(5, 12), 2);
    EXPECT_EQ(c.kind(Kind::ChipOu3).anchor[2], (Hole{5, 4}));
}

TEST_F(PackagePlacement, RefusedWhenTheCircuitHasNoIndexOrLeadLeft)
{
    {
        Circuit c(1);
        c.leadSerial = kMaxLeadIndex - 11;  // a three-gate chip needs 12
        EXPECT_EQ(placeChipEt3(c, 5, 4), 0);
        // A refused placement uses no lead and writes no hole.
        EXPECT_EQ(c.leadSerial, kMaxLeadIndex - 11);
        EXPECT_EQ(c.holeState(5, 4), 0);
        EXPECT_EQ(c.kind(Kind::ChipEt3).count, 0);
        // With 11 leads left, a chip needing 10 still fits.
        EXPECT_EQ(placeChipEt4(c, 5, 4), 1);  // a two-gate chip needs 10
    }
    {
        Circuit c(1);
        // With serial already at kMaxPartIndex no index is left, so the decoder is refused.
        c.kind(Kind::Decoder).serial = kMaxPartIndex;
        EXPECT_EQ(placeDecoder(c, 10, 5), 0);
        EXPECT_EQ(c.kind(Kind::Decoder).count, 0);
        EXPECT_EQ(c.decoderGrid(10, 5), 0);
    }
}
