#pragma once
// Rebuilding a circuit read from a file: every part is placed again by the
// ordinary placing routine of its kind, at the anchors the stored layers
// show, so pictures, leads, pins and counters come out as a placement by
// hand makes them. Parts get new control indices in scan order.

#include "board/circuit.h"
#include "files/circuit_file.h"

namespace gvl {

// Fills a fresh circuit (just created, nothing placed) from what a file holds:
//  1. title and its font, inputCount with the input holes marked, the input
//     names, the output names by number; outputCount 0;
//  2. visits the holes column by column (0..50), row by row (0..32), and at
//     each runs the seventeen placement tests in order: LED, gate, wires up /
//     right / down / left, display, decoder, 1-bit, 2-bit, 4-bit adder, Vcc,
//     ground, the four chips. The tests read the layers as stored in the
//     file, never the indices the new parts write, so a new index can never
//     pass for a stored one. A ground placed here leaves the outputs alone:
//     they are found once, next;
//  3. finds the outputs, which takes the stored name of each output number
//     (and reports a sixteenth output to the view);
//  4. sets hasFileName, clears modified.
// Displays are numbered 1.. in placement order by their placing routine.
// The view shows the parts as they are placed; the input switches and the
// title label are the caller's to draw.
// Fails, with a French reason, when the file describes a board that no
// placement by hand makes and that a save would not give back: two parts
// of one kind whose bodies share a hole, two wires over one stretch between
// neighbouring holes, parts that once placed no longer show in the layers as
// they were found; or when a kind runs out of control indices or leads (more parts than
// the program can place). The circuit is then half built and the caller
// discards it. A circuit rebuilt without failure saves to a file that
// rebuilds the same board.
FileStatus rebuildCircuitFromLayers(Circuit &circuit, const CircuitFileData &data, bool namesShown = true);

}  // namespace gvl
