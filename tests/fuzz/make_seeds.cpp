// Writes the seed corpus of the fuzz target: files of every kind of part,
// built by hand as a user builds them and saved by the program's own writer,
// and a few damaged ones. Run: fuzz_seeds tests/fuzz/seeds

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/circuit.h"
#include "editing/tool_codes.h"
#include "engine/output_discovery.h"
#include "exercise/exercise.h"
#include "exercise/exercise_record.h"
#include "files/circuit_file.h"
#include "files/file_records.h"
#include "hand_built_boards.h"
#include "labels/title.h"

using namespace gvl;

namespace {

std::filesystem::path folder;

std::vector<std::uint8_t> encoded(const Circuit &c)
{
    const EncodedCircuit e = encodeCircuitFile(c);
    if (!e.ok()) {
        std::fprintf(stderr, "fuzz_seeds: %s\n", e.error.c_str());
        std::exit(1);
    }
    return e.bytes;
}

void put(const std::string &name, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void must(int index, const char *what)
{
    if (index == 0) {
        std::fprintf(stderr, "fuzz_seeds: the rules refused %s\n", what);
        std::exit(1);
    }
}

// Two inputs into one gate of the type, its output on an LED wired to a
// ground: a board that passes the checks, so that its table is computed.
std::unique_ptr<Circuit> gateBoard(int type)
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(2);
    HandBuilder b(*c);
    const bool one = isOneInputGate(type);
    must(b.gate(5, 1, type), "the gate");
    must(b.wire({0, 1}, {5, 1}), "the wire from E0");
    if (!one) {
        must(b.wire({0, 4}, {3, 4}), "the wire from E1");
        must(b.wire({3, 4}, {3, 3}), "the wire up");
        must(b.wire({3, 3}, {5, 3}), "the wire into the lower input");
    }
    const int out = one ? 1 : 2;
    must(b.led(10, out), "the LED");
    must(b.wire({8, out}, {10, out}), "the wire to the LED");
    must(b.ground(14, 8), "the ground");
    must(b.wire({12, out}, {14, out}), "the wire from the cathode");
    must(b.wire({14, out}, {14, 8}), "the wire to the ground");
    return c;
}

// ---- finished circuits of every kind, which reach a truth table

// A chain of wires from each hole to the next.
void chain(HandBuilder &b, std::initializer_list<Hole> holes)
{
    const Hole *prev = nullptr;
    for (const Hole &h : holes) {
        if (prev)
            must(b.wire(*prev, h), "a wire");
        prev = &h;
    }
}

// An LED whose anode is at (c, r), its cathode wired to a ground two holes
// further right.
void ledToGround(HandBuilder &b, int c, int r)
{
    must(b.led(c, r), "an LED");
    must(b.ground(c + 4, r), "a ground");
    chain(b, {{c + 2, r}, {c + 4, r}});
}

constexpr int kAnd = 1;
constexpr int kOr = 3;
constexpr int kXor = 5;

// Three inputs, five gates: the sum and the carry of a full adder.
std::unique_ptr<Circuit> fullAdderOfGates()
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(3);
    HandBuilder b(*c);
    must(b.gate(10, 1, kXor), "a gate");
    must(b.gate(20, 2, kXor), "a gate");
    must(b.gate(10, 12, kAnd), "a gate");
    must(b.gate(20, 8, kAnd), "a gate");
    must(b.gate(30, 10, kOr), "a gate");
    chain(b, {{0, 1}, {6, 1}, {10, 1}});
    chain(b, {{0, 4}, {4, 4}, {4, 3}, {10, 3}});
    chain(b, {{0, 7}, {18, 7}, {18, 4}, {20, 4}});
    chain(b, {{13, 2}, {16, 2}, {20, 2}});
    chain(b, {{6, 1}, {6, 12}, {10, 12}});
    chain(b, {{4, 4}, {4, 14}, {10, 14}});
    chain(b, {{18, 7}, {18, 8}, {20, 8}});
    chain(b, {{16, 2}, {16, 10}, {20, 10}});
    chain(b, {{23, 9}, {27, 9}, {27, 10}, {30, 10}});
    chain(b, {{13, 13}, {28, 13}, {28, 12}, {30, 12}});
    chain(b, {{23, 3}, {26, 3}});
    ledToGround(b, 26, 3);
    chain(b, {{33, 11}, {36, 11}});
    ledToGround(b, 36, 11);
    return c;
}

