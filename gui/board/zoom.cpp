#include "board/zoom.h"

#include <algorithm>
#include <array>

namespace gvl::gui {

namespace {
constexpr double kTwipsPerPixel = 15.0;
// The factors the zoom keys and the wheel step through.
constexpr std::array kSteps{0.5, 0.67, 0.75, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 3.5, 4.0};
// Factors closer than this count as equal (a fit factor just under a step).
constexpr double kSame = 0.005;
}  // namespace

double zoomedIn(double zoom)
{
    for (double step : kSteps)
        if (step > zoom + kSame)
            return step;
    return kMaxZoom;
}

double zoomedOut(double zoom)
{
    for (auto it = kSteps.rbegin(); it != kSteps.rend(); ++it)
        if (*it < zoom - kSame)
            return *it;
    return kMinZoom;
}

double fitZoom(QSizeF boardTwips, QSizeF windowPixels)
{
    if (boardTwips.isEmpty() || windowPixels.isEmpty())
        return 1.0;
    const double across = windowPixels.width() * kTwipsPerPixel / boardTwips.width();
    const double down = windowPixels.height() * kTwipsPerPixel / boardTwips.height();
    return std::clamp(std::min(across, down), kMinZoom, kMaxZoom);
}

}  // namespace gvl::gui
