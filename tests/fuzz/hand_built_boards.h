#pragma once
// Boards built the way a user builds them: every part and every wire placed
// by its placing routine, only at a hole its tool reaches and where the
// placement rules accept it, the outputs found again after each placement as
// the tools do.

#include <memory>
#include <random>

#include "board/circuit.h"

namespace gvl {

class HandBuilder {
public:
    explicit HandBuilder(Circuit &circuit) : c_(circuit) {}

    // Each places the part at (c, r) when the rules accept it there; the
    // index given, or 0 when refused or when the circuit has no room left.
    int gate(int c, int r, int type);
    int led(int c, int r);
    int vcc(int c, int r);
    int ground(int c, int r);
    int display(int c, int r);
    int package(Kind kind, int c, int r);
    int wire(Hole first, Hole last);

    // A part of a kind chosen at random, at a hole chosen at random, tried
    // until the rules accept one (at most `tries` holes). True when placed.
    bool randomPart(std::mt19937 &random, int tries = 200);
    // A wire from a random hole where one may start, to a random hole of its
    // row or column where it may end.
    bool randomWire(std::mt19937 &random, int tries = 200);

private:
    int done(int index);
    Circuit &c_;
};

// A board of 1 to 9 inputs with about `parts` parts and `wires` wires, built
// at random as above.
std::unique_ptr<Circuit> randomHandBuiltBoard(std::mt19937 &random, int parts, int wires);

}  // namespace gvl