// A BCD decoder enabled by a Vcc, its code from E0..E3, each segment output
// wired to display 1, the display grounded; with `led`, segment a also
// lights an LED, so that the table opens on the outputs.
std::unique_ptr<Circuit> decoderToDisplay(bool led)
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(4);
    HandBuilder b(*c);
    must(b.package(Kind::Decoder, 10, 2), "the decoder");
    must(b.vcc(7, 2), "the Vcc");
    chain(b, {{7, 2}, {10, 2}});
    chain(b, {{0, 1}, {5, 1}, {5, 3}, {10, 3}});
    chain(b, {{0, 4}, {10, 4}});
    chain(b, {{0, 7}, {8, 7}, {8, 5}, {10, 5}});
    chain(b, {{0, 10}, {9, 10}, {9, 6}, {10, 6}});
    must(b.display(30, 12), "the display");
    chain(b, {{16, 1}, {32, 1}, {32, 11}});
    chain(b, {{16, 2}, {38, 2}, {38, 12}, {34, 12}});
    chain(b, {{16, 3}, {37, 3}, {37, 14}, {34, 14}});
    chain(b, {{16, 4}, {36, 4}, {36, 16}, {34, 16}});
    chain(b, {{16, 5}, {26, 5}, {26, 16}, {30, 16}});
    chain(b, {{16, 6}, {28, 6}, {28, 12}, {30, 12}});
    chain(b, {{16, 7}, {27, 7}, {27, 14}, {30, 14}});
    chain(b, {{32, 17}, {32, 19}});
    must(b.ground(32, 19), "the display's ground");
    if (led) {
        chain(b, {{32, 1}, {42, 1}});
        ledToGround(b, 42, 1);
    }
    return c;
}

// A three-input and a four-input gate chip of one kind, fed by E0..E3.
std::unique_ptr<Circuit> gateChips(Kind three, Kind four)
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(4);
    HandBuilder b(*c);
    must(b.package(three, 10, 1), "the three-input chip");
    must(b.package(four, 10, 12), "the four-input chip");
    chain(b, {{0, 1}, {2, 1}, {10, 1}});
    chain(b, {{2, 1}, {2, 12}, {10, 12}});
    chain(b, {{0, 4}, {3, 4}, {3, 2}, {10, 2}});
    chain(b, {{3, 4}, {3, 13}, {10, 13}});
    chain(b, {{0, 7}, {4, 7}, {4, 3}, {10, 3}});
    chain(b, {{4, 7}, {4, 14}, {10, 14}});
    chain(b, {{0, 10}, {5, 10}, {5, 15}, {10, 15}});
    chain(b, {{17, 2}, {20, 2}});
    ledToGround(b, 20, 2);
    chain(b, {{16, 14}, {20, 14}});
    ledToGround(b, 20, 14);
    return c;
}

// Nine inputs to the nine input pins of a package anchored at (10, 9).
void nineInputsToPins(HandBuilder &b)
{
    const int column[10] = {0, 2, 4, 5, 3, 0, 6, 8, 7, 9};
    for (int n = 1; n <= 9; ++n) {
        const Hole in = inputHole(n);
        const int pinRow = 8 + n;
        if (pinRow == in.row)
            chain(b, {in, {10, pinRow}});
        else
            chain(b, {in, {column[n], in.row}, {column[n], pinRow}, {10, pinRow}});
    }
}

