#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "files/circuit_file.h"
#include "files/circuit_rebuild.h"
#include "files_fixtures.h"
#include "recording_view.h"

using namespace gvl;

namespace {

// Records the part images in creation order, and how many had been created
// each time an output name was shown.
class OrderView : public RecordingView {
public:
    std::vector<std::pair<ImageKind, int>> created;
    std::vector<std::size_t> partsBeforeOutputName;
    void imageCreated(ImageKind k, int index, int picture, const ImagePlacement &p) override
    {
        RecordingView::imageCreated(k, index, picture, p);
        if (k != ImageKind::Segment && k != ImageKind::Rond)
            created.emplace_back(k, index);
    }
    void labelShown(LabelKind k, int index, const std::string &text, int left, int top, int colour) override
    {
        RecordingView::labelShown(k, index, text, left, top, colour);
        if (k == LabelKind::NomSor)
            partsBeforeOutputName.push_back(created.size());
    }
};

CircuitFileData readBack(const Circuit &c)
{
    const EncodedCircuit e = encodeCircuitFile(c);
    EXPECT_TRUE(e.ok()) << e.error;
    const CircuitFileRead read = decodeCircuitFile(e.bytes);
    EXPECT_TRUE(read.ok()) << read.error;
    return read.data;
}

std::unique_ptr<Circuit> rebuilt(const CircuitFileData &data, BoardView *view = nullptr)
{
    auto fresh = std::make_unique<Circuit>(2);
    fresh->setView(view);
    const FileStatus s = rebuildCircuitFromLayers(*fresh, data);
    EXPECT_TRUE(s.ok()) << s.error;
    return fresh;
}

CircuitFileData withCells(int inputs, std::vector<FileCell> cells)
{
    CircuitFileData d;
    d.inputCount = inputs;
    for (int i = 1; i <= inputs; ++i)
        d.inputNames[i] = "E" + std::to_string(i - 1);
    d.cells = std::move(cells);
    return d;
}

// The family of codes whose values are the indices of one kind (gate types: 0).
int indexFamily(int code)
{
    if (code == 2)
        return 0;
    if (code >= 3 && code <= 10)
        return 3;  // wires
    return code;
}

// An LED at (c, r) wired to a ground: cathode (c + 2, r) right to (c + 4, r),
// then down to the ground at (c + 4, r + 4).
void outputAt(Circuit &k, int c, int r)
{
    placeLed(k, c, r);
    createWire(k, c + 2, r, c + 4, r);
    createWire(k, c + 4, r, c + 4, r + 4);
    placeGround(k, c + 4, r + 4);
}

// A board with every kind, placed in an order that is not the scan order
// (no two bodies share a hole).
std::unique_ptr<Circuit> everyKind(BoardView *view = nullptr)
{
    auto k = std::make_unique<Circuit>(1);
    k->setView(view);
    k->setInputs(3);
    outputAt(*k, 44, 2);
    outputAt(*k, 12, 2);
    placeDisplay(*k, 40, 20);
    placeDisplay(*k, 33, 20);
    placeGate(*k, 5, 10, 6);
    placeGate(*k, 5, 1, 1);
    placeGate(*k, 5, 16, 8);
    createWire(*k, 0, 1, 5, 1);
    createWire(*k, 2, 30, 2, 27);
    createWire(*k, 10, 25, 6, 25);
    placePackage(*k, Kind::ChipOu4, 26, 1);
    placePackage(*k, Kind::ChipEt3, 20, 3);
    placePackage(*k, Kind::ChipOu3, 22, 15);
    placePackage(*k, Kind::ChipEt4, 24, 25);
    placePackage(*k, Kind::Adder1, 30, 12);
    placePackage(*k, Kind::Adder2, 36, 9);
    placePackage(*k, Kind::Adder4, 46, 12);
    placePackage(*k, Kind::Decoder, 12, 12);
    placeVcc(*k, 8, 20);
    placeVcc(*k, 3, 20);
    k->outputNames[1] = "Z";
    return k;
}

}  // namespace

class FilesRebuild : public ::testing::Test {};

