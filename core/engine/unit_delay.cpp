/*
 * Builds a unit-delay model of a circuit. Each hole gets a list of drivers: Vcc, wire and LED
 * copies, and part outputs. Of these, one active driver is picked to match what an ordinary
 * propagation run last wrote there. Part outputs become delayed holes, computed from the previous
 * step's levels, while copies and Vcc become immediate holes, settled within a step in dependency
 * order. StepRun applies the switch levels, then keeps every state step by step until the levels
 * stop changing or the step limit is reached. stepChanges lists the holes, wires, LEDs and
 * segments that differ between two states.
 */
#include "engine/unit_delay.h"

#include <algorithm>
#include <memory>

#include "editing/package_footprint.h"
#include "editing/tool_codes.h"
#include "engine/engine.h"
#include "engine/level_program.h"
#include "engine/segment_table.h"
#include "engine/wire_walk.h"

namespace gvl {

const char *const kOscillationMessage = "Le circuit oscille : ses niveaux changent encore après 256 étapes.";

namespace {

constexpr int kSlotCount = kColumns * kRows;

// The inverse of a slot numbered col * kRows + row; for example, slot 2 * kRows + 5 is column 2,
// row 5.
Hole holeOf(int slot) { return {slot / kRows, slot % kRows}; }

// segment must be 1..7; the layers are in a..g order.
const Layer33 *segmentLayers(const Circuit &c, int segment)
{
    const Layer33 *layers[] = {&c.displaySegA, &c.displaySegB, &c.displaySegC, &c.displaySegD,
                               &c.displaySegE, &c.displaySegF, &c.displaySegG};
    return layers[segment - 1];
}

// The top pin of each packaged part of a kind on the board, with its index.
template <class F>
void forEachPackage(const Circuit &circuit, Kind kind, F &&visit)
{
    // A hole whose index differs from the hole above it is a part's top pin, so each part is
    // visited once.
    const PackageFootprint *f = packageFootprint(kind);
    const Layer33 &grid = circuit.*(f->indexGrid);
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (const int i = grid(c, r); i > 0 && i <= kMaxPartIndex && grid(c, r - 1) != i)
                visit(*f, i, circuit.kind(kind).anchor[i]);
}

}  // namespace

bool sameLevels(const Layer33 &a, const Layer33 &b)
{
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (a(c, r) != b(c, r))
                return false;
    return true;
}

// For each hole whose level differs, collects the hole and the wires starting there in any
// direction. It also collects the LED at the hole and each (display, segment) pair whose pin is
// there.
StepChanges stepChanges(const Circuit &circuit, const Layer33 &before, const Layer33 &after)
{
    StepChanges out;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            if (before(c, r) == after(c, r))
                continue;
            out.holes.push_back({c, r});
            for (Direction d : {Direction::Right, Direction::Left, Direction::Down, Direction::Up})
                if (const int w = circuit.wireStartLayer(d)(c, r); w > 0)
                    out.wires.push_back(w);
            if (const int led = circuit.ledGrid(c, r); led > 0)
                out.leds.push_back(led);
            for (int s = 1; s <= 7; ++s)
                if (const int display = (*segmentLayers(circuit, s))(c, r); display > 0)
                    out.segments.emplace_back(display, s);
        }
    return out;
}

// A part whose output lies off the board is dropped entirely, with no entry in parts_.
void UnitDelayModel::addPart(Part part, Hole out)
{
    if (!Layer33::inside(out.col, out.row))
        return;
    parts_.push_back(std::move(part));
    // The driver records the index of the part just appended.
    drivers_[slot(out.col, out.row)].push_back({DriverKind::Part, -1, static_cast<int>(parts_.size()) - 1});
}

