#pragma once
// From pointer twips to holes: the snap to the nearest hole line, the
// nearest hole of a coordinate, and the zone of the board that the editing
// tools answer in.

namespace gvl {

// The twips of the hole line nearest to v when v lies within 59 twips of it,
// else 0. Lines are at 1000 + 200·i.
int snapToHoleLine(int v);

// The column or row nearest to a coordinate in twips: (v − 1000) / 200
// rounded to the nearest integer, halves to the even one.
int nearestHole(double v);

// The zone in which the placing tools work: 800 < x < 11200, 800 < y < 7600.
bool insideBoardZone(double x, double y);

}  // namespace gvl