// Nine inputs: a 4-bit adder (A = E0..E3, B = E4..E7, carry in E8) and its
// five result bits on LEDs.
std::unique_ptr<Circuit> fourBitAdder()
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(9);
    HandBuilder b(*c);
    must(b.package(Kind::Adder4, 10, 9), "the 4-bit adder");
    nineInputsToPins(b);
    const int outRows[] = {10, 11, 12, 13, 16};
    const int ledRows[] = {2, 5, 8, 19, 22};
    const int turn[] = {23, 22, 21, 20, 19};
    for (int bit = 0; bit < 5; ++bit) {
        chain(b, {{17, outRows[bit]}, {turn[bit], outRows[bit]}, {turn[bit], ledRows[bit]}, {26, ledRows[bit]}});
        ledToGround(b, 26, ledRows[bit]);
    }
    return c;
}

// Nine inputs on a three-input AND chip, its three outputs on LEDs.
std::unique_ptr<Circuit> nineInputChip()
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(9);
    HandBuilder b(*c);
    must(b.package(Kind::ChipEt3, 10, 9), "the chip");
    nineInputsToPins(b);
    for (int row : {10, 13, 16}) {
        chain(b, {{17, row}, {20, row}});
        ledToGround(b, 20, row);
    }
    return c;
}

// A 1-bit adder whose carry comes back to its own third input: a loop.
std::unique_ptr<Circuit> adderLoop()
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(1);
    HandBuilder b(*c);
    must(b.package(Kind::Adder1, 10, 1), "the 1-bit adder");
    chain(b, {{0, 1}, {10, 1}});
    chain(b, {{13, 3}, {15, 3}, {15, 6}, {8, 6}, {8, 3}, {10, 3}});
    chain(b, {{13, 1}, {15, 1}});
    ledToGround(b, 15, 1);
    return c;
}