UnitDelayModel::UnitDelayModel(Circuit &circuit, const Engine &engine)
    : inputCount_(std::clamp(circuit.inputCount, 0, kMaxInputs)), drivers_(kSlotCount), active_(kSlotCount, -1)
{
    // ---- what drives each hole, in the order a propagation run takes them at a hole
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            const int s = slot(c, r);
            // A Vcc hole is driven to 1.
            if (circuit.vccGrid(c, r) > 0)
                drivers_[s].push_back({DriverKind::Vcc});
            for (Direction d : {Direction::Right, Direction::Left, Direction::Down, Direction::Up}) {
                if (circuit.wireStartLayer(d)(c, r) <= 0)
                    continue;
                // A wire starting here copies this hole's level to its far end.
                const Hole end = wireSecondEnd(circuit, {c, r}, d);
                drivers_[slot(end.col, end.row)].push_back({DriverKind::Copy, s, -1, true});
            }
            // An LED copies the level at its hole to the hole two columns to the right.
            if (circuit.ledGrid(c, r) > 0 && Layer33::inside(c + 2, r))
                drivers_[slot(c + 2, r)].push_back({DriverKind::Copy, s});
            const int type = circuit.gateGrid(c, r);
            // A two-input gate occupies rows r and r + 2 with the same gate index; its output is
            // at column +3, row r + 1.
            if (isTwoInputGate(type) && r < kRows - 2 &&
                circuit.gateIndexGrid(c, r + 2) == circuit.gateIndexGrid(c, r) &&
                isTwoInputGate(circuit.gateGrid(c, r + 2))) {
                const int lower = slot(c, r + 2);
                addPart({Fn::Gate, type, 0, {s, lower}, {s, lower}}, {c + 3, r + 1});
            }
            // A kGateOui gate is a buffer; any other one-input gate inverts. The output is at
            // column +3 on the same row.
            if (isOneInputGate(type))
                addPart({type == kGateOui ? Fn::Buffer : Fn::Inverter, type, 0, {s}, {s}}, {c + 3, r});
        }
    // A pin off the board (a part at the bottom edge) reads 0 and is never reached.
    const auto pin = [](Hole a, int k) { return Layer33::inside(a.col, a.row + k) ? slot(a.col, a.row + k) : -1; };
    for (Kind kind : {Kind::ChipEt3, Kind::ChipOu3, Kind::ChipEt4, Kind::ChipOu4})
        forEachPackage(circuit, kind, [&](const PackageFootprint &f, int, Hole a) {
            const int groups = static_cast<int>(f.outputRows.size());
            const int size = f.inputCount / groups;
            const bool isAnd = kind == Kind::ChipEt3 || kind == Kind::ChipEt4;
            // Each gate of a chip becomes its own part over its share of the pins, in the same
            // order chipStep uses.
            for (int g = 0; g < groups; ++g) {
                std::vector<int> pins;
                for (int k = 0; k < size; ++k)
                    pins.push_back(pin(a, g * size + k));
                addPart({isAnd ? Fn::And : Fn::Or, 0, 0, pins, pins},
                        {a.col + f.outputColumn, a.row + f.outputRows[g]});
            }
        });
    forEachPackage(circuit, Kind::Adder1, [&](const PackageFootprint &, int, Hole a) {
        const std::vector<int> pins{pin(a, 0), pin(a, 1), pin(a, 2)};
        // The trailing true makes this part fire when any pin is reached, matching adder1Step,
        // which never waits for its inputs.
        addPart({Fn::AdderBit, 1, 0, pins, pins, true}, {a.col + 3, a.row});
        addPart({Fn::AdderBit, 1, 1, pins, pins, true}, {a.col + 3, a.row + 2});
    });
    forEachPackage(circuit, Kind::Adder2, [&](const PackageFootprint &, int, Hole a) {
        std::vector<int> pins;
        for (int k = 0; k < 5; ++k)
            pins.push_back(pin(a, k));
        for (int bit = 0; bit < 3; ++bit)
            addPart({Fn::AdderBit, 2, bit, pins, pins}, {a.col + 5, a.row + 1 + bit});
    });
    forEachPackage(circuit, Kind::Adder4, [&](const PackageFootprint &, int, Hole a) {
        std::vector<int> pins;
        for (int k = 0; k < 9; ++k)
            pins.push_back(pin(a, k));
        static constexpr int outRows[] = {1, 2, 3, 4, 7};
        for (int bit = 0; bit < 5; ++bit)
            addPart({Fn::AdderBit, 4, bit, pins, pins}, {a.col + 7, a.row + outRows[bit]});
    });
    forEachPackage(circuit, Kind::Decoder, [&](const PackageFootprint &, int, Hole a) {
        std::vector<int> pins;
        for (int k = 0; k < 5; ++k)
            pins.push_back(pin(a, k));
        for (int segment = 1; segment <= 7; ++segment)
            addPart({Fn::Segment, segment, 0, pins, pins}, {a.col + 6, a.row - 2 + segment});
    });

    // ---- what a propagation run reaches: the inputs, the sources, and what
    // is driven by something that evaluates; a loop that feeds itself stays
    // reached (the largest such set, the one a run finds on a board without
    // feedback)
    std::vector<char> seed(kSlotCount, 0);
    // Switch holes and holes whose source level is 1 are always reached.
    for (int i = 1; i <= inputCount_; ++i)
        seed[slot(inputHole(i).col, inputHole(i).row)] = 1;
    for (int s = 0; s < kSlotCount; ++s)
        if (engine.sourceGrid(holeOf(s).col, holeOf(s).row) == 1)
            seed[s] = 1;
    std::vector<char> reached(kSlotCount, 0);
    // Starts from every seeded or driven hole and repeatedly drops holes none of whose drivers
    // fire. For example, if hole A has no driver and no seed and a wire copies A to B, B's only
    // driver never fires, so B is dropped on the first pass.
    for (int s = 0; s < kSlotCount; ++s)
        reached[s] = seed[s] || !drivers_[s].empty();
    for (bool changed = true; changed;) {
        changed = false;
        for (int s = 0; s < kSlotCount; ++s) {
            if (!reached[s] || seed[s])
                continue;
            const bool driven =
                std::any_of(drivers_[s].begin(), drivers_[s].end(), [&](const Driver &d) { return fires(d, reached); });
            if (!driven) {
                reached[s] = 0;
                changed = true;
            }
        }
    }

    // ---- the driver each hole follows: the last one a propagation run hears
    auto scratch = std::make_unique<Engine>();
    // Only the source grid is copied, so this run starts from a fresh engine and leaves the
    // caller's engine untouched.
    scratch->sourceGrid = engine.sourceGrid;
    LevelProgram program;
    workListFull_ = scratch->recordLevels(circuit, program).workListFull;
    const std::vector<LevelProgram::LastWrite> last = program.lastWrites();
    for (int s = 0; s < kSlotCount; ++s) {
        const std::vector<Driver> &ds = drivers_[s];
        const LevelProgram::LastWrite &w = last[LevelProgram::slot(holeOf(s))];
        // A negative source column means the write had no source hole.
        const int src = w.source.col >= 0 ? slot(w.source.col, w.source.row) : -1;
        const auto matches = [&](const Driver &d) {
            // A write of 1 matches Vcc. A copy matches a copy from the same hole, or a buffer part
            // reading it, since a buffer passes its input level unchanged. A part write matches
            // any part that has the source among its inputs.
            switch (w.from) {
            case LevelProgram::LastWrite::From::One: return d.kind == DriverKind::Vcc;
            case LevelProgram::LastWrite::From::Copy:
                return (d.kind == DriverKind::Copy && d.source == src) ||
                       (d.kind == DriverKind::Part && parts_[d.part].fn == Fn::Buffer && parts_[d.part].in[0] == src);
            case LevelProgram::LastWrite::From::Part:
                return d.kind == DriverKind::Part &&
                       std::find(parts_[d.part].in.begin(), parts_[d.part].in.end(), src) != parts_[d.part].in.end();
            default: return false;
            }
        };
        // The first matching driver in list order wins.
        int chosen = -1;
        for (int k = 0; k < static_cast<int>(ds.size()) && chosen < 0; ++k)
            if (matches(ds[k]))
                chosen = k;
        // A hole the run never wrote (a loop it never entered): the last
        // driver that evaluates.
        for (int k = static_cast<int>(ds.size()) - 1; k >= 0 && chosen < 0; --k)
            if (fires(ds[k], reached))
                chosen = k;
        // A hole left at -1 has no driver that fires and is never written by a step.
        active_[s] = chosen;
    }

    // ---- the order of one step: parts with a delay from the levels before,
    // then the holes that follow at once, each after the hole it copies
    std::vector<char> state(kSlotCount, 0);  // 0 not seen, 1 on the way, 2 done
    // A depth-first post-order walk, so an immediate hole's source is listed before the hole
    // itself. Sources driven by parts are not followed, since step sets them before the wires
    // settle. State 1 stops a copy loop from recursing forever.
    const auto visit = [&](auto &&self, int s) -> void {
        if (state[s] != 0)
            return;
        state[s] = 1;
        const Driver &d = drivers_[s][active_[s]];
        if (d.kind == DriverKind::Copy && active_[d.source] >= 0 &&
            drivers_[d.source][active_[d.source]].kind != DriverKind::Part)
            self(self, d.source);
        state[s] = 2;
        immediate_.emplace_back(s, d.kind == DriverKind::Vcc ? -1 : d.source);
    };
    // Every hole with an active driver ends up in exactly one of delayed_ or immediate_.
    for (int s = 0; s < kSlotCount; ++s) {
        if (active_[s] < 0)
            continue;
        const Driver &d = drivers_[s][active_[s]];
        if (d.kind == DriverKind::Part)
            delayed_.emplace_back(s, d.part);
        else
            visit(visit, s);
    }

    // ---- feedback: a level that depends on itself, through any driver
    std::vector<char> colour(kSlotCount, 0);
    // A three-colour depth-first search over every driver, not just the active one. Meeting a hole
    // still marked 1 means a cycle. Off-board pins (-1) are skipped.
    const auto dependsOnItself = [&](auto &&self, int s) -> bool {
        colour[s] = 1;
        for (const Driver &d : drivers_[s]) {
            std::vector<int> from;
            if (d.kind == DriverKind::Copy)
                from.push_back(d.source);
            else if (d.kind == DriverKind::Part)
                from = parts_[d.part].in;
            for (int f : from) {
                if (f < 0)
                    continue;
                if (colour[f] == 1)
                    return true;
                if (colour[f] == 0 && self(self, f))
                    return true;
            }
        }
        colour[s] = 2;
        return false;
    };
    // The search stops at the first cycle found.
    for (int s = 0; s < kSlotCount && !feedback_; ++s)
        if (colour[s] == 0)
            feedback_ = dependsOnItself(dependsOnItself, s);
}

