// Writes the circuit files of tests/data: each board is built with the
// placing routines, every placement first passing the rules the board's
// tools apply, and saved with the circuit file writer. Two damaged files are
// made from the bytes of a sound one.
//
//   make_circuits FOLDER

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"
#include "files/circuit_file.h"
#include "files/file_records.h"

using namespace gvl;

namespace {

[[noreturn]] void fail(const std::string &what)
{
    std::fprintf(stderr, "make_circuits: %s\n", what.c_str());
    std::exit(1);
}

std::string at(int c, int r) { return "(" + std::to_string(c) + ", " + std::to_string(r) + ")"; }

// Fails unless the tool may be used at the hole, as the board would allow it.
void allowed(const Circuit &k, int tool, int gateType, Hole h, Hole wireStart = {})
{
    if (const int rule = placeRefusal(k, tool, gateType, h, wireStart))
        fail("tool " + std::to_string(tool) + " refused at " + at(h.col, h.row) + " by rule " + std::to_string(rule));
}

// A chain of wires from each hole to the next; the outputs are found again
// afterwards, as the wire tool does.
void wires(Circuit &k, std::initializer_list<Hole> holes)
{
    const Hole *prev = nullptr;
    for (const Hole &h : holes) {
        if (prev) {
            allowed(k, kToolWireStart, 0, *prev);
            allowed(k, kToolWireEnd, 0, h, *prev);
            if (!createWire(k, prev->col, prev->row, h.col, h.row))
                fail("no wire " + at(prev->col, prev->row) + " -> " + at(h.col, h.row));
        }
        prev = &h;
    }
    findOutputs(k);
}

void gate(Circuit &k, int c, int r, int type)
{
    allowed(k, kToolGate, type, {c, r});
    if (!placeGate(k, c, r, type))
        fail("no gate at " + at(c, r));
}

void ground(Circuit &k, int c, int r)
{
    allowed(k, kToolGround, 0, {c, r});
    if (!placeGround(k, c, r))
        fail("no ground at " + at(c, r));
}

void package(Circuit &k, Kind kind, int tool, int c, int r)
{
    allowed(k, tool, 0, {c, r});
    if (!placePackage(k, kind, c, r))
        fail("no package at " + at(c, r));
}

// An LED whose anode is at (c, r), its cathode wired to a ground two holes
// further right.
void output(Circuit &k, int c, int r)
{
    allowed(k, kToolLed, 0, {c, r});
    if (!placeLed(k, c, r))
        fail("no LED at " + at(c, r));
    ground(k, c + 4, r);
    wires(k, {{c + 2, r}, {c + 4, r}});
}

// Gate types.
constexpr int kAnd = 1;
constexpr int kOr = 3;
constexpr int kXor = 5;
constexpr int kNot = 8;

// S0 = E0 XOR E1, S1 = E0 AND E1.
void halfAdder(Circuit &k)
{
    k.setInputs(2);
    gate(k, 10, 1, kXor);
    gate(k, 10, 6, kAnd);
    wires(k, {{0, 1}, {6, 1}, {10, 1}});
    wires(k, {{0, 4}, {4, 4}, {4, 3}, {10, 3}});
    wires(k, {{6, 1}, {6, 6}, {10, 6}});
    wires(k, {{4, 4}, {4, 8}, {10, 8}});
    wires(k, {{13, 2}, {16, 2}});
    output(k, 16, 2);
    wires(k, {{13, 7}, {16, 7}});
    output(k, 16, 7);
}

// A = E0, B = E1, carry in C = E2: sum A XOR B XOR C, carry out
// A.B + C.(A XOR B).
void fullAdder(Circuit &k)
{
    k.setInputs(3);
    gate(k, 10, 1, kXor);   // A XOR B
    gate(k, 20, 2, kXor);   // sum
    gate(k, 10, 12, kAnd);  // A.B
    gate(k, 20, 8, kAnd);   // C.(A XOR B)
    gate(k, 30, 10, kOr);   // carry out
    wires(k, {{0, 1}, {6, 1}, {10, 1}});
    wires(k, {{0, 4}, {4, 4}, {4, 3}, {10, 3}});
    wires(k, {{0, 7}, {18, 7}, {18, 4}, {20, 4}});
    wires(k, {{13, 2}, {16, 2}, {20, 2}});
    wires(k, {{6, 1}, {6, 12}, {10, 12}});
    wires(k, {{4, 4}, {4, 14}, {10, 14}});
    wires(k, {{18, 7}, {18, 8}, {20, 8}});
    wires(k, {{16, 2}, {16, 10}, {20, 10}});
    wires(k, {{23, 9}, {27, 9}, {27, 10}, {30, 10}});
    wires(k, {{13, 13}, {28, 13}, {28, 12}, {30, 12}});
    wires(k, {{23, 3}, {26, 3}});
    output(k, 26, 3);
    wires(k, {{33, 11}, {36, 11}});
    output(k, 36, 11);
}

// A BCD decoder enabled by a Vcc, its code bits from E0 (weight 1) to E3
// (weight 8), each segment output wired to its pin of display 1; the
// display's ground pin is grounded. No LED: the tool shows the display.
void decoderDisplay(Circuit &k)
{
    k.setInputs(4);
    package(k, Kind::Decoder, kToolDecoder, 10, 2);
    allowed(k, kToolVcc, 0, {7, 2});
    if (!placeVcc(k, 7, 2))
        fail("no Vcc");
    wires(k, {{7, 2}, {10, 2}});
    wires(k, {{0, 1}, {5, 1}, {5, 3}, {10, 3}});
    wires(k, {{0, 4}, {10, 4}});
    wires(k, {{0, 7}, {8, 7}, {8, 5}, {10, 5}});
    wires(k, {{0, 10}, {9, 10}, {9, 6}, {10, 6}});

    allowed(k, kToolDisplay, 0, {30, 12});
    if (!placeDisplay(k, 30, 12))
        fail("no display");
    wires(k, {{16, 1}, {32, 1}, {32, 11}});              // a
    wires(k, {{16, 2}, {38, 2}, {38, 12}, {34, 12}});    // b
    wires(k, {{16, 3}, {37, 3}, {37, 14}, {34, 14}});    // c
    wires(k, {{16, 4}, {36, 4}, {36, 16}, {34, 16}});    // d
    wires(k, {{16, 5}, {26, 5}, {26, 16}, {30, 16}});    // e
    wires(k, {{16, 6}, {28, 6}, {28, 12}, {30, 12}});    // f
    wires(k, {{16, 7}, {27, 7}, {27, 14}, {30, 14}});    // g
    wires(k, {{32, 17}, {32, 19}});
    ground(k, 32, 19);
}

// Two gate chips of one kind of gate: the first group of three pins of the
// three-input chip takes E0, E1, E2 and the first group of four of the
// four-input chip E0 to E3, each feeding an LED.
void gateChips(Circuit &k, Kind three, int threeTool, Kind four, int fourTool)
{
    k.setInputs(4);
    package(k, three, threeTool, 10, 1);
    package(k, four, fourTool, 10, 12);
    wires(k, {{0, 1}, {2, 1}, {10, 1}});
    wires(k, {{2, 1}, {2, 12}, {10, 12}});
    wires(k, {{0, 4}, {3, 4}, {3, 2}, {10, 2}});
    wires(k, {{3, 4}, {3, 13}, {10, 13}});
    wires(k, {{0, 7}, {4, 7}, {4, 3}, {10, 3}});
    wires(k, {{4, 7}, {4, 14}, {10, 14}});
    wires(k, {{0, 10}, {5, 10}, {5, 15}, {10, 15}});
    wires(k, {{17, 2}, {20, 2}});
    output(k, 20, 2);
    wires(k, {{16, 14}, {20, 14}});
    output(k, 20, 14);
}

// Nine inputs to the nine input pins of a package anchored at (10, 9), input
// n to the pin in row 8 + n, each by its own column.
void nineInputsToPins(Circuit &k)
{
    const int column[10] = {0, 2, 4, 5, 3, 0, 6, 8, 7, 9};
    for (int n = 1; n <= 9; ++n) {
        const Hole in = inputHole(n);
        const int pinRow = 8 + n;
        if (pinRow == in.row)
            wires(k, {in, {10, pinRow}});
        else
            wires(k, {in, {column[n], in.row}, {column[n], pinRow}, {10, pinRow}});
    }
}

// A 4-bit adder: E0..E3 are A (E0 the lowest bit), E4..E7 are B, E8 the
// carry in; the five result bits feed LEDs.
void adder4(Circuit &k)
{
    k.setInputs(9);
    package(k, Kind::Adder4, kToolAdder4, 10, 9);
    nineInputsToPins(k);
    const int outRows[] = {10, 11, 12, 13, 16};
    const int ledRows[] = {2, 5, 8, 19, 22};
    const int turn[] = {23, 22, 21, 20, 19};
    for (int bit = 0; bit < 5; ++bit) {
        const int o = outRows[bit], l = ledRows[bit];
        wires(k, {{17, o}, {turn[bit], o}, {turn[bit], l}, {26, l}});
        output(k, 26, l);
    }
}

// A three-input AND chip with all nine pins fed: S0, S1, S2 are the AND of
// E0..E2, E3..E5 and E6..E8.
void nineInputs(Circuit &k)
{
    k.setInputs(9);
    package(k, Kind::ChipEt3, kToolChipEt3, 10, 9);
    nineInputsToPins(k);
    for (int row : {10, 13, 16}) {
        wires(k, {{17, row}, {20, row}});
        output(k, 20, row);
    }
}

// S0 is 1 unless the nine inputs are all equal: eight XOR gates compare
// each input with the next (gate g: E(g) with E(g + 1)), a four-input OR
// chip gathers them by four and an OR gate joins its two outputs. Its
// minimal sum has nine products of two literals among 72 primes; proving it
// least takes the exact search about its whole budget.
void notAllEqual9(Circuit &k)
{
    k.setInputs(9);
    // The XOR gates in column 12, gate g's inputs in rows 4g + 1 and 4g + 3:
    // input g + 1 comes down a staircase (turning in column 9 - g) to a joint
    // two holes left of the gate, which also feeds the lower input of the
    // gate above; input 9 feeds the lower input of the last gate.
    for (int g = 0; g < 8; ++g)
        gate(k, 12, 4 * g + 1, kXor);
    for (int g = 0; g < 8; ++g) {
        const Hole in = inputHole(g + 1);
        const Hole joint{10, 4 * g + 1};
        if (in.row == joint.row)
            wires(k, {in, joint});
        else
            wires(k, {in, {9 - g, in.row}, {9 - g, joint.row}, joint});
        wires(k, {joint, {12, joint.row}});
        if (g > 0)
            wires(k, {joint, {10, joint.row - 2}, {12, joint.row - 2}});
    }
    wires(k, {inputHole(9), {1, inputHole(9).row}, {1, 31}, {12, 31}});
    // The gates' outputs to the chip's pins in rows 12 .. 19, without crossing.
    package(k, Kind::ChipOu4, kToolChipOu4, 20, 12);
    const int turn[8] = {19, 18, 17, 16, 16, 17, 18, 19};
    for (int g = 0; g < 8; ++g)
        wires(k, {{15, 4 * g + 2}, {turn[g], 4 * g + 2}, {turn[g], 12 + g}, {20, 12 + g}});
    gate(k, 30, 14, kOr);
    wires(k, {{26, 14}, {30, 14}});
    wires(k, {{26, 17}, {28, 17}, {28, 16}, {30, 16}});
    wires(k, {{33, 15}, {36, 15}});
    output(k, 36, 15);
}

// S0 is bit 1 of the number of inputs at 1: three 1-bit adders count E0..E2,
// E3..E5 and E6..E8; a fourth adds their sums, a fifth their carries, and an
// XOR gate joins the fourth's carry with the fifth's sum. Its minimal sum
// has hundreds of products.
void count9Bit1(Circuit &k)
{
    k.setInputs(9);
    for (int a = 0; a < 3; ++a) {
        const int top = 9 * a + 1;  // the rows of inputs 3a + 1, 3a + 2, 3a + 3 are top, top + 3, top + 6
        package(k, Kind::Adder1, kToolAdder1, 10, top);
        wires(k, {{0, top}, {10, top}});
        wires(k, {{0, top + 3}, {4, top + 3}, {4, top + 1}, {10, top + 1}});
        wires(k, {{0, top + 6}, {5, top + 6}, {5, top + 2}, {10, top + 2}});
    }
    // Sums (rows 1, 10, 19) to the adder at (22, 3); carries (rows 3, 12, 21)
    // to the one at (22, 14). The wires cross without touching.
    package(k, Kind::Adder1, kToolAdder1, 22, 3);
    package(k, Kind::Adder1, kToolAdder1, 22, 14);
    wires(k, {{13, 1}, {16, 1}, {16, 3}, {22, 3}});
    wires(k, {{13, 10}, {17, 10}, {17, 4}, {22, 4}});
    wires(k, {{13, 19}, {18, 19}, {18, 5}, {22, 5}});
    wires(k, {{13, 3}, {14, 3}, {14, 14}, {22, 14}});
    wires(k, {{13, 12}, {15, 12}, {15, 15}, {22, 15}});
    wires(k, {{13, 21}, {19, 21}, {19, 16}, {22, 16}});
    gate(k, 30, 8, kXor);
    wires(k, {{25, 5}, {28, 5}, {28, 8}, {30, 8}});
    wires(k, {{25, 14}, {29, 14}, {29, 10}, {30, 10}});
    wires(k, {{33, 9}, {36, 9}});
    output(k, 36, 9);
}

// A 1-bit adder whose carry comes back to its own third input.
void feedbackLoop(Circuit &k)
{
    k.setInputs(1);
    package(k, Kind::Adder1, kToolAdder1, 10, 1);
    wires(k, {{0, 1}, {10, 1}});
    wires(k, {{13, 3}, {15, 3}, {15, 6}, {8, 6}, {8, 3}, {10, 3}});
    wires(k, {{13, 1}, {15, 1}});
    output(k, 15, 1);
}

// An inverter whose output is wired straight to a ground, beside an LED fed
// by E0: the checks refuse the circuit.
void gateOutputGrounded(Circuit &k)
{
    k.setInputs(1);
    gate(k, 5, 1, kNot);
    wires(k, {{0, 1}, {5, 1}});
    wires(k, {{8, 1}, {12, 1}});
    ground(k, 12, 1);
    wires(k, {{0, 1}, {0, 6}, {4, 6}});
    output(k, 4, 6);
}

std::vector<std::uint8_t> encoded(const std::function<void(Circuit &)> &build)
{
    Circuit k{1};
    build(k);
    const EncodedCircuit e = encodeCircuitFile(k);
    if (!e.ok())
        fail(e.error);
    return e.bytes;
}

void writeBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        fail("cannot write " + path.string());
}

