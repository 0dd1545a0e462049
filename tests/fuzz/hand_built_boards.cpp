/*
 * Places parts and wires only where a user's click could: the pointer over the hole's centre must
 * fall in the tool's zone, no part picture may cover the hole, and the tool's refusal rule must
 * return 0. Each HandBuilder method returns the index the placing routine gives, 0 when nothing
 * was placed, and after a placement done finds the outputs again and marks the board modified.
 * randomHandBuiltBoard picks an input count, then makes part attempts and wire attempts, any of
 * which may fail, so a board can hold fewer than asked.
 */
#include "hand_built_boards.h"

#include <array>

#include "editing/display_parts.h"
#include "editing/edit_state.h"
#include "editing/hover.h"
#include "editing/package_parts.h"
#include "editing/placement_rules.h"
#include "editing/simple_parts.h"
#include "editing/wires.h"
#include "engine/output_discovery.h"

namespace gvl {

namespace {

struct PackageTool {
    Kind kind;
    int tool;
};

// Choices 12 to 19 of randomPart index this array in order.
constexpr std::array<PackageTool, 8> kPackageTools = {{
    {Kind::Decoder, kToolDecoder},
    {Kind::Adder1, kToolAdder1},
    {Kind::Adder2, kToolAdder2},
    {Kind::Adder4, kToolAdder4},
    {Kind::ChipEt3, kToolChipEt3},
    {Kind::ChipOu3, kToolChipOu3},
    {Kind::ChipEt4, kToolChipEt4},
    {Kind::ChipOu4, kToolChipOu4},
}};

// The tool reaches the hole: the pointer over its centre lies in the tool's
// zone, and no part's body is there (a press over a part's picture goes to
// the picture, not to the board).
bool reached(const Circuit &k, int tool, int gateType, int c, int r)
{
    const ToolBounds *b = toolBounds(tool, gateType);
    const Point p = holeCentre(c, r);
    // False when the tool has no bounds; the zone excludes its lower edges and includes its upper
    // ones, in x and in y.
    return b && p.x > b->xFrom && p.x <= b->xTo && p.y > b->yFrom && p.y <= b->yTo && k.holeState(c, r) < 2;
}

// A value from 0 to count - 1; count must be positive.
int pick(std::mt19937 &random, int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); }

}  // namespace

int HandBuilder::done(int index)
{
    if (index > 0) {
        findOutputs(c_);
        c_.modified = true;
    }
    return index;
}

int HandBuilder::gate(int c, int r, int type)
{
    if (!reached(c_, kToolGate, type, c, r) || gateRefusal(c_, c, r, type) != 0)
        return 0;
    return done(placeGate(c_, c, r, type));
}

int HandBuilder::led(int c, int r)
{
    return reached(c_, kToolLed, 0, c, r) && ledRefusal(c_, c, r) == 0 ? done(placeLed(c_, c, r)) : 0;
}

int HandBuilder::vcc(int c, int r)
{
    return reached(c_, kToolVcc, 0, c, r) && vccRefusal(c_, c, r) == 0 ? done(placeVcc(c_, c, r)) : 0;
}

int HandBuilder::ground(int c, int r)
{
    return reached(c_, kToolGround, 0, c, r) && groundRefusal(c_, c, r) == 0 ? done(placeGround(c_, c, r)) : 0;
}

int HandBuilder::display(int c, int r)
{
    // The display limit is tested first, so once kMaxDisplays displays exist none is placed.
    if (c_.kind(Kind::Display).count >= kMaxDisplays || !reached(c_, kToolDisplay, 0, c, r) ||
        displayRefusal(c_, c, r) != 0)
        return 0;
    return done(placeDisplay(c_, c, r));
}

int HandBuilder::package(Kind kind, int c, int r)
{
    // A kind missing from kPackageTools is never placed and gives 0.
    for (const PackageTool &p : kPackageTools)
        if (p.kind == kind)
            return reached(c_, p.tool, 0, c, r) && packageRefusal(c_, p.tool, c, r) == 0
                       ? done(placePackage(c_, kind, c, r))
                       : 0;
    return 0;
}

int HandBuilder::wire(Hole first, Hole last)
{
    if (!reached(c_, kToolWireStart, 0, first.col, first.row) || !reached(c_, kToolWireEnd, 0, last.col, last.row) ||
        wireStartRefusal(c_, first.col, first.row) != 0 || wireEndRefusal(c_, first, last) != 0)
        return 0;
    return done(createWire(c_, first.col, first.row, last.col, last.row));
}

bool HandBuilder::randomPart(std::mt19937 &random, int tries)
{
    // Twenty choices, drawn once before the tries: 0 to 7 are gate types 1 to 8, 8 an LED, 9 a
    // Vcc, 10 a ground, 11 a display, 12 to 19 the packages. Each try draws a new hole for the
    // same choice.
    const int choice = pick(random, 8 + 4 + static_cast<int>(kPackageTools.size()));
    for (int t = 0; t < tries; ++t) {
        const int c = pick(random, kColumns);
        const int r = pick(random, kRows);
        int index = 0;
        if (choice < 8)
            index = gate(c, r, choice + 1);
        else if (choice == 8)
            index = led(c, r);
        else if (choice == 9)
            index = vcc(c, r);
        else if (choice == 10)
            index = ground(c, r);
        else if (choice == 11)
            index = display(c, r);
        else
            index = package(kPackageTools[choice - 12].kind, c, r);
        if (index > 0)
            return true;
    }
    return false;
}

bool HandBuilder::randomWire(std::mt19937 &random, int tries)
{
    for (int t = 0; t < tries; ++t) {
        const Hole first{pick(random, kColumns), pick(random, kRows)};
        if (wireStartRefusal(c_, first.col, first.row) != 0)
            continue;
        // Up to 20 ends per accepted start, each sharing the start's row or its column, so every
        // wire tried is straight.
        for (int u = 0; u < 20; ++u) {
            Hole last = first;
            if (random() % 2)
                last.col = pick(random, kColumns);
            else
                last.row = pick(random, kRows);
            if (wire(first, last) > 0)
                return true;
        }
    }
    return false;
}

std::unique_ptr<Circuit> randomHandBuiltBoard(std::mt19937 &random, int parts, int wires)
{
    auto circuit = std::make_unique<Circuit>(1);
    circuit->setInputs(1 + pick(random, kMaxInputs));
    HandBuilder b(*circuit);
    for (int k = 0; k < parts; ++k)
        b.randomPart(random);
    for (int k = 0; k < wires; ++k)
        b.randomWire(random);
    return circuit;
}

}  // namespace gvl
