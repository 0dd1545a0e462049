/*
 * Evaluates the packaged parts: gate chips, 1-, 2- and 4-bit adders, the BCD decoder and the
 * display pins. Each step reads levels and expression texts at pins laid out downwards from the
 * part's anchor hole. It computes its output levels and, while the engine is recording, first
 * hands the same computation to the LevelProgram. It then drives output holes a fixed number of
 * columns to the right, with a descriptive text only when the engine builds texts. Chips, the 2-
 * and 4-bit adders and the decoder do nothing until every input pin of the concerned group is
 * flagged reached.
 */
#include "engine/packaged_parts.h"

#include <algorithm>

#include "editing/display_pictures.h"
#include "editing/package_footprint.h"
#include "engine/expression_text.h"
#include "engine/level_program.h"
#include "engine/segment_table.h"

namespace gvl {

namespace {

// Part indexes are 1-based; anything outside 1..kMaxPartIndex is refused before it indexes the
// anchor and pin-flag tables.
bool validIndex(int index) { return index >= 1 && index <= kMaxPartIndex; }

// A pin counts as reached when its flag is -1. For example, firstPin 4 and pinCount 3 check pins
// 4, 5 and 6. An empty range (pinCount 0) is reported as reached.
bool allReached(const PinFlags &flags, int index, int firstPin, int pinCount)
{
    for (int p = firstPin; p < firstPin + pinCount; ++p)
        if (flags[index][p] != -1)
            return false;
    return true;
}

// The bits of a sum written out as " et du bit " + carry, or " et " when the
// carry text is exactly "0" (a carry input left open).
std::string adderTail(const std::string &a, const std::string &b, const std::string &carry)
{
    // Three operands are joined with a comma and a carry phrase; an open carry drops the third
    // operand and joins the two numbers alone.
    if (carry != "0")
        return a + " , " + b + " et du bit " + carry;
    return a + " et " + b;
}

// A gate chip: its footprint (one output per gate, the inputs shared out
// in order), whether its gates are AND or OR gates, and its pin flags.
struct ChipShape {
    // Refers to the footprint that packageFootprint returns, so the footprint must outlive the
    // shape.
    const PackageFootprint &footprint;
    bool isAnd;
    // A member pointer into Engine that picks this chip kind's pin-flag table, so one code path
    // serves all four chip kinds.
    const PinFlags Engine::*flags;
};

ChipShape chipShape(Kind kind)
{
    switch (kind) {
    case Kind::ChipEt3: return {*packageFootprint(kind), true, &Engine::chipEt3PinReached};
    case Kind::ChipOu3: return {*packageFootprint(kind), false, &Engine::chipOu3PinReached};
    case Kind::ChipEt4: return {*packageFootprint(kind), true, &Engine::chipEt4PinReached};
    // Any kind other than the three named above gets the ChipOu4 shape.
    default: return {*packageFootprint(Kind::ChipOu4), false, &Engine::chipOu4PinReached};
    }
}

}  // namespace

// Only the gate owning pin p is evaluated, and only once all its pins are reached. Levels are
// folded with AND or OR, and texts are joined with "." or "+" after wrapOperand.
void chipStep(Engine &engine, const Circuit &circuit, Kind kind, int index, int p)
{
    if (!validIndex(index) || p < 1)
        return;
    const ChipShape shape = chipShape(kind);
    const int groups = static_cast<int>(shape.footprint.outputRows.size());
    // Inputs are shared out evenly. For example, a footprint with 12 inputs and 4 output rows
    // gives 3 pins per gate, and p = 7 falls in group (7-1)/3 = 2, whose first pin is 7.
    const int groupSize = shape.footprint.inputCount / groups;  // inputs per gate
    // The min puts a p beyond the last group's pins into the last group instead of past the end of
    // outputRows.
    const int g = std::min((p - 1) / groupSize, groups - 1);    // 0-based group
    const int firstPin = g * groupSize + 1;
    if (!allReached(engine.*shape.flags, index, firstPin, groupSize))
        return;

    const Hole a = circuit.kind(kind).anchor[index];
    // The fold starts at the identity of the operation: 1 for AND, 0 for OR.
    int level = shape.isAnd ? 1 : 0;
    std::string text;
    for (int k = 0; k < groupSize; ++k) {
        const int row = a.row + firstPin - 1 + k;
        const int l = engine.level(a.col, row);
        // Only a level of exactly 1 counts as high; any other value folds as low.
        level = shape.isAnd ? (level == 1 && l == 1) : (level == 1 || l == 1);
        // Levels are folded for every pin even when texts are off; only the text building is
        // skipped.
        if (!engine.buildingTexts())
            continue;
        if (k > 0)
            text += shape.isAnd ? "." : "+";
        text += wrapOperand(engine.expr(a.col, row));
    }
    // The output sits outputColumn columns right of the anchor, on the row that outputRows gives
    // for group g.
    const Hole out{a.col + shape.footprint.outputColumn, a.row + shape.footprint.outputRows[g]};
    if (LevelProgram *program = engine.recording()) {
        Hole pins[4];
        for (int k = 0; k < groupSize; ++k)
            pins[k] = {a.col, a.row + firstPin - 1 + k};
        program->chip(shape.isAnd, out, pins, groupSize);
    }
    // The text stays empty when texts are not being built.
    engine.drive(out.col, out.row, level, text);
}

// Sums pins 0, 1 and 2 (two bits and a carry) with no reached check. The sum bit goes to column +3
// on the top row and the carry to column +3 on row +2. For example, levels 1, 1, 0 give n = 2, so
// the top output is 0 and the lower one 1.
void adder1Step(Engine &engine, const Circuit &circuit, int index)
{
    if (!validIndex(index))
        return;
    const Hole a = circuit.kind(Kind::Adder1).anchor[index];
    const int n = engine.level(a.col, a.row) + engine.level(a.col, a.row + 1) + engine.level(a.col, a.row + 2);
    if (LevelProgram *program = engine.recording()) {
        const Hole x{a.col, a.row}, y{a.col, a.row + 1};
        program->adderBit(1, 0, {a.col + 3, a.row}, &x, &y, {a.col, a.row + 2});
        program->adderBit(1, 1, {a.col + 3, a.row + 2}, &x, &y, {a.col, a.row + 2});
    }
    // Without texts both outputs are driven with empty text and the step returns before any
    // expression is read.
    if (!engine.buildingTexts()) {
        engine.drive(a.col + 3, a.row, n % 2, {});
        engine.drive(a.col + 3, a.row + 2, n >= 2 ? 1 : 0, {});
        return;
    }
    const std::string bits = engine.expr(a.col, a.row) + " , " + engine.expr(a.col, a.row + 1) + " et " +
                             engine.expr(a.col, a.row + 2);
    engine.drive(a.col + 3, a.row, n % 2, "1er bit (LSB) du résultat de la somme des bits " + bits);
    engine.drive(a.col + 3, a.row + 2, n >= 2 ? 1 : 0, "2ème bit (MSB) du résultat de la somme des bits " + bits);
}

void adder2Step(Engine &engine, const Circuit &circuit, int index)
{
    if (!validIndex(index) || !allReached(engine.adder2PinReached, index, 1, 5))
        return;
    const Hole a = circuit.kind(Kind::Adder2).anchor[index];
    const auto L = [&](int k) { return engine.level(a.col, a.row + k); };
    const auto E = [&](int k) { return engine.expr(a.col, a.row + k); };
    // Row +1 is the high bit of the first number and row +3 of the second; row +4 is the carry.
    // For example, L0..L4 = 1,1,0,1,1 gives 3 + 2 + 1 = 6.
    const int s = (2 * L(1) + L(0)) + (2 * L(3) + L(2)) + L(4);
    // Each number's texts are concatenated high bit first, matching the weights above.
    const std::string tail = engine.buildingTexts() ? adderTail(E(1) + E(0), E(3) + E(2), E(4)) : "";
    static const char *const prefixes[] = {
        "1er bit (LSB) du résultat de la somme des nombres binaires ",
        "2ème bit du résultat de la somme des nombres binaires ",
        "3ème bit (MSB) du résultat de la somme des nombres binaires ",
    };
    if (LevelProgram *program = engine.recording()) {
        const Hole x[] = {{a.col, a.row}, {a.col, a.row + 1}}, y[] = {{a.col, a.row + 2}, {a.col, a.row + 3}};
        for (int bit = 0; bit < 3; ++bit)
            program->adderBit(2, bit, {a.col + 5, a.row + 1 + bit}, x, y, {a.col, a.row + 4});
    }
    // Bits 0..2 go to rows +1..+3 of column +5, LSB on top. A sum of 6 drives 0, 1, 1.
    for (int bit = 0; bit < 3; ++bit)
        engine.drive(a.col + 5, a.row + 1 + bit, (s >> bit) & 1, engine.buildingTexts() ? prefixes[bit] + tail : "");
}

void adder4Step(Engine &engine, const Circuit &circuit, int index)
{
    if (!validIndex(index) || !allReached(engine.adder4PinReached, index, 1, 9))
        return;
    const Hole a = circuit.kind(Kind::Adder4).anchor[index];
    const auto L = [&](int k) { return engine.level(a.col, a.row + k); };
    const auto E = [&](int k) { return engine.expr(a.col, a.row + k); };
    // Rows 0..3 and 4..7 are two 4-bit numbers, the lower row being the lower bit, and row 8 is
    // the carry. The largest sum, 15 + 15 + 1 = 31, fits the five outputs.
    const int s = (8 * L(3) + 4 * L(2) + 2 * L(1) + L(0)) + (8 * L(7) + 4 * L(6) + 2 * L(5) + L(4)) + L(8);
    const std::string tail =
        engine.buildingTexts() ? adderTail(E(3) + E(2) + E(1) + E(0), E(7) + E(6) + E(5) + E(4), E(8)) : "";
    static const char *const prefixes[] = {
        "1er bit (LSB) du résultat de la somme des nombres binaires ",
        "2ème bit du résultat de la somme des nombres binaires ",
        "3ème bit du résultat de la somme des nombres binaires ",
        "4ème bit du résultat de la somme des nombres binaires ",
        "5ème bit (MSB) du résultat de la somme des nombres binaires ",
    };
    // Bits 0..3 come out on rows 1..4 and the MSB on row 7.
    static constexpr int outRows[] = {1, 2, 3, 4, 7};
    if (LevelProgram *program = engine.recording()) {
        Hole x[4], y[4];
        for (int k = 0; k < 4; ++k) {
            x[k] = {a.col, a.row + k};
            y[k] = {a.col, a.row + 4 + k};
        }
        for (int bit = 0; bit < 5; ++bit)
            program->adderBit(4, bit, {a.col + 7, a.row + outRows[bit]}, x, y, {a.col, a.row + 8});
    }
    for (int bit = 0; bit < 5; ++bit)
        engine.drive(a.col + 7, a.row + outRows[bit], (s >> bit) & 1,
                     engine.buildingTexts() ? prefixes[bit] + tail : "");
}

void decoderStep(Engine &engine, const Circuit &circuit, int index)
{
    if (!validIndex(index) || !allReached(engine.decoderPinReached, index, 1, 5))
        return;
    const Hole a = circuit.kind(Kind::Decoder).anchor[index];
    const auto L = [&](int k) { return engine.level(a.col, a.row + k); };
    // Pins 1..4 form the code with pin 4 as the high bit. For example, pins 1..4 at 1, 0, 0, 1
    // give 9.
    int code = 8 * L(4) + 4 * L(3) + 2 * L(2) + L(1);
    // Pin 0 at 0 selects the blank code, so every segment output is driven off.
    if (L(0) == 0)
        code = kBlankCode;
    static const char *const texts[] = {
        "Sortie a (Dec. BCD / 7 seg.)", "Sortie b (Dec. BCD / 7 seg.)", "Sortie c (Dec. BCD / 7 seg.)",
        "Sortie d (Dec. BCD / 7 seg.)", "Sortie e (Dec. BCD / 7 seg.)", "Sortie f (Dec. BCD / 7 seg.)",
        "Sortie g (Dec. BCD / 7 seg.)",
    };
    if (LevelProgram *program = engine.recording()) {
        Hole pins[5];
        for (int k = 0; k < 5; ++k)
            pins[k] = {a.col, a.row + k};
        for (int segment = 1; segment <= 7; ++segment)
            program->decoderSegment(segment, {a.col + 6, a.row - 2 + segment}, pins);
    }
    // Segment 1 comes out at row -1 of column +6 and segment 7 at row +5.
    for (int segment = 1; segment <= 7; ++segment)
        engine.drive(a.col + 6, a.row - 2 + segment, segmentOn(code, segment),
                     engine.buildingTexts() ? texts[segment - 1] : "");
}

// Each of the seven segment layers holds, at a hole, the number of the display whose segment pin
// is there. A hole listed in several layers updates each of those segments. A segment is lit only
// when the level is exactly 1.
void displayPinStep(const Engine &engine, Circuit &circuit, Hole h)
{
    if (!engine.testRunning)
        return;
    const Layer33 *layers[] = {&circuit.displaySegA, &circuit.displaySegB, &circuit.displaySegC,
                               &circuit.displaySegD, &circuit.displaySegE, &circuit.displaySegF,
                               &circuit.displaySegG};
    const bool lit = engine.level(h.col, h.row) == 1;
    for (int segment = 1; segment <= 7; ++segment)
        if (const int display = (*layers[segment - 1])(h.col, h.row); display > 0) {
            if (LevelProgram *program = engine.recording())
                program->segmentPicture(display, segment, h);
            showSegment(circuit, display, segment, lit);
        }
}

// Images are numbered display * 8 + segment, so each display's segments 1..7 get distinct numbers.
// For example, display 2, segment 3 is image 19.
void showSegment(Circuit &circuit, int display, int segment, bool lit)
{
    circuit.view().imagePicture(ImageKind::Segment, display * 8 + segment,
                                displayPictureByKey(segmentPictureKey(segment, lit)));
}

}  // namespace gvl
