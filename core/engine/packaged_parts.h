#pragma once
// The evaluators of the packaged parts: gate chips, adders, the BCD decoder
// and the pins of the 7-segment displays. Each reads the levels and texts at
// its input pins and drives its outputs through the engine.

#include "board/circuit.h"
#include "engine/engine.h"

namespace gvl {

// A gate chip's group of pin p, once every pin of that group was reached.
void chipStep(Engine &engine, const Circuit &circuit, Kind kind, int index, int p);
// Evaluated at every call, whatever its other inputs.
void adder1Step(Engine &engine, const Circuit &circuit, int index);
// Once all five, or all nine, input pins were reached.
void adder2Step(Engine &engine, const Circuit &circuit, int index);
void adder4Step(Engine &engine, const Circuit &circuit, int index);
// Once all five input pins were reached; pin 1 at 0 blanks the display.
void decoderStep(Engine &engine, const Circuit &circuit, int index);
// Lights or darkens the segments whose pin is at h (the Segment image of
// display i and segment s, index 8i + s, gets its lit or dark picture of
// DAffich); only while a test runs.
void displayPinStep(const Engine &engine, Circuit &circuit, Hole h);
// Segment 1..7 of display i shown lit or dark.
void showSegment(Circuit &circuit, int display, int segment, bool lit);

}  // namespace gvl