void save(const std::filesystem::path &folder, const std::string &name, const std::function<void(Circuit &)> &build)
{
    Circuit k{1};
    build(k);
    const FileStatus s = writeCircuitFile(k, (folder / name).string());
    if (!s.ok())
        fail(name + ": " + s.error);
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 2)
        fail("usage: make_circuits FOLDER");
    const std::filesystem::path folder = argv[1];

    save(folder, "half_adder.gvl", halfAdder);
    save(folder, "full_adder.gvl", fullAdder);
    save(folder, "decoder_display.gvl", decoderDisplay);
    save(folder, "chips_and.gvl",
         [](Circuit &k) { gateChips(k, Kind::ChipEt3, kToolChipEt3, Kind::ChipEt4, kToolChipEt4); });
    save(folder, "chips_or.gvl",
         [](Circuit &k) { gateChips(k, Kind::ChipOu3, kToolChipOu3, Kind::ChipOu4, kToolChipOu4); });
    save(folder, "adder_4bit.gvl", adder4);
    save(folder, "nine_inputs.gvl", nineInputs);
    save(folder, "not_all_equal9.gvl", notAllEqual9);
    save(folder, "count9_bit1.gvl", count9Bit1);
    save(folder, "feedback_loop.gvl", feedbackLoop);
    save(folder, "gate_output_grounded.gvl", gateOutputGrounded);

    // The half adder cut short inside its header (the title, inputs and
    // names take the first records).
    std::vector<std::uint8_t> bytes = encoded(halfAdder);
    writeBytes(folder / "damaged_truncated.gvl", {bytes.begin(), bytes.begin() + 200});

    // The half adder with its last cell moved to column 99, off the board.
    RecordWriter column;
    column.integer(99);
    const std::size_t columnRecord = bytes.size() - 3 * kRecordLength;
    std::copy(column.bytes().begin(), column.bytes().end(), bytes.begin() + static_cast<long>(columnRecord));
    writeBytes(folder / "damaged_cell_off_board.gvl", bytes);
    return 0;
}
