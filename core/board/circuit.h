#pragma once
// The state of one circuit: its values, lists, grid layers, part counters and
// lead lines. A Circuit is owned by the Workspace, which hands out indices.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/board_view.h"
#include "board/layer.h"

namespace gvl {

struct Exercise;

inline constexpr int kMaxInputs = 9;
inline constexpr int kMaxOutputs = 15;
inline constexpr int kMaxDisplays = 4;
inline constexpr int kMaxPartIndex = 500;   // control indices 1..500 per kind
inline constexpr int kMaxLeadIndex = 32767; // lead indices 1..32767

struct Hole {
    int col = 0;
    int row = 0;
    bool operator==(const Hole &) const = default;
};

// Centre of a hole in board twips.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

inline constexpr Point holeCentre(int c, int r) { return {1000 + 200 * c, 1000 + 200 * r}; }

// Hole of input i (1-based).
inline constexpr Hole inputHole(int i) { return {0, 3 * i - 2}; }

// The fourteen kinds of parts, in the order of the board-not-empty test.
enum class Kind {
    Gate, Led, Wire, Display, Decoder, Adder1, Adder2, Adder4, Vcc, Ground,
    ChipEt3, ChipOu3, ChipEt4, ChipOu4,
};
inline constexpr int kKindCount = 14;

// Whether a table with one row per kind (a `kind` member in each) lists them
// in the order of Kind, so that a kind's number finds its row.
template <class Rows>
constexpr bool rowsInKindOrder(const Rows &rows)
{
    if (static_cast<int>(rows.size()) != kKindCount)
        return false;
    for (int k = 0; k < kKindCount; ++k)
        if (static_cast<int>(rows[k].kind) != k)
            return false;
    return true;
}

// Image array that shows a kind on the board.
ImageKind imageKindOf(Kind kind);
// French name of a kind for messages ("portes", "DEL" ...).
const char *kindNameForMessages(Kind kind);
// The same after "de", elided before a vowel: "de portes", "d'afficheurs".
std::string ofKindForMessages(Kind kind);

struct KindState {
    std::int16_t count = 0;   // parts now on the board
    std::int16_t serial = 0;  // last control index handed out
    std::array<Hole, kMaxPartIndex + 1> anchor{};  // anchor of the part with this control index
};

// What the holeState layer holds at a hole. The rules compare codes by
// order: above kHoleConnection a part covers the hole, above kHoleBody it is
// a package's body or the symbol of a Vcc or a ground.
inline constexpr int kHoleEmpty = 0;         // nothing there
inline constexpr int kHoleConnection = 1;    // a connection point: a pin, a wire end or an input
inline constexpr int kHoleBody = 2;          // under the body of a gate, an LED or a display
inline constexpr int kHolePackageBody = 3;   // under the body of a gate chip, an adder or a decoder
inline constexpr int kHoleVccSymbol = 4;     // under the symbol of a Vcc, above its pin
inline constexpr int kHoleGroundSymbol = 5;  // under the symbol of a ground, below its pin

// What packagePinGrid holds at a pin of a packaged part.
inline constexpr int kPackageInputPin = 1;
inline constexpr int kPackageOutputPin = 2;

// The four ways along a row or a column: the way a lead points from its
// hole, the way a wire is drawn from its first hole to its last, the way a
// walk along a wire goes. The values are the direction codes of a wire's
// record.
enum class Direction : int {
    Right = 1,  // lead code "d"
    Left = 2,   // lead code "g"
    Down = 3,   // lead code "b"
    Up = 4,     // lead code "h"
};
Direction leadDirectionFromCode(char code);
char leadDirectionCode(Direction d);
// The way back: Right and Left, Up and Down swapped.
Direction opposite(Direction d);

struct Lead {
    Hole hole;
    Direction direction = Direction::Right;
    int colour = 0;
    bool alive = false;
};

// What a wire keeps from creation to removal: its two holes, the direction
// in which it was drawn (none in a record not in use) and the length of its
// picture along its axis in twips.
struct WireRecord {
    Hole first;
    Hole last;
    std::optional<Direction> direction;
    int length = 0;
};

struct TitleFont {
    std::string name = "";
    std::int64_t sizeTenThousandths = 0;  // points times 10000, as the file stores it (10.5 points: 105000)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;
    int colour = 0;  // 0x00BBGGRR
};

class Circuit {
public:
    explicit Circuit(int index);

    int index() const { return index_; }

    // Who draws this circuit; never null (a silent view by default).
    BoardView &view() const { return *view_; }
    void setView(BoardView *view);

    // ---- per-circuit values
    int inputCount = 1;
    int outputCount = 0;
    int outputColourIndex = 0;
    bool modified = false;
    bool hasFileName = false;
    std::string circuitPath;
    std::string circuitFileName;
    // The exercise this circuit is, or was made from (exercise/exercise.h);
    // null for a plain circuit. Every save writes it back.
    std::shared_ptr<const Exercise> exercise;
    std::string titleText;
    TitleFont title;
    int leadSerial = 0;