// Three inputs into a 1-bit adder, its sum and carry on LEDs.
std::unique_ptr<Circuit> oneBitAdder()
{
    auto c = std::make_unique<Circuit>(1);
    c->setInputs(3);
    HandBuilder b(*c);
    must(b.package(Kind::Adder1, 10, 1), "the 1-bit adder");
    chain(b, {{0, 1}, {10, 1}});
    chain(b, {{0, 4}, {6, 4}, {6, 2}, {10, 2}});
    chain(b, {{0, 7}, {8, 7}, {8, 3}, {10, 3}});
    chain(b, {{13, 1}, {16, 1}});
    ledToGround(b, 16, 1);
    chain(b, {{13, 3}, {14, 3}, {14, 6}, {16, 6}});
    ledToGround(b, 16, 6);
    return c;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 64;
    }
    folder = argv[1];
    std::filesystem::create_directories(folder);

    Circuit empty(1);
    put("empty.gvl", encoded(empty));

    for (int type = 1; type <= 8; ++type) {
        auto c = gateBoard(type);
        if (type == 1) {
            c->inputNames[1] = "A";
            c->inputNames[2] = "Bé";
            c->outputNames[1] = "S";
            setTitle(*c, "Porte ET", TitleFont{"DejaVu Sans", 105000, true, false, false, false, 0x0000FF});
        }
        put("gate" + std::to_string(type) + ".gvl", encoded(*c));
    }

    // Every kind of part at random places, with random wires between them.
    const std::pair<const char *, Kind> kinds[] = {
        {"led", Kind::Led},         {"vcc", Kind::Vcc},         {"ground", Kind::Ground},
        {"display", Kind::Display}, {"decoder", Kind::Decoder}, {"adder1", Kind::Adder1},
        {"adder2", Kind::Adder2},   {"adder4", Kind::Adder4},   {"chipet3", Kind::ChipEt3},
        {"chipou3", Kind::ChipOu3}, {"chipet4", Kind::ChipEt4}, {"chipou4", Kind::ChipOu4},
    };
    std::mt19937 random(2026);
    for (int k = 0; k < 2; ++k)
        put("mixed" + std::to_string(k) + ".gvl", encoded(*randomHandBuiltBoard(random, 10, 12)));
    for (const auto &[name, kind] : kinds) {
        // Boards until one holds the kind (a board of random parts holds most of them).
        for (;;) {
            const auto c = randomHandBuiltBoard(random, 5, 6);
            if (c->kind(kind).count > 0) {
                put(std::string(name) + ".gvl", encoded(*c));
                break;
            }
        }
    }

    // Finished circuits of every kind: each reaches its truth table.
    put("table-full-adder-gates.gvl", encoded(*fullAdderOfGates()));
    put("table-decoder-display.gvl", encoded(*decoderToDisplay(false)));
    put("table-decoder-display-led.gvl", encoded(*decoderToDisplay(true)));
    put("table-chips-and.gvl", encoded(*gateChips(Kind::ChipEt3, Kind::ChipEt4)));
    put("table-chips-or.gvl", encoded(*gateChips(Kind::ChipOu3, Kind::ChipOu4)));
    put("table-adder4-nine-inputs.gvl", encoded(*fourBitAdder()));
    put("table-chip-nine-inputs.gvl", encoded(*nineInputChip()));
    put("table-adder1.gvl", encoded(*oneBitAdder()));
    put("table-adder1-loop.gvl", encoded(*adderLoop()));
    // An exercise: a board with its record (statement, target, locked parts),
    // and the same with a byte of its record changed.
    {
        auto c = randomHandBuiltBoard(random, 6, 6);
        Exercise e;
        e.statement = "Réalisez la fonction de la table.\nSeulement des portes ET-NON.";
        e.target.inputCount = c->inputCount;
        e.target.columnNames = {"S0", "S1"};
        e.target.values.assign(2, std::vector<std::uint8_t>(static_cast<std::size_t>(1 << c->inputCount)));
        e.target.values[0][1] = 1;
        e.locked = partsOnBoard(*c);
        e.allowedTools = 1u << static_cast<int>(ExerciseTool::GateEtNon) | 1u << static_cast<int>(ExerciseTool::Wire);
        e.feedback = Feedback::Count;
        c->exercise = std::make_shared<const Exercise>(e);
        std::vector<std::uint8_t> bytes = encoded(*c);
        put("exercise.gvl", bytes);
        bytes[bytes.size() - 3 * kRecordLength + 2] ^= 0x10;  // the first word of the last group
        put("damaged-exercise.gvl", bytes);
        // A `none` exercise: its key (the levels and the seal) and the learner's copy (the seal alone).
        e.feedback = Feedback::None;
        e.seal = TargetSeal{0x5eed5eed5eed5eedull, tableDigest(e.target, 0x5eed5eed5eed5eedull)};
        c->exercise = std::make_shared<const Exercise>(e);
        put("exercise-none-key.gvl", encoded(*c));
        c->exercise = std::make_shared<const Exercise>(learnersCopy(e));
        put("exercise-none-copy.gvl", encoded(*c));
    }

    // Damaged files: cut inside a record, a group left without its end.
    const std::vector<std::uint8_t> gate = encoded(*gateBoard(1));
    put("damaged-cut.gvl", std::vector<std::uint8_t>(gate.begin(), gate.begin() + gate.size() / 2 + 37));
    std::vector<std::uint8_t> wrongTag = gate;
    wrongTag[2 * kRecordLength] = 8;  // the input count read as a text
    put("damaged-tag.gvl", wrongTag);
    RecordWriter w;
    w.integer(0);
    w.integer(1);
    w.integer(0);
    w.text("E0");
    for (const int v : {6, 3, 4, 1, 9, 8, 5, 1, 16, 51, 2, 1})
        w.integer(v);
    put("damaged-wire.gvl", w.bytes());
    return 0;
}
