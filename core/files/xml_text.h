#pragma once
// Text written into an SVG figure (the Karnaugh maps, the chronogram): the
// five characters XML reserves are written as entities, and control
// characters other than the tab, which XML 1.0 cannot hold, are left out.

#include <string>

namespace gvl {

std::string xmlEscaped(const std::string &text);

}  // namespace gvl
