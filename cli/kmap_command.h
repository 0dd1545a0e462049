#pragma once
// The kmap command of gravelune-cli: the Karnaugh maps of a circuit's
// outputs (or of a display's segments), with the groups of their minimal
// sums of products, or of their minimal products of sums.
//
//   gravelune-cli kmap FILE.gvl [--output NAME] [--pos] [--svg OUT.svg] [--display N]
//
// As text, every map one after the other (or the one of --output); with
// --svg, the map of one output as an SVG file, saved without ever losing the
// file it replaces.

#include <ostream>
#include <string>
#include <vector>

namespace gvl {

// Runs it; gives the exit code.
int runKmapCommand(const std::vector<std::string> &args, std::ostream &out, std::ostream &err);

}  // namespace gvl
