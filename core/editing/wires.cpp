/*
 * Draws and removes straight wires between two holes of one row or column. The direction taken
 * from the two holes picks, through layersOf, which start, end and span layers receive the wire's
 * index; createWire also adds a green lead at the first hole and a red one at the last, marks both
 * holes as connections and marks every hole the wire covers in wirePassGrid. removeWire clears the
 * same layers but keeps a hole's state or pass mark while another lead, input pin or span still
 * uses it. wirePicture and wireHolesFromPicture convert between a wire's holes and the placement
 * of its picture.
 */
#include "editing/wires.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "board/palette.h"
#include "editing/edit_state.h"
#include "editing/hole_snap.h"

namespace gvl {

namespace {

using LayerOf = Layer33 Circuit::*;

// What a wire writes, by direction.
struct WireLayers {
    LayerOf start;       // at the first hole
    LayerOf firstSpan;   // at the first hole
    Direction green;     // lead at the first hole
    LayerOf end;         // at the last hole
    LayerOf lastSpan;    // at the last hole
    Direction red;       // lead at the last hole
    LayerOf spanA, spanB;    // both spans of the wire's axis, at every hole between
    LayerOf crossA, crossB;  // both spans of the other axis
};

const WireLayers &layersOf(Direction direction)
{
    // In the order of the values of Direction: right, left, down, up.
    static const std::array<WireLayers, 4> table{{
        {&Circuit::wireStartRight, &Circuit::wireSpanRight, Direction::Right,
         &Circuit::wireEndRight, &Circuit::wireSpanLeft, Direction::Left,
         &Circuit::wireSpanLeft, &Circuit::wireSpanRight, &Circuit::wireSpanAbove, &Circuit::wireSpanBelow},
        {&Circuit::wireStartLeft, &Circuit::wireSpanLeft, Direction::Left,
         &Circuit::wireEndLeft, &Circuit::wireSpanRight, Direction::Right,
         &Circuit::wireSpanLeft, &Circuit::wireSpanRight, &Circuit::wireSpanAbove, &Circuit::wireSpanBelow},
        {&Circuit::wireStartDown, &Circuit::wireSpanBelow, Direction::Down,
         &Circuit::wireEndDown, &Circuit::wireSpanAbove, Direction::Up,
         &Circuit::wireSpanAbove, &Circuit::wireSpanBelow, &Circuit::wireSpanLeft, &Circuit::wireSpanRight},
        {&Circuit::wireStartUp, &Circuit::wireSpanAbove, Direction::Up,
         &Circuit::wireEndUp, &Circuit::wireSpanBelow, Direction::Down,
         &Circuit::wireSpanAbove, &Circuit::wireSpanBelow, &Circuit::wireSpanLeft, &Circuit::wireSpanRight},
    }};
    // Relies on Right, Left, Down and Up being consecutive in that order in Direction, Right
    // giving entry 0; e.g. for Down the first hole gets wireSpanBelow and a lead pointing down,
    // the last wireSpanAbove and a lead pointing up.
    return table[static_cast<int>(direction) - static_cast<int>(Direction::Right)];
}

// All four span layers, for the check that no other wire still touches a hole.
constexpr std::array<LayerOf, 4> kSpans{&Circuit::wireSpanAbove, &Circuit::wireSpanBelow, &Circuit::wireSpanLeft,
                                        &Circuit::wireSpanRight};

// The holes strictly between two holes of one row or column.
template <class Visit>
void forEachHoleBetween(Hole a, Hole b, Visit visit)
{
    // Holes not on one row are taken as one column; e.g. (2,5) and (6,5) visit columns 3, 4 and 5,
    // and neighbouring holes visit none.
    if (a.row == b.row) {
        for (int i = std::min(a.col, b.col) + 1; i < std::max(a.col, b.col); ++i)
            visit(i, a.row);
    } else {
        for (int j = std::min(a.row, b.row) + 1; j < std::max(a.row, b.row); ++j)
            visit(a.col, j);
    }
}

bool onBoard(Hole h) { return Layer33::inside(h.col, h.row); }

// At an end hole of a wire being removed: no lead but the wire's own and no
// input arrive there any more.
bool onlyOwnLeadAt(const Circuit &k, Hole h, Direction own)
{
    // The wire's own lead direction is skipped; any other lead or an input pin keeps the hole a
    // connection.
    for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right})
        if (d != own && k.leadLayer(d)(h.col, h.row) != 0)
            return false;
    return k.inputPinGrid(h.col, h.row) == 0;
}