// Vcc always fires, and a copy fires when its source is reached. A part fires when all its listed
// pins are reached, or any of them when anyPin is set. An off-board pin never counts as reached.
bool UnitDelayModel::fires(const Driver &d, const std::vector<char> &reached) const
{
    switch (d.kind) {
    case DriverKind::Vcc: return true;
    case DriverKind::Copy: return reached[d.source] != 0;
    case DriverKind::Part: {
        const Part &p = parts_[d.part];
        const auto isReached = [&](int s) { return s >= 0 && reached[s] != 0; };
        return p.anyPin ? std::any_of(p.reached.begin(), p.reached.end(), isReached)
                        : std::all_of(p.reached.begin(), p.reached.end(), isReached);
    }
    }
    return false;
}

int UnitDelayModel::evaluate(const Part &p, const Layer33 &levels) const
{
    // An off-board pin reads 0, and only a level of exactly 1 counts as high.
    const auto L = [&](int k) {
        if (p.in[k] < 0)
            return 0;
        const Hole h = holeOf(p.in[k]);
        return levels(h.col, h.row) == 1 ? 1 : 0;
    };
    switch (p.fn) {
    case Fn::Gate: {
        const int a = L(0), b = L(1);
        switch (p.param) {
        case kGateEt: return a & b;
        case kGateEtNon: return !(a & b);
        case kGateOu: return a | b;
        case kGateOuNon: return !(a | b);
        case kGateOuExclusif: return a ^ b;
        // Any other gate type gives the complement of XOR.
        default: return !(a ^ b);
        }
    }
    case Fn::Buffer: return L(0);
    case Fn::Inverter: return !L(0);
    case Fn::And: {
        int out = 1;
        for (int k = 0; k < static_cast<int>(p.in.size()); ++k)
            out &= L(k);
        return out;
    }
    case Fn::Or: {
        int out = 0;
        for (int k = 0; k < static_cast<int>(p.in.size()); ++k)
            out |= L(k);
        return out;
    }
    case Fn::AdderBit: {
        // Pins k and width + k are bit k of the two numbers, and pin 2 * width is the carry. For
        // example, width 2 with levels 1,1,0,1,1 gives 3 + 2 + 1 = 6, whose bit 1 is 1.
        const int width = p.param;
        int a = 0, b = 0;
        for (int k = 0; k < width; ++k) {
            a |= L(k) << k;
            b |= L(width + k) << k;
        }
        return ((a + b + L(2 * width)) >> p.bit) & 1;
    }
    case Fn::Segment: {
        // Pin 0 at 0 blanks the display; otherwise pins 1..4 form the code, pin 4 being the high
        // bit.
        const int code = L(0) == 0 ? kBlankCode : 8 * L(4) + 4 * L(3) + 2 * L(2) + L(1);
        return segmentOn(code, p.param);
    }
    }
    return 0;
}