TEST_F(FilesRebuild, WriteReadWriteGivesTheSameGroupsWithIndicesRenumbered)
{
    const auto original = everyKind();
    ASSERT_EQ(original->outputCount, 2);
    const Bytes first = encodeCircuitFile(*original).bytes;
    const auto copy = rebuilt(readBack(*original));
    const Bytes second = encodeCircuitFile(*copy).bytes;

    const int firstGroup = 4 + 3 + 2;  // no title, 3 inputs, 2 outputs
    const auto a = groupsOf(first, firstGroup);
    const auto b = groupsOf(second, firstGroup);
    ASSERT_EQ(a.size(), b.size());
    std::map<std::pair<int, int>, int> renumbered;  // (family, old index) -> new index
    std::map<std::pair<int, int>, int> original_of;  // (family, new index) -> old index
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(std::tuple(a[i].code, a[i].col, a[i].row), std::tuple(b[i].code, b[i].col, b[i].row)) << i;
        const int family = indexFamily(a[i].code);
        if (family == 0) {
            EXPECT_EQ(a[i].value, b[i].value);
            continue;
        }
        const auto [it, fresh] = renumbered.emplace(std::pair(family, a[i].value), b[i].value);
        EXPECT_EQ(it->second, b[i].value) << "one old index, one new index";
        const auto [back, freshBack] = original_of.emplace(std::pair(family, b[i].value), a[i].value);
        EXPECT_EQ(back->second, a[i].value) << "one new index, one old index";
    }
    // Parts placed out of scan order do change their indices.
    EXPECT_NE(first, second);
    // The header and every count come back.
    EXPECT_EQ(copy->outputCount, 2);
    EXPECT_EQ(copy->outputNames[1], "Z");
    for (int kind = 0; kind < kKindCount; ++kind)
        EXPECT_EQ(copy->kind(Kind(kind)).count, original->kind(Kind(kind)).count) << kind;
    EXPECT_EQ(copy->leadSerial, original->leadSerial);

    // A board already in scan order is written back unchanged.
    const auto again = rebuilt(readBack(*copy));
    EXPECT_EQ(encodeCircuitFile(*again).bytes, second);
}

TEST_F(FilesRebuild, PartsAreNumberedInScanOrder)
{
    Circuit k(1);
    k.setInputs(1);
    placeLed(k, 30, 5);
    placeLed(k, 10, 20);
    placeLed(k, 10, 4);
    const auto copy = rebuilt(readBack(k));
    EXPECT_EQ(copy->ledGrid(10, 4), 1);
    EXPECT_EQ(copy->ledGrid(10, 20), 2);
    EXPECT_EQ(copy->ledGrid(30, 5), 3);
    EXPECT_EQ(copy->kind(Kind::Led).anchor[1], (Hole{10, 4}));
}

TEST_F(FilesRebuild, TheTestsAtOneHoleRunInOrder)
{
    // One hole carrying an LED, the starts of four wires, a Vcc and a ground,
    // whose bodies lie apart: an LED first, then the wires up, right, down and
    // left, then the Vcc, then the ground.
    const int c = 20, r = 10;
    const std::vector<FileCell> cells = {
        {1, c, r, 4},
        {3, c, r, 1}, {8, c, r - 4, 1},
        {6, c, r, 2}, {9, c + 3, r, 2},
        {4, c, r, 3}, {7, c, r + 5, 3},
        {5, c, r, 4}, {10, c - 6, r, 4},
        {15, c, r, 7},
        {16, c, r, 7},
    };
    OrderView view;
    const auto copy = rebuilt(withCells(1, cells), &view);
    const std::vector<std::pair<ImageKind, int>> expected = {
        {ImageKind::Diode, 1}, {ImageKind::Co, 1}, {ImageKind::Co, 2}, {ImageKind::Co, 3}, {ImageKind::Co, 4},
        {ImageKind::Vcc, 1}, {ImageKind::Mas, 1},
    };
    EXPECT_EQ(view.created, expected);
    // Wires in their stored directions: up, right, down, left.
    const Hole ends[] = {{c, r - 4}, {c + 3, r}, {c, r + 5}, {c - 6, r}};
    for (int w = 1; w <= 4; ++w) {
        ASSERT_NE(copy->findWire(w), nullptr);
        EXPECT_EQ(copy->findWire(w)->first, (Hole{c, r}));
        EXPECT_EQ(copy->findWire(w)->last, ends[w - 1]);
    }
}

