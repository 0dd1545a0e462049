/*
 * Keeps one circuit's lead lines and wire records in vectors addressed by index, where slot 0 is
 * unused. Each lead is mirrored into the lead layer of its direction and every change to it is
 * reported to the circuit's BoardView. When no view is set, a silent view stands in, so callers
 * never check for null. A table kept in Kind order, checked at compile time, maps each kind to its
 * image array and French message name; the limit message is built from those names.
 */
#include "board/circuit.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace gvl {

namespace {
// Every BoardView call has an empty default, so a circuit using this view changes its state
// without anything being drawn.
BoardView silentView;

constexpr int kMaxWireIndex = 32767;

// What the board shows of each kind and how messages name it, in the order
// of Kind.
struct KindFacts {
    Kind kind;
    ImageKind image;          // the image array that shows it
    const char *messageName;  // "portes", "DEL" ...
};

// Read by the kind's number in imageKindOf and kindNameForMessages, so each row must sit at the
// position of its Kind.
constexpr std::array<KindFacts, kKindCount> kKindFacts{{
    {Kind::Gate, ImageKind::Porte, "portes"},
    {Kind::Led, ImageKind::Diode, "DEL"},
    {Kind::Wire, ImageKind::Co, "connexions"},
    {Kind::Display, ImageKind::Afficheur, "afficheurs"},
    {Kind::Decoder, ImageKind::Decodeur, "décodeurs"},
    {Kind::Adder1, ImageKind::Adition1, "additionneurs 1 bit"},
    {Kind::Adder2, ImageKind::Adition2, "additionneurs 2 bits"},
    {Kind::Adder4, ImageKind::Adition4, "additionneurs 4 bits"},
    {Kind::Vcc, ImageKind::Vcc, "niveaux hauts"},
    {Kind::Ground, ImageKind::Mas, "masses"},
    {Kind::ChipEt3, ImageKind::ChipsEt3, "circuits intégrés de ce type"},
    {Kind::ChipOu3, ImageKind::ChipsOu3, "circuits intégrés de ce type"},
    {Kind::ChipEt4, ImageKind::ChipsEt4, "circuits intégrés de ce type"},
    {Kind::ChipOu4, ImageKind::ChipsOu4, "circuits intégrés de ce type"},
}};

// Stops the build if a row is missing or out of Kind order.
static_assert(rowsInKindOrder(kKindFacts));

}  // namespace

ImageKind imageKindOf(Kind kind) { return kKindFacts[static_cast<int>(kind)].image; }

const char *kindNameForMessages(Kind kind) { return kKindFacts[static_cast<int>(kind)].messageName; }

std::string ofKindForMessages(Kind kind)
{
    const std::string name = kindNameForMessages(kind);
    // Only the first byte is tested: "additionneurs 1 bit" gives "d'additionneurs 1 bit", "DEL"
    // gives "de DEL".
    const bool vowel = !name.empty() && std::string_view("aeiouyAEIOUY").find(name[0]) != std::string_view::npos;
    return (vowel ? "d'" : "de ") + name;
}

std::string limitReachedMessage(Kind kind)
{
    return std::string("Ce circuit a atteint le nombre maximal ") + ofKindForMessages(kind) +
           " qu'il peut recevoir.\n\nEnregistrez-le, fermez-le puis ouvrez-le à nouveau pour continuer.";
}

Direction leadDirectionFromCode(char code)
{
    // Any code other than g, h or b, including 'd', gives Right.
    switch (code) {
    case 'g': return Direction::Left;
    case 'h': return Direction::Up;
    case 'b': return Direction::Down;
    default: return Direction::Right;
    }
}

char leadDirectionCode(Direction d)
{
    switch (d) {
    case Direction::Right: return 'd';
    case Direction::Left: return 'g';
    case Direction::Up: return 'h';
    case Direction::Down: return 'b';
    }
    return 'd';
}

Direction opposite(Direction d)
{
    switch (d) {
    case Direction::Right: return Direction::Left;
    case Direction::Left: return Direction::Right;
    case Direction::Down: return Direction::Up;
    case Direction::Up: return Direction::Down;
    }
    return Direction::Left;
}

// Both vectors start with one slot, so index 0, which never names a lead or wire, already exists.
Circuit::Circuit(int index) : index_(index), view_(&silentView), leads_(1), wires_(1) {}

// Passing null puts the silent view back, keeping view() never null.
void Circuit::setView(BoardView *view) { view_ = view ? view : &silentView; }

Layer33 &Circuit::leadLayer(Direction d)
{
    switch (d) {
    case Direction::Right: return leadRight;
    case Direction::Left: return leadLeft;
    case Direction::Up: return leadUp;
    case Direction::Down: return leadDown;
    }
    return leadRight;
}

// Reuses the non-const overload; the cast only picks the layer and nothing is written.
const Layer33 &Circuit::leadLayer(Direction d) const { return const_cast<Circuit *>(this)->leadLayer(d); }

const Layer33 &Circuit::wireStartLayer(Direction d) const
{
    switch (d) {
    case Direction::Right: return wireStartRight;
    case Direction::Left: return wireStartLeft;
    case Direction::Down: return wireStartDown;
    case Direction::Up: return wireStartUp;
    }
    return wireStartRight;
}