    // ---- per-circuit lists
    std::array<std::string, kMaxInputs + 1> inputNames{};    // 1..9 used
    std::array<std::string, kMaxOutputs + 1> outputNames{};  // 1..15 used
    std::array<Hole, kMaxOutputs + 1> outputPoint{};         // outputCol / outputRow
    std::array<std::int16_t, kMaxPartIndex + 1> gateTypeOf{};
    std::array<std::int16_t, kMaxPartIndex + 1> displayNumber{};
    std::array<Hole, kMaxDisplays + 1> displayPin{};         // displayPinCol / displayPinRow, by number 1..4

    // ---- counters and anchors of the fourteen kinds
    KindState &kind(Kind k) { return kinds_[static_cast<int>(k)]; }
    const KindState &kind(Kind k) const { return kinds_[static_cast<int>(k)]; }

    // ---- grid layers
    Layer34 holeState;
    Layer33 inputPinGrid;
    Layer33 leadUp, leadDown, leadLeft, leadRight;
    Layer35 gateGrid;
    Layer33 gateOutputGrid;
    Layer33 gateIndexGrid;
    Layer34 ledGrid;
    Layer33 ledRightPinGrid;
    Layer33 vccGrid, groundGrid;
    Layer33 groundMarkGrid;
    Layer33 outputNumberGrid;
    Layer33 chipEt3Grid, chipOu3Grid, chipEt4Grid, chipOu4Grid;
    Layer33 adder1Grid, adder2Grid, adder4Grid;
    Layer33 decoderGrid;
    Layer33 displayGrid;
    Layer33 packagePinGrid;
    Layer33 displaySegA, displaySegB, displaySegC, displaySegD, displaySegE, displaySegF, displaySegG;
    Layer33 displayGroundPin;
    Layer35 wirePassGrid;
    Layer33 wireSpanAbove, wireSpanBelow, wireSpanLeft, wireSpanRight;
    Layer33 wireStartUp, wireStartDown, wireStartLeft, wireStartRight;
    Layer33 wireEndDown, wireEndUp, wireEndRight, wireEndLeft;

    // The lead layer of a direction.
    Layer33 &leadLayer(Direction d);
    const Layer33 &leadLayer(Direction d) const;
    // The layers that hold the index of a wire drawn in a direction at its
    // first hole and at its last hole.
    const Layer33 &wireStartLayer(Direction d) const;
    const Layer33 &wireEndLayer(Direction d) const;

    // ---- lead lines
    // Draws a 150-twip lead from the centre of (c, r) in a direction, in a
    // palette colour; records it and reports it to the view. Returns its
    // index, or 0 when the circuit has no lead index left (see roomFor).
    int addLead(int c, int r, Direction direction, int colour);
    int addLead(int c, int r, char directionCode, int colour) { return addLead(c, r, leadDirectionFromCode(directionCode), colour); }
    // Removes the lead leaving (c, r) in a direction, if any, and clears its cell.
    void removeLeadAt(int c, int r, Direction direction);
    // Gives a lead another colour (and tells the view).
    void recolourLead(int index, int colour);
    const Lead *lead(int index) const;
    int leadColour(int index) const;
    // Lowers the lead serial by n (undo of a placement gives its lead indices back).
    void giveLeadsBack(int n);
    // The edit history's own: a lead record put back as it was (reported to
    // the view when alive), and a lead dropped by its index; neither touches
    // the lead layers.
    void putLeadBack(int index, const Lead &lead);
    void dropLead(int index);

    // ---- wires, by wire index 1..32767
    WireRecord &wire(int index);
    const WireRecord *findWire(int index) const;

    // ---- limits
    // True when one more part of a kind, drawing `leads` lead lines, fits in
    // the circuit's tables (control index <= 500, lead index <= 32767; a wire
    // index <= 32767).
    bool roomFor(Kind kind, int leads) const;

    // Any of the fourteen counts non-zero.
    bool boardHasParts() const;

    // ---- set-up of a new circuit
    // inputCount := n, names E0..E(n-1), the input holes marked.
    void setInputs(int n);
    void markInputHoles();

private:
    // Tells the view of lead `index` as its record has it.
    void reportLead(int index);

    int index_;
    BoardView *view_;
    std::array<KindState, kKindCount> kinds_{};
    std::vector<Lead> leads_;        // by lead index; slot 0 unused
    std::vector<WireRecord> wires_;  // by wire index; slot 0 unused
};

// The message shown when a circuit's tables are full for a kind.
std::string limitReachedMessage(Kind kind);

}  // namespace gvl