// No span of the hole is set but, possibly, `except`.
bool noOtherSpanAt(const Circuit &k, Hole h, LayerOf except)
{
    return std::all_of(kSpans.begin(), kSpans.end(),
                       [&](LayerOf s) { return s == except || (k.*s)(h.col, h.row) == 0; });
}

}  // namespace

std::optional<Direction> wireDirectionOf(Hole first, Hole last)
{
    // A zero-length or diagonal wire has no direction; e.g. (3,4) to (3,1) goes Up.
    if (first == last)
        return std::nullopt;
    if (first.row == last.row)
        return last.col > first.col ? Direction::Right : Direction::Left;
    if (first.col == last.col)
        return last.row > first.row ? Direction::Down : Direction::Up;
    return std::nullopt;
}

WirePicture wirePicture(Hole first, Hole last)
{
    const Point p1 = holeCentre(first.col, first.row);
    const Point p2 = holeCentre(last.col, last.row);
    WirePicture w;
    w.placement.stacking = Stacking::Front;
    // The picture starts 50 units past the nearer hole centre and is 100 shorter than the
    // distance, so it stops 50 short of each centre; e.g. centres at x 200 and 600 give left 250
    // and width 300.
    if (first.row == last.row) {
        w.picture = 11;
        w.placement.left = std::min(p1.x, p2.x) + 50;
        // Rows that are multiples of 3 place the picture 5 units lower than other rows.
        w.placement.top = first.row % 3 == 0 ? p1.y - 30 : p1.y - 35;
        w.placement.width = std::abs(p2.x - p1.x) - 100;
        w.placement.height = 100;
    } else {
        w.picture = 12;
        w.placement.left = p1.x - 30;
        w.placement.top = std::min(p1.y, p2.y) + 50;
        w.placement.width = 100;
        w.placement.height = std::abs(p2.y - p1.y) - 100;
    }
    return w;
}

int createWire(Circuit &k, int c1, int r1, int c2, int r2)
{
    const Hole first{c1, r1};
    const Hole last{c2, r2};
    const std::optional<Direction> direction = wireDirectionOf(first, last);
    // Checked before anything is written, so a refused wire leaves the circuit unchanged; room is
    // asked for two leads.
    if (!direction || !onBoard(first) || !onBoard(last) || !k.roomFor(Kind::Wire, 2))
        return 0;

    KindState &state = k.kind(Kind::Wire);
    ++state.count;
    // Count and serial both rise, and the new serial is the wire's index.
    const int w = ++state.serial;

    const WirePicture picture = wirePicture(first, last);
    k.view().imageCreated(ImageKind::Co, w, picture.picture, picture.placement);
    const bool horizontal = direction == Direction::Right || direction == Direction::Left;
    // The stored length is the picture's width or height, whichever runs along the wire.
    k.wire(w) = {first, last, direction, horizontal ? picture.placement.width : picture.placement.height};

    const WireLayers &L = layersOf(*direction);
    // The green lead points along the wire at its first hole, the red back toward it at its last.
    k.addLead(c1, r1, L.green, kBrightGreen);
    k.addLead(c2, r2, L.red, kBrightRed);

    for (Hole h : {first, last}) {
        k.holeState.set(h.col, h.row, kHoleConnection);
        k.wirePassGrid.set(h.col, h.row, 1);
    }
    (k.*L.start).set(c1, r1, w);
    (k.*L.firstSpan).set(c1, r1, w);
    (k.*L.end).set(c2, r2, w);
    (k.*L.lastSpan).set(c2, r2, w);
    // Holes between get the pass mark and both spans of the wire's axis, but their hole state is
    // left alone.
    forEachHoleBetween(first, last, [&](int i, int j) {
        k.wirePassGrid.set(i, j, 1);
        (k.*L.spanA).set(i, j, w);
        (k.*L.spanB).set(i, j, w);
    });
    return w;
}

