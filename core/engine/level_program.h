#pragma once
// One propagation run written down as the straight sequence of level
// operations it performed, to be replayed for 64 input combinations at once.
//
// Every decision a run takes reads the board, visitedGrid and the pin-reached
// flags, never a level: the work list takes the same holes in the same order
// whatever the inputs, every gate, adder, chip and decoder reached is
// evaluated at the same moments, and the same holes are written. A run's
// levels are therefore those of this sequence applied to the reset levels,
// and one recording serves every row of a truth table. Each part becomes a
// Boolean function of its pins, computed on 64-bit words whose bit k is the
// level of row k of a block of 64 rows.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "board/circuit.h"

namespace gvl {

class LevelProgram {
public:
    // A word per hole, plus one that always reads 0 (holes off the board).
    static constexpr int kSlots = kColumns * kRows + 1;
    using Words = std::array<std::uint64_t, kSlots>;

    // ---- recording, in the order of the run's level writes (a write off the
    // board is dropped, a read off the board gives 0)
    void clear();
    void one(Hole dst);                    // Vcc: level 1
    void copy(Hole dst, Hole src);         // wire, LED, OUI
    void invert(Hole dst, Hole src);       // NON
    void gate(int type, Hole dst, Hole a, Hole b);  // two-input gate types 1..6
    // A gate chip's group: AND (or OR) of `count` pins.
    void chip(bool isAnd, Hole dst, const Hole *pins, int count);
    // Bit `bit` (0 = least significant) of a + b + carry, a and b `width` bits
    // long, least significant first.
    void adderBit(int width, int bit, Hole dst, const Hole *a, const Hole *b, Hole carry);
    // Segment 1..7 of a decoder whose pins 1..5 are `pins` (pin 1 blanks).
    void decoderSegment(int segment, Hole dst, const Hole *pins);

    // While a test runs a run also shows the LEDs and segments it passes:
    // the LED `index` shows the level at `at`; the segment `segment` (1..7)
    // of display `display` shows the level at its pin `at`.
    void ledPicture(int index, Hole at);
    void segmentPicture(int display, int segment, Hole at);

    int size() const { return static_cast<int>(ops_.size()); }
    // The recorded run needed more than the work list holds (so does every
    // run that replays it).
    bool workListFull = false;

    // ---- replay
    // Sets the words of every written hole to 0 and the input holes to
    // `inputs[i]` (input i, 1-based), as the level reset does, then applies
    // the sequence. Words of holes never written and not inputs stay as the
    // caller left them (0 from the start).
    void run(Words &words, const std::array<std::uint64_t, kMaxInputs + 1> &inputs, int inputCount) const;

    // A run from the levels as they stand (a switch click during a test):
    // `levels` goes through the sequence, and each picture operation calls
    // `picture(ledIndex or 0, display, segment, level)` at its place in it.
    template <class Picture>
    void apply(Layer33 &levels, Picture &&picture) const;

    static int slot(Hole h);

    // What wrote each hole last in the recorded run, by slot: the test
    // mode's final word on a hole that several things drive (two wires
    // ending there, a wire into a Vcc). `source` is the operation's first
    // operand: a copy's source, the pin a part was reached by, a decoder's
    // pin 1.
    struct LastWrite {
        enum class From : std::uint8_t { Nothing, One, Copy, Part } from = From::Nothing;
        Hole source{-1, -1};
    };
    std::vector<LastWrite> lastWrites() const;

private:
    enum class Code : std::uint8_t { One, Copy, Not, Gate, And, Or, AdderBit, Segment, LedPicture, SegmentPicture };
    struct Op {
        Code code;
        std::uint8_t param;  // gate type, adder width, segment
        std::uint8_t bit;    // adder bit
        std::uint8_t count;  // operands
        std::uint16_t dst;
        std::array<std::uint16_t, 9> src;
    };
    // The level an operation gives its hole, from the words of its operands.
    static std::uint64_t evaluate(const Op &op, const std::uint64_t *words);
    void add(Code code, int param, int bit, Hole dst, std::initializer_list<Hole> src);
    void addList(Code code, int param, int bit, Hole dst, const Hole *src, int count);

    std::vector<Op> ops_;
    std::vector<std::uint16_t> written_;  // each written slot once
    std::vector<bool> isWritten_ = std::vector<bool>(kSlots, false);
};

template <class Picture>
void LevelProgram::apply(Layer33 &levels, Picture &&picture) const
{
    // One row in bit 0 of each word.
    Words w;
    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            w[c * kRows + r] = static_cast<std::uint64_t>(levels(c, r) == 1);
    w[kSlots - 1] = 0;
    for (const Op &op : ops_) {
        if (op.code == Code::LedPicture) {
            picture(op.dst, 0, 0, static_cast<int>(w[op.src[0]] & 1));
            continue;
        }
        if (op.code == Code::SegmentPicture) {
            picture(0, op.dst, op.param, static_cast<int>(w[op.src[0]] & 1));
            continue;
        }
        w[op.dst] = evaluate(op, w.data()) & 1;
    }
    for (std::uint16_t s : written_)
        levels.set(s / kRows, s % kRows, static_cast<int>(w[s]));
}

}  // namespace gvl
