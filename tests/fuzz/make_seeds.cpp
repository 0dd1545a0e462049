// Writes the seed corpus of the fuzz target: files of every kind of part,
// built by hand as a user builds them and saved by the program's own writer,
// and a few damaged ones. Run: fuzz_seeds tests/fuzz/seeds

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board/circuit.h"
#include "editing/tool_codes.h"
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