int removeWire(Circuit &k, int c1, int r1, int c2, int r2)
{
    const Hole first{c1, r1};
    const Hole last{c2, r2};
    const std::optional<Direction> direction = wireDirectionOf(first, last);
    if (!direction)
        return 0;
    const WireLayers &L = layersOf(*direction);
    // The index from the start layer at the first hole must match the end layer at the last hole,
    // so only the wire drawn exactly between these holes is removed; otherwise nothing changes and
    // 0 is returned.
    const int w = (k.*L.start)(c1, r1);
    if (w <= 0 || (k.*L.end)(c2, r2) != w)
        return 0;

    --k.kind(Kind::Wire).count;
    // Checked while the wire's own leads are still there; onlyOwnLeadAt skips the lead in the
    // wire's own direction.
    if (onlyOwnLeadAt(k, first, L.green))
        k.holeState.set(c1, r1, kHoleEmpty);
    if (onlyOwnLeadAt(k, last, L.red))
        k.holeState.set(c2, r2, kHoleEmpty);

    (k.*L.firstSpan).set(c1, r1, 0);
    (k.*L.lastSpan).set(c2, r2, 0);
    (k.*L.start).set(c1, r1, 0);
    (k.*L.end).set(c2, r2, 0);

    k.removeLeadAt(c1, r1, L.green);
    k.removeLeadAt(c2, r2, L.red);

    // The wire's own spans are already cleared, so any span left at the hole belongs to another
    // wire and keeps its pass mark.
    if (noOtherSpanAt(k, first, L.firstSpan))
        k.wirePassGrid.set(c1, r1, 0);
    if (noOtherSpanAt(k, last, L.lastSpan))
        k.wirePassGrid.set(c2, r2, 0);

    forEachHoleBetween(first, last, [&](int i, int j) {
        (k.*L.spanA).set(i, j, 0);
        (k.*L.spanB).set(i, j, 0);
        // Only a wire crossing on the other axis keeps the pass mark of a hole between.
        if ((k.*L.crossA)(i, j) == 0 && (k.*L.crossB)(i, j) == 0)
            k.wirePassGrid.set(i, j, 0);
    });

    // The record is reset but the serial is not lowered; undoPlacement does that.
    k.wire(w) = WireRecord{};
    k.modified = true;
    return w;
}

WireHoles wireHolesFromPicture(int left, int top, Direction direction, int length)
{
    // Reverses wirePicture: the +35 and +30 undo its offsets from the hole centre, and each end is
    // looked for 100 units outside the picture, which wirePicture left 50 inside the centre, with
    // nearestHole taking the closest hole; a Left or Up wire starts at the far end.
    const int row = nearestHole(top + 35);
    const int col = nearestHole(left + 30);
    switch (direction) {
    case Direction::Right: return {{nearestHole(left - 100), row}, {nearestHole(left + length + 100), row}};
    case Direction::Left: return {{nearestHole(left + length + 100), row}, {nearestHole(left - 100), row}};
    case Direction::Down: return {{col, nearestHole(top - 100)}, {col, nearestHole(top + length + 100)}};
    case Direction::Up: return {{col, nearestHole(top + length + 100)}, {col, nearestHole(top - 100)}};
    }
    // Reached only for a value outside the four directions, giving default holes.
    return {};
}

}  // namespace gvl
