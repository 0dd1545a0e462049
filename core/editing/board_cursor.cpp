/*
 * Builds the cursor's report of a hole by testing every input, every placed part and every wire
 * layer against it. holeContents collects entries in a fixed order: inputs first, then each kind's
 * parts in Kind order with pins before body, then wire starts and ends by direction, then wires
 * passing through that were not already named. partAtHole and describeHole both read this list.
 * Its order therefore decides which part a press picks and how the spoken sentence runs.
 */
#include "editing/board_cursor.h"

#include <algorithm>
#include <array>

#include "editing/display_parts.h"
#include "editing/package_footprint.h"
#include "editing/simple_footprints.h"

namespace gvl {

namespace {

struct KindOf {
    Kind kind;
    const char *ofThe;  // "de la porte", "du décodeur" ...
};

// One row per kind, in the order of Kind.
constexpr std::array<KindOf, kKindCount> kKindOf{{
    {Kind::Gate, "de la porte"},
    {Kind::Led, "de la DEL"},
    {Kind::Wire, "de la connexion"},
    {Kind::Display, "de l'afficheur"},
    {Kind::Decoder, "du décodeur"},
    {Kind::Adder1, "de l'additionneur 1 bit"},
    {Kind::Adder2, "de l'additionneur 2 bits"},
    {Kind::Adder4, "de l'additionneur 4 bits"},
    {Kind::Vcc, "du Vcc"},
    {Kind::Ground, "de la masse"},
    {Kind::ChipEt3, "de la puce"},
    {Kind::ChipOu3, "de la puce"},
    {Kind::ChipEt4, "de la puce"},
    {Kind::ChipOu4, "de la puce"},
}};
// partName indexes this table by the kind's numeric value. This compile-time check stops a
// reordered or missing row from naming the wrong kind.
static_assert(rowsInKindOrder(kKindOf));

// A display's pins, by the layer that holds its index there.
struct DisplayPinName {
    Layer33 Circuit::*layer;
    const char *name;
};
// Pointers to members let one loop read each pin layer of the circuit at the cursor hole.
constexpr std::array<DisplayPinName, 8> kDisplayPins{{
    {&Circuit::displaySegA, "a"}, {&Circuit::displaySegB, "b"}, {&Circuit::displaySegC, "c"},
    {&Circuit::displaySegD, "d"}, {&Circuit::displaySegE, "e"}, {&Circuit::displaySegF, "f"},
    {&Circuit::displaySegG, "g"}, {&Circuit::displayGroundPin, "masse"},
}};

// Only gates, LEDs, Vcc and ground have a footprint here, and a gate's depends on the type stored
// for its index. Every other kind gives null, and partAt then reports nothing for it.
const Footprint *simpleFootprint(const Circuit &circuit, Kind kind, int index)
{
    switch (kind) {
    case Kind::Gate: return gateFootprint(circuit.gateTypeOf[index]);
    case Kind::Led: return &ledFootprint();
    case Kind::Vcc: return &vccFootprint();
    case Kind::Ground: return &groundFootprint();
    default: return nullptr;
    }
}

// The pins and the body of one part that cover a hole.
void partAt(const Circuit &circuit, Kind kind, int index, Hole a, Hole at, std::vector<HoleContent> &out)
{
    const PartRef part{kind, index};
    // Every footprint is given as offsets from the anchor. For example, anchor (5, 3) and cursor
    // (5, 6) give dc 0 and dr 3.
    const int dc = at.col - a.col;
    const int dr = at.row - a.row;
    if (const PackageFootprint *f = packageFootprint(kind)) {
        // A package's inputs run down the anchor column, with dr 0 as pin 1. So dr 3 is pin 4 when
        // inputCount is above 3.
        if (dc == 0 && dr >= 0 && dr < f->inputCount)
            out.push_back({HoleContent::What::Pin, part, dr + 1, {}});
        // Outputs are numbered after all the inputs: with 3 inputs, the first output row reports
        // pin 4.
        for (std::size_t k = 0; k < f->outputRows.size(); ++k)
            if (dc == f->outputColumn && dr == f->outputRows[k])
                out.push_back({HoleContent::What::Pin, part, f->inputCount + static_cast<int>(k) + 1, {}});
        // The body lies strictly between the input column and the output column, over rows bodyTop
        // through bodyBottom.
        if (dc > 0 && dc < f->outputColumn && dr >= f->bodyTop && dr <= f->bodyBottom)
            out.push_back({HoleContent::What::Body, part, 0, {}});
        return;
    }
    if (kind == Kind::Display) {
        // A display's pins are found by a pin layer holding this index at the hole, not by
        // offsets. They carry a name and number 0.
        for (const DisplayPinName &p : kDisplayPins)
            if ((circuit.*(p.layer))(at.col, at.row) == index)
                out.push_back({HoleContent::What::Pin, part, 0, p.name});
        // The display body covers columns 1 to 3 and rows 0 to 4 from the anchor.
        if (dc >= 1 && dc <= 3 && dr >= 0 && dr <= 4)
            out.push_back({HoleContent::What::Body, part, 0, {}});
        return;
    }
    const Footprint *f = simpleFootprint(circuit, kind, index);
    if (!f)
        return;
    for (std::size_t k = 0; k < f->pins.size(); ++k)
        if (f->pins[k].dc == dc && f->pins[k].dr == dr)
            out.push_back({HoleContent::What::Pin, part, static_cast<int>(k) + 1, {}});
    // Stopping at the first matching block keeps overlapping blocks from giving two Body entries.
    for (const BodyBlock &b : f->body)
        if (dc >= b.dc0 && dc <= b.dc1 && dr >= b.dr0 && dr <= b.dr1) {
            out.push_back({HoleContent::What::Body, part, 0, {}});
            break;
        }
}

std::string partName(const PartRef &p)
{
    // The number shown is the part's stored index, for example "de la porte n° 3".
    return std::string(kKindOf[static_cast<int>(p.kind)].ofThe) + " n° " + std::to_string(p.index);
}

std::string contentText(const HoleContent &c)
{
    switch (c.what) {
    case HoleContent::What::Input: return "entrée";
    case HoleContent::What::Pin:
        // A named pin is read by its name, and the ground pin as "broche de masse"; every other
        // pin is read by its number.
        if (!c.pinName.empty())
            return c.pinName == "masse" ? "broche de masse " + partName(c.part)
                                        : "broche " + c.pinName + " " + partName(c.part);
        return "broche " + std::to_string(c.number) + " " + partName(c.part);
    case HoleContent::What::Body: return "corps " + partName(c.part);
    case HoleContent::What::WireStart: return "début " + partName(c.part);
    case HoleContent::What::WireEnd: return "fin " + partName(c.part);
    case HoleContent::What::WireCourse: return "passage " + partName(c.part);
    }
    return {};
}

}  // namespace

Hole moveBoardCursor(Hole at, int dc, int dr)
{
    // The move clamps rather than wraps, so moving left from column 0 stays at column 0.
    return {std::clamp(at.col + dc, 0, kColumns - 1), std::clamp(at.row + dr, 0, kRows - 1)};
}

std::vector<HoleContent> holeContents(const Circuit &circuit, Hole at)
{
    std::vector<HoleContent> out;
    // Inputs are numbered from 1 to inputCount. The part field is only a placeholder, since an
    // input belongs to no part.
    for (int i = 1; i <= circuit.inputCount; ++i)
        if (inputHole(i) == at)
            out.push_back({HoleContent::What::Input, {Kind::Gate, 0}, i, {}});
    for (int k = 0; k < kKindCount; ++k) {
        const Kind kind = static_cast<Kind>(k);
        // Wires are found below through their start, end and span layers instead.
        if (kind == Kind::Wire)
            continue;
        // Indices run up to serial. Those with no anchor on the board give no entry.
        for (int index = 1; index <= circuit.kind(kind).serial; ++index)
            if (const std::optional<Hole> a = anchorOnBoard(circuit, kind, index))
                partAt(circuit, kind, index, *a, at, out);
    }
    std::vector<int> wiresSeen;
    // A wire can start or end at one hole in several directions. Each occurrence is listed and its
    // number remembered.
    for (Direction d : {Direction::Right, Direction::Left, Direction::Down, Direction::Up}) {
        if (const int w = circuit.wireStartLayer(d)(at.col, at.row)) {
            out.push_back({HoleContent::What::WireStart, {Kind::Wire, w}, 0, {}});
            wiresSeen.push_back(w);
        }
        if (const int w = circuit.wireEndLayer(d)(at.col, at.row)) {
            out.push_back({HoleContent::What::WireEnd, {Kind::Wire, w}, 0, {}});
            wiresSeen.push_back(w);
        }
    }
    // A wire already named as starting or ending here, or found in an earlier span layer, is not
    // listed again as passing.
    for (const Layer33 *span : {&circuit.wireSpanLeft, &circuit.wireSpanRight, &circuit.wireSpanAbove,
                                &circuit.wireSpanBelow}) {
        const int w = (*span)(at.col, at.row);
        if (w != 0 && std::find(wiresSeen.begin(), wiresSeen.end(), w) == wiresSeen.end()) {
            out.push_back({HoleContent::What::WireCourse, {Kind::Wire, w}, 0, {}});
            wiresSeen.push_back(w);
        }
    }
    return out;
}

std::optional<PartRef> partAtHole(const Circuit &circuit, Hole at)
{
    // The first non-input entry wins. Since wires are listed last, a part's pin or body beats any
    // wire.
    for (const HoleContent &c : holeContents(circuit, at))
        if (c.what != HoleContent::What::Input)
            return c.part;
    return std::nullopt;
}

std::string holeName(Hole at)
{
    // Core holes count from 0 and the report adds 1, so hole (11, 6) reads "colonne 12, rangée 7".
    return "colonne " + std::to_string(at.col + 1) + ", rangée " + std::to_string(at.row + 1);
}

std::string describeHole(const Circuit &circuit, Hole at)
{
    std::string text = holeName(at) + " : ";
    const std::vector<HoleContent> contents = holeContents(circuit, at);
    if (contents.empty())
        return text + "trou libre";
    for (std::size_t i = 0; i < contents.size(); ++i) {
        if (i > 0)
            text += ", ";
        const HoleContent &c = contents[i];
        if (c.what == HoleContent::What::Input) {
            // An input the learner named is read by its name, otherwise by its number.
            const std::string &name = circuit.inputNames[c.number];
            text += "entrée " + (name.empty() ? std::to_string(c.number) : name);
        } else {
            text += contentText(c);
        }
    }
    return text;
}

}  // namespace gvl
