#pragma once
// Text measuring handed in by whoever draws: the layouts of the truth-table
// window and of the equations need the size of a text in a font, and only
// the screen or the printer knows it. All sizes are in twips.

#include <functional>
#include <string>

namespace gvl {

struct TextFont {
    std::string family;
    double points = 0;
    bool bold = false;
    bool underline = false;
    bool operator==(const TextFont &) const = default;
};

struct TextExtent {
    int width = 0;
    int height = 0;
};

// Size of a text (UTF-8) drawn in a font.
using MeasureText = std::function<TextExtent(const std::string &text, const TextFont &font)>;

// Width of a text (UTF-8) in one font known to the caller.
using MeasureWidth = std::function<int(const std::string &text)>;

}  // namespace gvl
