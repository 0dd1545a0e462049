#pragma once
// Zoom of a circuit window's board: the factors it may take and the steps
// between them. A factor of 1 shows 15 twips to a screen pixel.

#include <QSizeF>

namespace gvl::gui {

inline constexpr double kMinZoom = 0.5;
inline constexpr double kMaxZoom = 4.0;

// The next factor of the step list above (zoom in) or below (zoom out) a
// factor, kept within kMinZoom..kMaxZoom.
double zoomedIn(double zoom);
double zoomedOut(double zoom);

// The largest factor that shows an area of the board (in twips) whole in a
// window area (in pixels), kept within kMinZoom..kMaxZoom.
double fitZoom(QSizeF boardTwips, QSizeF windowPixels);

}  // namespace gvl::gui
