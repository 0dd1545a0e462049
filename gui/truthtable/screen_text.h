#pragma once
// Twips on the screen of the truth-table window: 15 twips to a pixel, fonts
// sized in points (20 twips to a point) and text measured in twips for the
// table and equation layouts.

#include <QFont>
#include <QRect>

#include "truthtable/text_measure.h"

namespace gvl::gui {

inline constexpr double kTwipsPerPixel = 15.0;

// Pixels of a length or place given in twips.
int twipsToPixels(int twips);
QRect twipsRect(int left, int top, int width, int height);

// The screen font of a layout font: the named family when the platform has
// it, else a font of the same style (fixed pitch for "Courier").
QFont screenFont(const gvl::TextFont &font);

// Width and height of a text in twips on the screen.
gvl::TextExtent measureOnScreen(const std::string &text, const gvl::TextFont &font);
gvl::MeasureText screenMeasure();
gvl::MeasureWidth screenWidthMeasure(const gvl::TextFont &font);

}  // namespace gvl::gui
