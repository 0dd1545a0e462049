#include "bench_boards.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "editing/edit_state.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/circuit_checks.h"
#include "engine/output_discovery.h"

namespace gvl::bench {

namespace {

// Places parts the way the tools do: only where the placement rules accept them.
class Builder {
public:
    explicit Builder(Circuit &c) : c_(c) {}

    void gate(int col, int row, int type)
    {
        accepted(placeRefusal(c_, kToolGate, type, {col, row}), "gate", col, row);
        placed(placeGate(c_, col, row, type), "gate", col, row);
    }
    void led(int col, int row)
    {
        accepted(ledRefusal(c_, col, row), "LED", col, row);
        placed(placeLed(c_, col, row), "LED", col, row);
    }
    void ground(int col, int row)
    {
        accepted(groundRefusal(c_, col, row), "ground", col, row);
        placed(placeGround(c_, col, row), "ground", col, row);
    }
    // Wires drawn from each hole to the next; the outputs are found again
    // after each, as the wire tool does.
    void chain(std::initializer_list<Hole> holes)
    {
        const Hole *prev = nullptr;
        for (const Hole &h : holes) {
            if (prev) {
                accepted(wireStartRefusal(c_, prev->col, prev->row), "wire start", prev->col, prev->row);
                accepted(wireEndRefusal(c_, *prev, h), "wire end", h.col, h.row);
                placed(createWire(c_, prev->col, prev->row, h.col, h.row), "wire", h.col, h.row);
                findOutputs(c_);  // as the wire tool does after every wire
            }
            prev = &h;
        }
    }

private:
    static void accepted(int refusal, const char *what, int col, int row)
    {
        if (refusal != 0) {
            std::fprintf(stderr, "bench board: %s refused at (%d, %d) by rule %d\n", what, col, row, refusal);
            std::abort();
        }
    }
    static void placed(int index, const char *what, int col, int row)
    {
        if (index == 0) {
            std::fprintf(stderr, "bench board: no room for a %s at (%d, %d)\n", what, col, row);
            std::abort();
        }
    }

    Circuit &c_;
};

constexpr int kGateColumns = 5;
constexpr int kGatesPerColumn = 8;
constexpr int kFirstGateColumn = 12;
constexpr int kExtraOutputs = 7;
constexpr int kGroundRow = 31;

int gateColumn(int k) { return kFirstGateColumn + 6 * k; }
// Gate g of a column: upper input in row 4g + 1, output in 4g + 2, lower input in 4g + 3.
int upperRow(int g) { return 4 * g + 1; }

}  // namespace

std::unique_ptr<Circuit> fullBoard()
{
    auto circuit = std::make_unique<Circuit>(1);
    Circuit &c = *circuit;
    c.setInputs(kMaxInputs);
    Builder b(c);

    for (int k = 0; k < kGateColumns; ++k)
        for (int g = 0; g < kGatesPerColumn; ++g)
            b.gate(gateColumn(k), upperRow(g), (g + k) % 6 + 1);

    // Each column takes eight signals at joints two holes left of it, in the
    // rows of the upper inputs: gate g gets signal g on its upper input and
    // signal g + 1 on its lower one (the last gate: its own signal, or input
    // 9 in the first column). Inputs 1 to 8 come down a staircase, input i
    // turning in column 9 - i, so that no wire crosses another; the other
    // columns take the outputs of the column before, brought up one row.
    const int last = kGatesPerColumn - 1;
    for (int k = 0; k < kGateColumns; ++k) {
        const int col = gateColumn(k);
        const int x = col - 2;
        for (int g = 0; g < kGatesPerColumn; ++g) {
            const Hole joint{x, upperRow(g)};
            if (k == 0) {
                const Hole in = inputHole(g + 1);
                const int turn = kFirstGateColumn - 3 - g;
                if (in.row == joint.row)
                    b.chain({in, joint});
                else
                    b.chain({in, {turn, in.row}, {turn, joint.row}, joint});
            } else {
                b.chain({{col - 3, upperRow(g) + 1}, {x, upperRow(g) + 1}, joint});
            }
            b.chain({joint, {col, upperRow(g)}});
            if (g > 0)
                b.chain({joint, {x, upperRow(g) - 2}, {col, upperRow(g) - 2}});
        }
        const Hole lowerOfLast{col, upperRow(last) + 2};
        if (k == 0) {
            const Hole in = inputHole(kMaxInputs);
            b.chain({in, {1, in.row}, {1, lowerOfLast.row}, lowerOfLast});
        } else {
            b.chain({{x, upperRow(last) + 1}, {x, lowerOfLast.row}, lowerOfLast});
        }
    }

    // Outputs: an LED on each gate of the last column and, two rows lower, a
    // second one on the first seven; every cathode goes to one ground line.
    const int out = gateColumn(kGateColumns - 1) + 3;
    const int ledColumn = out + 2;
    const int busColumn = ledColumn + 5;
    b.ground(busColumn, kGroundRow);
    std::vector<int> busRows;
    for (int g = 0; g < kGatesPerColumn; ++g) {
        const int row = upperRow(g) + 1;
        b.led(ledColumn, row);
        b.chain({{out, row}, {out + 1, row}, {ledColumn, row}});
        busRows.push_back(row);
        if (g < kExtraOutputs) {
            b.led(ledColumn, row + 2);
            b.chain({{out + 1, row}, {out + 1, row + 2}, {ledColumn, row + 2}});
            busRows.push_back(row + 2);
        }
    }
    // From the ground up: each cathode wire ends at a new joint of the line,
    // which is then wired down to the joint below, already tied to the ground.
    for (std::size_t i = busRows.size(); i-- > 0;) {
        const int next = i + 1 < busRows.size() ? busRows[i + 1] : kGroundRow;
        b.chain({{ledColumn + 2, busRows[i]}, {busColumn, busRows[i]}, {busColumn, next}});
    }

    findOutputs(c);
    if (c.outputCount != kMaxOutputs) {
        std::fprintf(stderr, "bench board: %d outputs found instead of %d\n", c.outputCount, kMaxOutputs);
        std::abort();
    }
    return circuit;
}

bool passesChecks(benchmark::State &state, Circuit &circuit, Engine &engine)
{
    if (!runChecks(circuit, engine).failed())
        return true;
    state.SkipWithError("the board fails its checks");
    return false;
}

}  // namespace gvl::bench