const Layer33 &Circuit::wireEndLayer(Direction d) const
{
    switch (d) {
    case Direction::Right: return wireEndRight;
    case Direction::Left: return wireEndLeft;
    case Direction::Down: return wireEndDown;
    case Direction::Up: return wireEndUp;
    }
    return wireEndRight;
}

// Indices come from a rising serial: with leadSerial 4 the new lead gets 5, leads_ grows to 6
// slots and the layer cell at (c, r) holds 5. At kMaxLeadIndex nothing is drawn and 0 is returned.
int Circuit::addLead(int c, int r, Direction direction, int colour)
{
    if (leadSerial >= kMaxLeadIndex)
        return 0;
    const int index = ++leadSerial;
    if (static_cast<int>(leads_.size()) <= index)
        leads_.resize(index + 1);
    leads_[index] = Lead{{c, r}, direction, colour, true};
    leadLayer(direction).set(c, r, index);
    reportLead(index);
    return index;
}

// Hole (2, 3) is centred at (1400, 1600); an Up lead ends at (1400, 1450).
void Circuit::reportLead(int index)
{
    const Lead &l = leads_[index];
    const Point from = holeCentre(l.hole.col, l.hole.row);
    Point to = from;
    switch (l.direction) {
    case Direction::Right: to.x += 150; break;
    case Direction::Left: to.x -= 150; break;
    case Direction::Up: to.y -= 150; break;
    case Direction::Down: to.y += 150; break;
    }
    view().leadCreated(index, from.x, from.y, to.x, to.y, l.colour);
}

// Indices outside 1..kMaxLeadIndex are ignored; leadSerial is left as it is.
void Circuit::putLeadBack(int index, const Lead &lead)
{
    if (index <= 0 || index > kMaxLeadIndex)
        return;
    if (static_cast<int>(leads_.size()) <= index)
        leads_.resize(index + 1);
    leads_[index] = lead;
    if (lead.alive)
        reportLead(index);
}

void Circuit::dropLead(int index)
{
    // An out-of-range or already dead lead is skipped, so the view hears of each removal once.
    if (index <= 0 || index >= static_cast<int>(leads_.size()) || !leads_[index].alive)
        return;
    leads_[index].alive = false;
    view().leadRemoved(index);
}

// Goes by the layer cell, not the record: the cell is cleared and the view told even when the
// index lies past the records.
void Circuit::removeLeadAt(int c, int r, Direction direction)
{
    Layer33 &layer = leadLayer(direction);
    const int index = layer(c, r);
    if (index <= 0)
        return;
    if (index < static_cast<int>(leads_.size()))
        leads_[index].alive = false;
    layer.set(c, r, 0);
    view().leadRemoved(index);
}

void Circuit::recolourLead(int index, int colour)
{
    if (index <= 0 || index >= static_cast<int>(leads_.size()) || !leads_[index].alive)
        return;
    leads_[index].colour = colour;
    view().leadRecoloured(index, colour);
}

const Lead *Circuit::lead(int index) const
{
    if (index <= 0 || index >= static_cast<int>(leads_.size()) || !leads_[index].alive)
        return nullptr;
    return &leads_[index];
}

// Unlike lead(), this also gives the colour of a dead lead; out of range gives 0.
int Circuit::leadColour(int index) const
{
    if (index <= 0 || index >= static_cast<int>(leads_.size()))
        return 0;
    return leads_[index].colour;
}

// Floored at 0, so giving back more than was handed out leaves the serial at 0.
void Circuit::giveLeadsBack(int n) { leadSerial = std::max(0, leadSerial - n); }

// Always returns a record: the index is clamped to 0..32767, so a negative index lands on slot 0.
// The vector grows as needed.
WireRecord &Circuit::wire(int index)
{
    index = std::clamp(index, 0, kMaxWireIndex);
    if (static_cast<int>(wires_.size()) <= index)
        wires_.resize(index + 1);
    return wires_[index];
}

// Never grows the vector; a slot in range but not in use comes back with no direction.
const WireRecord *Circuit::findWire(int index) const
{
    if (index <= 0 || index >= static_cast<int>(wires_.size()))
        return nullptr;
    return &wires_[index];
}

// Tests the serial, not the count: a Gate serial of 499 leaves room, 500 does not. Leads must fit
// too: with leadSerial 32760, eight more give 32768 and fail.
bool Circuit::roomFor(Kind k, int leads) const
{
    const int limit = k == Kind::Wire ? kMaxWireIndex : kMaxPartIndex;
    return kind(k).serial < limit && leadSerial + leads <= kMaxLeadIndex;
}

bool Circuit::boardHasParts() const
{
    return std::any_of(kinds_.begin(), kinds_.end(), [](const KindState &k) { return k.count != 0; });
}

void Circuit::setInputs(int n)
{
    // 0 gives one input E0, 12 gives nine, E0..E8. Names above the new count are left as they
    // were.
    inputCount = std::clamp(n, 1, kMaxInputs);
    for (int i = 1; i <= inputCount; ++i)
        inputNames[i] = "E" + std::to_string(i - 1);
    markInputHoles();
}

void Circuit::markInputHoles()
{
    // Input i is at column 0, row 3i-2, so inputs 1..9 sit on rows 1, 4 … 25. Only marks are set
    // and nothing is cleared.
    for (int i = 1; i <= inputCount; ++i) {
        const Hole h = inputHole(i);
        holeState.set(h.col, h.row, kHoleConnection);
        inputPinGrid.set(h.col, h.row, 1);
    }
}

}  // namespace gvl