TEST_F(FilesRebuild, OutputsAreFoundOnceEveryPartIsBack)
{
    // An LED whose cathode is wired to a ground: one output. An LED scanned
    // after the ground comes back after it; a ground does not look for the
    // outputs while the board is half rebuilt.
    Circuit k(1);
    k.setInputs(1);
    placeLed(k, 10, 5);
    createWire(k, 12, 5, 15, 5);
    placeGround(k, 15, 5);
    placeLed(k, 40, 5);
    ASSERT_EQ(k.outputCount, 1);

    OrderView view;
    const auto copy = rebuilt(readBack(k), &view);
    EXPECT_EQ(copy->outputCount, 1);
    ASSERT_EQ(view.created.size(), 4u);
    EXPECT_EQ(view.partsBeforeOutputName, std::vector<std::size_t>{4});
}

// What no placement by hand makes, and what a save would turn into another
// board, is refused when the file is opened.
TEST_F(FilesRebuild, OverlappingPartsAndWiresOverOneStretchAreRefused)
{
    const auto column = [](int code, int c, int r, int length) {
        std::vector<FileCell> cells;
        for (int k = 0; k < length; ++k)
            cells.push_back({code, c, r + k, 1});
        return cells;
    };
    const auto both = [](std::vector<FileCell> a, const std::vector<FileCell> &b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    struct Case {
        const char *what;
        std::vector<FileCell> cells;
        const char *reason;
    } cases[] = {
        // Saved, the first wire lost its end and the file could never be opened again.
        {"two starts of one wire before one end", {{6, 2, 5, 1}, {6, 4, 5, 1}, {9, 6, 5, 1}},
         "deux connexions passent entre les trous (colonne 4, ligne 5) et (colonne 5, ligne 5)."},
        {"wires both ways over one stretch", {{6, 2, 5, 1}, {9, 6, 5, 1}, {5, 6, 5, 2}, {10, 2, 5, 2}},
         "deux connexions passent entre les trous (colonne 2, ligne 5) et (colonne 3, ligne 5)."},
        {"a wire inside another", {{4, 3, 1, 1}, {7, 3, 9, 1}, {4, 3, 4, 2}, {7, 3, 6, 2}},
         "deux connexions passent entre les trous (colonne 3, ligne 4) et (colonne 3, ligne 5)."},
        // Saved, one of the two adders was lost.
        {"four cells of one 1-bit adder", column(50, 4, 2, 4),
         "deux additionneurs 1 bit se recouvrent au trou (colonne 5, ligne 3)."},
        {"a chip run one hole too long", column(19, 4, 2, 9),
         "deux circuits intégrés de ce type se recouvrent au trou (colonne 5, ligne 3)."},
        {"two 4-bit adders side by side", both(column(14, 4, 2, 9), column(14, 6, 4, 9)),
         "deux additionneurs 4 bits se recouvrent au trou (colonne 7, ligne 4)."},
        {"two gates of one type", {{2, 5, 5, 1}, {2, 5, 7, 1}, {2, 5, 9, 1}, {21, 5, 5, 1}, {21, 5, 7, 1}, {21, 5, 9, 1}},
         "deux portes se recouvrent au trou (colonne 6, ligne 7)."},
        {"two displays", {{11, 10, 5, 1}, {11, 12, 7, 2}}, "deux afficheurs se recouvrent au trou (colonne 13, ligne 7)."},
    };
    for (const auto &k : cases) {
        Circuit fresh(2);
        EXPECT_EQ(rebuildCircuitFromLayers(fresh, withCells(1, k.cells)).error,
                  std::string("Ce fichier n'est pas un circuit lisible : ") + k.reason)
            << k.what;
    }
}

TEST_F(FilesRebuild, RunsAndPairsMustHoldOneValue)
{
    struct Case {
        const char *what;
        std::vector<FileCell> cells;
        Kind kind;
        std::vector<Hole> anchors;
    };
    const auto column = [](int code, int c, int r, std::vector<int> values) {
        std::vector<FileCell> cells;
        for (std::size_t k = 0; k < values.size(); ++k)
            cells.push_back({code, c, r + static_cast<int>(k), values[k]});
        return cells;
    };
    Case cases[] = {
        {"two chips stacked", column(17, 4, 2, {2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1}), Kind::ChipEt3,
         {{4, 2}, {4, 11}}},
        {"a run broken in the middle", column(13, 4, 2, {1, 1, 3, 1, 1}), Kind::Adder2, {}},
        {"a run one hole short", column(50, 4, 2, {1, 1}), Kind::Adder1, {}},
        {"a decoder reaching row 32", column(12, 4, 28, {1, 1, 1, 1, 1}), Kind::Decoder, {}},
        {"a decoder ending at row 31", column(12, 4, 27, {1, 1, 1, 1, 1}), Kind::Decoder, {{4, 27}}},
        {"a 4-input chip at the bottom", column(20, 4, 25, {1, 1, 1, 1, 1, 1, 1, 1}), Kind::ChipOu4, {{4, 25}}},
        {"gate pair of two indices", {{2, 5, 5, 1}, {2, 5, 7, 1}, {21, 5, 5, 1}, {21, 5, 7, 2}}, Kind::Gate, {}},
        {"gate pair of two types", {{2, 5, 5, 1}, {2, 5, 7, 2}, {21, 5, 5, 1}, {21, 5, 7, 1}}, Kind::Gate, {}},
        {"one-input gates", {{2, 5, 5, 7}, {2, 5, 8, 8}, {21, 5, 5, 1}, {21, 5, 8, 1}}, Kind::Gate, {{5, 5}, {5, 8}}},
        {"values of zero or less", {{1, 3, 3, 0}, {15, 4, 4, -1}, {11, 6, 6, -5}, {2, 8, 8, -7}}, Kind::Led, {}},
    };
    for (const auto &k : cases) {
        const auto copy = rebuilt(withCells(1, k.cells));
        std::vector<Hole> anchors;
        for (int i = 1; i <= copy->kind(k.kind).serial; ++i)
            anchors.push_back(copy->kind(k.kind).anchor[i]);
        EXPECT_EQ(anchors, k.anchors) << k.what;
        EXPECT_FALSE(copy->boardHasParts() && k.anchors.empty()) << k.what;
    }
}

// Two gates of one type stacked in a column, the lower one placed first: the
// new index of the upper gate must not pass for the stored index of the lower.
TEST_F(FilesRebuild, StackedGatesPlacedBottomUpComeBackAsTheyWere)
{
    Circuit k(1);
    k.setInputs(1);
    placeGate(k, 6, 8, 2);  // index 1, inputs at rows 8 and 10
    placeGate(k, 6, 4, 2);  // index 2, inputs at rows 4 and 6
    const auto copy = rebuilt(readBack(k));
    ASSERT_EQ(copy->kind(Kind::Gate).count, 2);
    EXPECT_EQ(copy->kind(Kind::Gate).anchor[1], (Hole{6, 4}));
    EXPECT_EQ(copy->kind(Kind::Gate).anchor[2], (Hole{6, 8}));
    EXPECT_EQ(copy->gateIndexGrid(6, 6), 1);
    EXPECT_EQ(copy->gateIndexGrid(6, 8), 2);
}

TEST_F(FilesRebuild, AWireEndsAtTheFirstMatchingHole)
{
    const auto copy = rebuilt(withCells(1, {{6, 2, 5, 1}, {9, 6, 5, 1}, {9, 9, 5, 1}}));
    ASSERT_EQ(copy->kind(Kind::Wire).count, 1);
    EXPECT_EQ(copy->findWire(1)->last, (Hole{6, 5}));
}

TEST_F(FilesRebuild, DisplaysAreNumberedInRebuildOrder)
{
    Circuit k(1);
    k.setInputs(1);
    placeDisplay(k, 40, 10);
    placeDisplay(k, 20, 10);
    ASSERT_EQ(k.displayNumber[1], 1);
    const auto copy = rebuilt(readBack(k));
    EXPECT_EQ(copy->displayGrid(20, 10), 1);
    EXPECT_EQ(copy->displayNumber[1], 1);
    EXPECT_EQ(copy->displayPin[1], (Hole{22, 9}));
    EXPECT_EQ(copy->displayPin[2], (Hole{42, 9}));
}

TEST_F(FilesRebuild, OutputsAreFoundAndNamedByNumber)
{
    Circuit k(1);
    k.setInputs(2);
    outputAt(k, 10, 3);
    outputAt(k, 20, 3);
    ASSERT_EQ(k.outputCount, 2);
    CircuitFileData data = readBack(k);
    data.outputNames[1] = "Fin";
    data.outputNames[2] = "";  // no stored name: the default of its number
    data.outputNames[3] = "X";  // a name for a number no output takes
    const auto copy = rebuilt(data);
    EXPECT_EQ(copy->outputCount, 2);
    EXPECT_EQ(copy->outputNames[1], "Fin");
    EXPECT_EQ(copy->outputNames[2], "S1");
    EXPECT_EQ(copy->outputPoint[1], (Hole{10, 3}));
    EXPECT_EQ(copy->outputNumberGrid(20, 3), 2);
}

TEST_F(FilesRebuild, HeaderValuesAndFlagsOfALoadedCircuit)
{
    CircuitFileData d = withCells(4, {{15, 9, 9, 3}});
    d.inputNames[3] = "Cé";
    d.hasTitle = true;
    d.titleText = "Mon circuit";
    d.titleFont = TitleFont{"Arial", 205000, true, true, false, false, 0xFF};
    const auto copy = rebuilt(d);
    EXPECT_EQ(copy->inputCount, 4);
    EXPECT_EQ(copy->inputNames[3], "Cé");
    EXPECT_EQ(copy->inputNames[4], "E3");
    EXPECT_EQ(copy->inputPinGrid(0, 10), 1);
    EXPECT_EQ(copy->titleText, "Mon circuit");
    EXPECT_EQ(copy->title.sizeTenThousandths, 205000);  // 20.5 points, kept as stored
    EXPECT_EQ(copy->title.colour, 0xFF);
    EXPECT_TRUE(copy->hasFileName);
    EXPECT_FALSE(copy->modified);
    EXPECT_EQ(copy->kind(Kind::Vcc).count, 1);
    EXPECT_EQ(copy->vccGrid(9, 9), 1);
}

TEST_F(FilesRebuild, MorePartsThanACircuitHoldsIsRefused)
{
    std::vector<FileCell> leds;
    for (int c = 0; c < 17 && leds.size() < 501; ++c)
        for (int r = 0; r < 33 && leds.size() < 501; ++r)
            leds.push_back({1, c * 3, r, 1});
    std::vector<FileCell> displays;
    for (int n = 0; n < 5; ++n)
        displays.push_back({11, 5 + 8 * n, 10, n + 1});
    struct Case { std::vector<FileCell> cells; const char *error; } cases[] = {
        {leds, "Ce fichier n'est pas un circuit lisible : il contient plus de DEL qu'un circuit ne peut en recevoir."},
        {displays, "Ce fichier n'est pas un circuit lisible : il contient plus d'afficheurs qu'un circuit ne peut en recevoir."},
    };
    for (const auto &k : cases) {
        Circuit fresh(2);
        EXPECT_EQ(rebuildCircuitFromLayers(fresh, withCells(1, k.cells)).error, k.error);
    }
}

class FilesRebuildDisk : public FilesFolder {};

TEST_F(FilesRebuildDisk, SavedBoardOpensWithTheSameParts)
{
    RecordingView before;
    const auto original = everyKind(&before);
    const std::string p = path("tout.gvl");
    ASSERT_TRUE(writeCircuitFile(*original, p).ok());
    const CircuitFileRead read = readCircuitFile(p);
    ASSERT_TRUE(read.ok()) << read.error;
    RecordingView after;
    const auto copy = rebuilt(read.data, &after);

    const auto imagesByKind = [](const RecordingView &v) {
        std::map<ImageKind, int> n;
        for (const auto &[key, image] : v.images)
            ++n[key.first];
        return n;
    };
    EXPECT_EQ(imagesByKind(after), imagesByKind(before));
    EXPECT_EQ(after.leads.size(), before.leads.size());
    for (int kind = 0; kind < kKindCount; ++kind)
        EXPECT_EQ(copy->kind(Kind(kind)).count, original->kind(Kind(kind)).count) << kind;
}