// Walks immediate_ in its built order, so each copy reads a source already settled within this
// same call. Vcc entries are set to 1.
void UnitDelayModel::settleWires(Layer33 &levels) const
{
    for (const auto &[s, source] : immediate_) {
        const Hole h = holeOf(s);
        if (source < 0) {
            levels.set(h.col, h.row, 1);
        } else {
            const Hole from = holeOf(source);
            levels.set(h.col, h.row, levels(from.col, from.row));
        }
    }
}

// Parts read from but write to, so every part output lags its inputs by exactly one step; the
// wires then settle at once.
Layer33 UnitDelayModel::step(const Layer33 &from) const
{
    Layer33 to = from;
    for (const auto &[s, part] : delayed_)
        to.set(holeOf(s).col, holeOf(s).row, evaluate(parts_[part], from));
    settleWires(to);
    return to;
}

// Only the switch holes are written before the wires settle. Parts are not evaluated, so their
// response starts at the first step.
Layer33 UnitDelayModel::switched(const Layer33 &before, const std::array<int, kMaxInputs + 1> &inputLevels) const
{
    Layer33 to = before;
    for (int i = 1; i <= inputCount_; ++i)
        to.set(inputHole(i).col, inputHole(i).row, inputLevels[i]);
    settleWires(to);
    return to;
}

StepRun::StepRun(const UnitDelayModel &model, const Layer33 &before, const std::array<int, kMaxInputs + 1> &inputLevels)
    : model_(&model), before_(before)
{
    // The first state is the board right after the switches change; the first step is then
    // computed ahead of time.
    states_.push_back(model.switched(before, inputLevels));
    lookAhead();
}

void StepRun::lookAhead()
{
    // The next state is computed one step ahead. If it equals the last state the run has settled;
    // otherwise, once the step count reaches kStepLimit, it is marked oscillating.
    pending_ = model_->step(states_.back());
    if (sameLevels(pending_, states_.back()))
        settled_ = true;
    else if (currentStep() >= kStepLimit)
        oscillating_ = true;
}

bool StepRun::next()
{
    // A finished run neither appends states nor looks further ahead.
    if (finished())
        return false;
    states_.push_back(pending_);
    lookAhead();
    return true;
}

void StepRun::runToEnd()
{
    // Steps until next reports that the run has finished.
    while (next()) {
    }
}

}  // namespace gvl
