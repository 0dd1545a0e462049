#pragma once
// The keyboard's cursor on the board: a hole moved with the arrow keys, kept
// on the board, and what a screen reader (or the status bar) says of it:
// "colonne 12, rangée 7 : broche 1 de la puce n° 2". Columns and rows are
// counted from 1 there, as a learner counts them; the core's holes from 0.
// What a press at the cursor does is the core's too (pressAtHole, editing/board_press.h).

#include <optional>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "editing/undo_parts.h"

namespace gvl {

// Where a new circuit's cursor starts: the first input's hole.
inline constexpr Hole kCursorStart{0, 1};

// The hole reached from `at` by dc columns and dr rows, kept on the board
// (columns 0 .. kColumns - 1, rows 0 .. kRows - 1).
Hole moveBoardCursor(Hole at, int dc, int dr);

// One thing at a hole, as the cursor report names it.
struct HoleContent {
    enum class What { Input, Pin, Body, WireStart, WireEnd, WireCourse } what;
    PartRef part{Kind::Gate, 0};  // the part (not for an input)
    int number = 0;               // an input's number 1..9, a pin's number from 1
    std::string pinName;          // a display's pin: "a" .. "g", "masse"
};

// Everything at a hole: the input, the pins and bodies of parts, the wires
// that start, end or pass there, in that order.
std::vector<HoleContent> holeContents(const Circuit &circuit, Hole at);

// The part a press at the hole erases or asks about: the first part there
// (a pin's or a body's before a wire's), or nothing.
std::optional<PartRef> partAtHole(const Circuit &circuit, Hole at);

// A hole as the learner counts it: "colonne 12, rangée 7".
std::string holeName(Hole at);

// "colonne 12, rangée 7 : broche 1 de la puce n° 2"; "... : trou libre".
std::string describeHole(const Circuit &circuit, Hole at);

}  // namespace gvl
