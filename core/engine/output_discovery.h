#pragma once
// Output discovery: the outputs of a circuit are the LEDs whose cathode leads
// to a ground along a chain of wires drawn towards the ground. They are found
// by walking backwards from every ground, numbered in the order met, and each
// gets a marker at its LED, a legend marker and a name label along the bottom
// of the board.

#include <string>
#include <vector>

#include "board/circuit.h"

namespace gvl {

// The message shown when a sixteenth output is met (both lines begin with a space).
extern const char *const kTooManyOutputsMessage;
extern const char *const kErrorTitle;  // "GRAVELUNE - Erreur"

struct OutputDiscovery {
    // At least one output or one display whose ground pin leads to a ground.
    bool outputFound = false;
    // One entry per LED refused because fifteen outputs were already numbered,
    // once per ground whose walk meets it (each is kTooManyOutputsMessage). Each was also reported to the view with
    // errorReported(kErrorTitle, text), which is where the desktop shows it.
    std::vector<std::string> messages;
    // A walk met more holes than its 1001-slot work list holds (a closed loop
    // of wires does this); holes past the end were not followed.
    bool workListFull = false;
};

// Finds and numbers the outputs of a circuit again from scratch: removes the
// previous markers and labels, rewrites outputCount, outputColourIndex,
// outputPoint, outputNumberGrid, groundMarkGrid and the default names.
OutputDiscovery findOutputs(Circuit &circuit);

// Left position of the legend marker and of the name label of output n.
int legendLeft(int n);
int outputNameLeft(int n);

}  // namespace gvl
