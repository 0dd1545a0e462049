/*
 * Stores one run as a list of operations over slots, one per hole plus a zero slot. Each op has a
 * code, small parameters, a destination slot and up to nine source slots. written_ holds each
 * destination once, so that clear, run and apply touch only those slots. run evaluates every op on
 * 64-bit words, one truth-table row per bit. apply uses bit 0 alone. lastWrites scans the list for
 * the last writer of each slot.
 */
#include "engine/level_program.h"

#include "engine/segment_table.h"

namespace gvl {

namespace {

// Slot kColumns * kRows is never a hole's slot. Off-board sources read it, and run and apply set
// it to 0.
constexpr int kZeroSlot = LevelProgram::kSlots - 1;

}  // namespace

int LevelProgram::slot(Hole h) { return Layer33::inside(h.col, h.row) ? h.col * kRows + h.row : kZeroSlot; }

void LevelProgram::clear()
{
    ops_.clear();
    workListFull = false;
    // Only the slots listed in written_ are cleared, not the whole flag vector.
    for (std::uint16_t s : written_)
        isWritten_[s] = false;
    written_.clear();
}

void LevelProgram::addList(Code code, int param, int bit, Hole dst, const Hole *src, int count)
{
    // An off-board destination drops the whole operation. At most nine source slots are stored.
    if (!Layer33::inside(dst.col, dst.row))
        return;
    Op op{code, static_cast<std::uint8_t>(param), static_cast<std::uint8_t>(bit),
          static_cast<std::uint8_t>(count), static_cast<std::uint16_t>(slot(dst)), {}};
    for (int k = 0; k < count && k < 9; ++k)
        op.src[k] = static_cast<std::uint16_t>(slot(src[k]));
    ops_.push_back(op);
    if (!isWritten_[op.dst]) {
        isWritten_[op.dst] = true;
        written_.push_back(op.dst);
    }
}

void LevelProgram::add(Code code, int param, int bit, Hole dst, std::initializer_list<Hole> src)
{
    addList(code, param, bit, dst, src.begin(), static_cast<int>(src.size()));
}

void LevelProgram::one(Hole dst) { add(Code::One, 0, 0, dst, {}); }
void LevelProgram::copy(Hole dst, Hole src) { add(Code::Copy, 0, 0, dst, {src}); }
void LevelProgram::invert(Hole dst, Hole src) { add(Code::Not, 0, 0, dst, {src}); }
void LevelProgram::gate(int type, Hole dst, Hole a, Hole b) { add(Code::Gate, type, 0, dst, {a, b}); }

void LevelProgram::chip(bool isAnd, Hole dst, const Hole *pins, int count)
{
    addList(isAnd ? Code::And : Code::Or, 0, 0, dst, pins, count);
}

void LevelProgram::adderBit(int width, int bit, Hole dst, const Hole *a, const Hole *b, Hole carry)
{
    // The operand layout is a's bits, then b's, then the carry at 2 * width. For width 2 that is
    // a0 a1 b0 b1 carry, with count 5; width 4 fills all nine.
    Hole src[9];
    for (int k = 0; k < width; ++k) {
        src[k] = a[k];
        src[width + k] = b[k];
    }
    src[2 * width] = carry;
    addList(Code::AdderBit, width, bit, dst, src, 2 * width + 1);
}

void LevelProgram::decoderSegment(int segment, Hole dst, const Hole *pins)
{
    addList(Code::Segment, segment, 0, dst, pins, 5);
}

void LevelProgram::ledPicture(int index, Hole at)
{
    // dst holds the LED index, not a slot, and src[0] the hole shown. Picture ops are not added to
    // written_, and run and lastWrites skip them.
    ops_.push_back({Code::LedPicture, 0, 0, 1, static_cast<std::uint16_t>(index), {static_cast<std::uint16_t>(slot(at))}});
}

void LevelProgram::segmentPicture(int display, int segment, Hole at)
{
    ops_.push_back({Code::SegmentPicture, static_cast<std::uint8_t>(segment), 0, 1, static_cast<std::uint16_t>(display),
                    {static_cast<std::uint16_t>(slot(at))}});
}

std::vector<LevelProgram::LastWrite> LevelProgram::lastWrites() const
{
    std::vector<LastWrite> last(kSlots);
    for (const Op &op : ops_) {
        if (op.code == Code::LedPicture || op.code == Code::SegmentPicture)
            continue;
        // A later operation overwrites an earlier one, so the entry left is the last writer.
        LastWrite &w = last[op.dst];
        w.from = op.code == Code::One    ? LastWrite::From::One
                 : op.code == Code::Copy ? LastWrite::From::Copy
                                         : LastWrite::From::Part;
        // A slot decodes as column s / kRows and row s % kRows. A Vcc op (no operands) or an
        // off-board first operand leaves {-1, -1}.
        w.source = op.count > 0 && op.src[0] != kZeroSlot ? Hole{op.src[0] / kRows, op.src[0] % kRows} : Hole{-1, -1};
    }
    return last;
}

void LevelProgram::run(Words &w, const std::array<std::uint64_t, kMaxInputs + 1> &inputs, int inputCount) const
{
    for (std::uint16_t s : written_)
        w[s] = 0;
    w[kZeroSlot] = 0;
    // Inputs are set after the written slots are cleared, so an input hole that is also written
    // still starts from its input word, as in resetLevels.
    for (int i = 1; i <= inputCount && i <= kMaxInputs; ++i)
        w[slot(inputHole(i))] = inputs[i];

    for (const Op &op : ops_)
        if (op.code != Code::LedPicture && op.code != Code::SegmentPicture)
            w[op.dst] = evaluate(op, w.data());
}

std::uint64_t LevelProgram::evaluate(const Op &op, const std::uint64_t *w)
{
    constexpr std::uint64_t all = ~std::uint64_t{0};
    const auto in = [&](int k) { return w[op.src[k]]; };
    std::uint64_t out = 0;
    switch (op.code) {
    case Code::One: out = all; break;
    case Code::Copy: out = in(0); break;
    case Code::Not: out = ~in(0); break;
    case Code::Gate: {
        // Each bit is one row, so one operation evaluates 64 rows. Gate types 1..6 map to AND,
        // NAND, OR, NOR, XOR, and XNOR as the default.
        const std::uint64_t a = in(0), b = in(1);
        switch (op.param) {
        case 1: out = a & b; break;
        case 2: out = ~(a & b); break;
        case 3: out = a | b; break;
        case 4: out = ~(a | b); break;
        case 5: out = a ^ b; break;
        default: out = ~(a ^ b); break;
        }
        break;
    }
    case Code::And:
        out = all;
        for (int k = 0; k < op.count; ++k)
            out &= in(k);
        break;
    case Code::Or:
        for (int k = 0; k < op.count; ++k)
            out |= in(k);
        break;
    case Code::AdderBit: {
        const int width = op.param;
        std::uint64_t carry = in(2 * width);
        // Ripple addition from bit 0 up to op.bit. With width 2, bit 1 gives a1 ^ b1 ^ carry1,
        // while bit 2 reaches k == width and gives the final carry.
        for (int k = 0; k <= op.bit; ++k) {
            if (k == width) {
                out = carry;
                break;
            }
            const std::uint64_t a = in(k), b = in(width + k);
            out = a ^ b ^ carry;
            carry = (a & b) | (carry & (a ^ b));
        }
        break;
    }
    case Code::LedPicture:
    case Code::SegmentPicture: break;
    case Code::Segment: {
        const std::uint64_t enable = in(0);
        // in(0) is pin 1, the enable. For every code 0..15 that lights this segment, m keeps the
        // enabled rows whose pins 2..5 equal the code's bits, with pin 2 least significant.
        for (int code = 0; code < 16; ++code) {
            if (!segmentOn(code, op.param))
                continue;
            std::uint64_t m = enable;
            for (int b = 0; b < 4; ++b)
                m &= (code >> b) & 1 ? in(1 + b) : ~in(1 + b);
            out |= m;
        }
        // Rows with pin 1 low take the segment's value for kBlankCode.
        if (segmentOn(kBlankCode, op.param))
            out |= ~enable;
        break;
    }
    }
    return out;
}

}  // namespace gvl
