/*
 * Converts title font sizes between points and the ten-thousandths the file keeps, converts
 * colours to and from the Windows layout, and stores a new title.
 */
#include "labels/title.h"

#include <algorithm>
#include <cmath>

#include "files/circuit_file.h"

namespace gvl {

std::int64_t titleFontSizeInRange(std::int64_t tenThousandths)
{
    return std::clamp<std::int64_t>(tenThousandths, kMinTitleFontSize * kTitleSizeUnit,
                                    kMaxTitleFontSize * kTitleSizeUnit);
}

std::int64_t titleFontSize(double points)
{
    if (!(points >= kMinTitleFontSize))  // NaN too
        return kMinTitleFontSize * kTitleSizeUnit;
    if (points >= kMaxTitleFontSize)
        return kMaxTitleFontSize * kTitleSizeUnit;
    // Rounds to the nearest unit: 12.34567 points gives 123456.7, so 123457.
    return std::llround(points * static_cast<double>(kTitleSizeUnit));
}

int titleFontTwips(std::int64_t tenThousandths)
{
    // 500 ten-thousandths per twip. Adding half before dividing rounds to the nearest twip, so
    // 105000 gives (105000 + 250) / 500 = 210.
    constexpr std::int64_t perTwip = kTitleSizeUnit / 20;
    return static_cast<int>((titleFontSizeInRange(tenThousandths) + perTwip / 2) / perTwip);
}

std::int32_t windowsColour(const Rgb &rgb)
{
    // Each channel is clamped to 0..255 before packing, so one channel cannot spill into the next.
    auto channel = [](int v) { return static_cast<std::int32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    return channel(rgb.red) | channel(rgb.green) << 8 | channel(rgb.blue) << 16;
}

Rgb colourOfWindows(std::int32_t colour)
{
    // The top byte is ignored.
    return {colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF};
}

void setTitle(Circuit &circuit, const std::string &text, TitleFont font)
{
    // A size brought in from outside is clamped before it is stored.
    font.sizeTenThousandths = titleFontSizeInRange(font.sizeTenThousandths);
    circuit.titleText = text;
    circuit.title = font;
    circuit.modified = true;
}

}  // namespace gvl
