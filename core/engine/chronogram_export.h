#pragma once
// The chronogram written out: as a picture (SVG, also what the chronogram
// window and its print draw), as comma-separated values and as a VCD file,
// the value change dump that waveform viewers read.

#include <string>
#include <utility>
#include <vector>

#include "engine/chronogram.h"

namespace gvl {

// What part of a chronogram a picture shows, and the room it fills.
struct ChronogramPicture {
    std::string title;    // the first line (the circuit's title or file name)
    int firstStep = 0;    // the steps drawn, firstStep .. lastStep
    int lastStep = -1;    // -1: up to the chronogram's last step
    int markedStep = -1;  // a step shaded as the one on the board, -1 none
    // The room to fill, in SVG units (0: none): the steps widen to fill its
    // width and the rows grow up to twice their height to fill its height;
    // the texts keep their size. A picture that needs more stays larger.
    double width = 0;
    double height = 0;
};

// Geometry of the picture, in SVG user units (pixels at 100 %): the least
// width of a step, the height of a row.
inline constexpr int kChronogramStepWidth = 28;
inline constexpr int kChronogramRowHeight = 30;

// A timing diagram: a header (title, status), the step numbers over the
// columns, then one row per signal with its name and its levels. A picture
// from step 0 opens with a column "avant" at the levels before the change,
// so that the switch's edge is drawn; a later page opens with half a step at
// the level of the step before its first. Every row's trace is a polyline
// carrying data-signal="<name>".
std::string chronogramSvg(const Chronogram &g, const ChronogramPicture &picture = {});

// The step ranges of a chronogram cut into pages of at most `stepsPerPage`
// steps: (first, last) for each page.
std::vector<std::pair<int, int>> chronogramPages(const Chronogram &g, int stepsPerPage);

// "Étape" then the signal names as a header line, a line "avant" with the
// levels before the change, then one line per step: the step number and the
// level of each signal. UTF-8, comma-separated, line feeds (names quoted as
// in the truth table's CSV).
std::string chronogramCsv(const Chronogram &g);

// A VCD file: one time unit (1 ns) per step, the levels before the change at
// time 0 (in $dumpvars), step N at time N + 1, so that the switch's edge is
// the first change (at time 1); one 1-bit wire per signal in a scope
// "circuit", named as on the screen with blanks, dots and brackets made "_"
// (an output named as an input is "Z (sortie)", so "Z_sortie"); a last time
// mark one step after the last, so that a viewer shows the last step's width.
std::string chronogramVcd(const Chronogram &g, const std::string &title);

}  // namespace gvl
