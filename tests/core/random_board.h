#pragma once
// Random boards built with the placing routines, for the tests that compare
// two ways of computing the same levels.

#include <memory>
#include <random>

#include "board/circuit.h"
#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/package_parts.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"
#include "feedback_boards.h"

namespace gvl {

// A random board: parts of every kind where the placement rules accept them,
// then wires between holes in use, the rules asked first unless `anyWire`
// (then junctions on crossings, wires into sources and closed rings happen
// too). Some boards get a ring of wires, which runs until the work list is
// full.
class RandomBoard {
public:
    explicit RandomBoard(unsigned seed) : rng_(seed) {}

    std::unique_ptr<Circuit> build()
    {
        auto c = std::make_unique<Circuit>(1);
        c->setInputs(pick(1, kMaxInputs));
        const bool anyWire = pick(0, 3) == 0;
        const int parts = pick(2, 30);
        for (int n = 0; n < parts; ++n)
            placeOne(*c);
        // Outputs: LEDs whose cathodes are wired to a ground.
        const int leds = pick(0, 6);
        for (int n = 0; n < leds; ++n) {
            const Hole at{pick(1, 44), pick(0, 32)};
            if (placeRefusal(*c, kToolLed, 0, at) == 0 && placeRefusal(*c, kToolGround, 0, {at.col + 4, at.row}) == 0)
                feedback::output(*c, at.col, at.row);
        }
        // Signals brought to part pins: from an input or from a part's
        // output, by three wires over whatever lies on the way.
        const int feeds = pick(2, 20);
        for (int n = 0; n < feeds; ++n)
            feedOne(*c);
        const int wires = pick(5, 120);
        for (int n = 0; n < wires; ++n)
            wireOne(*c, anyWire);
        if (pick(0, 4) == 0) {
            const int col = pick(2, 45), row = pick(0, 28);
            feedback::wires(*c, {{col, row}, {col + 3, row}, {col + 3, row + 3}, {col, row + 3}, {col, row}});
        }
        findOutputs(*c);
        return c;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void placeOne(Circuit &c)
    {
        static constexpr int tools[] = {kToolGate,    kToolGate,    kToolGate,    kToolLed,     kToolLed,
                                        kToolDisplay, kToolDecoder, kToolAdder1,  kToolAdder2,  kToolAdder4,
                                        kToolVcc,     kToolGround,  kToolChipEt3, kToolChipOu3, kToolChipEt4,
                                        kToolChipOu4};
        const int tool = tools[pick(0, static_cast<int>(std::size(tools)) - 1)];
        const int type = pick(1, 8);
        for (int attempt = 0; attempt < 20; ++attempt) {
            const Hole at{pick(1, 48), pick(0, 32)};
            if (placeRefusal(c, tool, type, at) != 0)
                continue;
            switch (tool) {
            case kToolGate: placeGate(c, at.col, at.row, type); break;
            case kToolLed: placeLed(c, at.col, at.row); break;
            case kToolDisplay: placeDisplay(c, at.col, at.row); break;
            case kToolDecoder: placeDecoder(c, at.col, at.row); break;
            case kToolAdder1: placeAdder1(c, at.col, at.row); break;
            case kToolAdder2: placeAdder2(c, at.col, at.row); break;
            case kToolAdder4: placeAdder4(c, at.col, at.row); break;
            case kToolVcc: placeVcc(c, at.col, at.row); break;
            case kToolGround: placeGround(c, at.col, at.row); break;
            case kToolChipEt3: placeChipEt3(c, at.col, at.row); break;
            case kToolChipOu3: placeChipOu3(c, at.col, at.row); break;
            case kToolChipEt4: placeChipEt4(c, at.col, at.row); break;
            default: placeChipOu4(c, at.col, at.row); break;
            }
            return;
        }
    }

    Hole anyHole(Circuit &c, bool (*wanted)(const Circuit &, Hole))
    {
        for (int attempt = 0; attempt < 200; ++attempt) {
            const Hole h{pick(1, 50), pick(0, 32)};
            if (wanted(c, h))
                return h;
        }
        return {-1, -1};
    }

    void feedOne(Circuit &c)
    {
        const Hole to = anyHole(c, [](const Circuit &k, Hole h) {
            return k.packagePinGrid(h.col, h.row) == 1 || k.gateGrid(h.col, h.row) > 0 ||
                   k.ledGrid(h.col, h.row) > 0 || k.displaySegA(h.col, h.row) > 0 || k.displaySegE(h.col, h.row) > 0;
        });
        Hole from = pick(0, 2) > 0 ? inputHole(pick(1, c.inputCount)) : anyHole(c, [](const Circuit &k, Hole h) {
            return k.packagePinGrid(h.col, h.row) == 2 || k.gateOutputGrid(h.col, h.row) > 0;
        });
        if (to.col < 2 || from.col < 0 || from.col + 1 >= to.col)
            return;
        const int x = pick(from.col + 1, to.col - 1);
        if (from.row == to.row)
            feedback::wires(c, {from, {x, from.row}, to});
        else
            feedback::wires(c, {from, {x, from.row}, {x, to.row}, to});
    }

    void wireOne(Circuit &c, bool anyWire)
    {
        for (int attempt = 0; attempt < 40; ++attempt) {
            const Hole s{pick(0, 50), pick(0, 32)};
            if (c.holeState(s.col, s.row) == 0 && !(s.col == 0 && s.row % 3 == 1))
                continue;
            const bool horizontal = pick(0, 1) == 0;
            Hole e = s;
            (horizontal ? e.col : e.row) = horizontal ? pick(0, 50) : pick(0, 32);
            // Mostly to a hole in use: a part's pin, a wire's end.
            for (int tries = 0; tries < 20 && pick(0, 3) > 0 && c.holeState(e.col, e.row) == 0; ++tries)
                (horizontal ? e.col : e.row) = horizontal ? pick(0, 50) : pick(0, 32);
            if (e == s)
                continue;
            if (!anyWire && (wireStartRefusal(c, s.col, s.row) != 0 || wireEndRefusal(c, s, e) != 0))
                continue;
            if (createWire(c, s.col, s.row, e.col, e.row) != 0)
                return;
        }
    }

    std::mt19937 rng_;
};

}  // namespace gvl
