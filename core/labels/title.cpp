#include "labels/title.h"

#include <cmath>

#include "files/circuit_file.h"

namespace gvl {

int titlePoints(double points)
{
    if (!(points >= kMinTitleFontSize))  // NaN too
        return kMinTitleFontSize;
    if (points >= kMaxTitleFontSize)
        return kMaxTitleFontSize;
    return static_cast<int>(std::lround(points));
}

std::int32_t windowsColour(const Rgb &rgb)
{
    auto channel = [](int v) { return static_cast<std::int32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return channel(rgb.red) | channel(rgb.green) << 8 | channel(rgb.blue) << 16;
}

Rgb colourOfWindows(std::int32_t colour)
{
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

void setTitle(Circuit &circuit, const std::string &text, TitleFont font)
{
    font.size = titlePoints(font.size);
    circuit.titleText = text;
    circuit.title = font;
    circuit.modified = true;
}

}  // namespace gvl
