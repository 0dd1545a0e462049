/*
 * Converts between layout twips and screen pixels, and builds Qt fonts and text measurers from
 * layout fonts, so the core layout can size texts in twips from what Qt would draw. Twips are
 * rounded to whole pixels, and measured pixel widths and heights are scaled back to twips.
 */
#include "truthtable/screen_text.h"

#include <QFontMetrics>
#include <algorithm>
#include <QString>
#include <QStringList>
#include <cmath>

namespace gvl::gui {

// Rounds to the nearest pixel: 22 twips are 1.47 pixels, so 1; 23 twips are 1.53, so 2.
int twipsToPixels(int twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }

QRect twipsRect(int left, int top, int width, int height)
{
    // Both edges are rounded separately and the size is taken from them, so rects that touch in
    // twips also touch in pixels: left 10 and width 20 give x 1 (from 0.67) and right 2 (from
    // 2.0), so width 1.
    const int x = twipsToPixels(left), y = twipsToPixels(top);
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

QFont screenFont(const gvl::TextFont &font)
{
    QFont f(QString::fromStdString(font.family));
    const bool fixed = font.family == "Courier";
    f.setStyleHint(fixed ? QFont::TypeWriter : QFont::SansSerif);
    // A fixed-pitch font lists other monospace families after Courier, so a fixed-pitch face is
    // still found when Courier is absent.
    if (fixed)
        f.setFamilies(QStringList{QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                       QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    else
        f.setFamilies(QStringList{QString::fromStdString(font.family), QStringLiteral("Liberation Sans"),
                       QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    // A point is 20 twips, a pixel 15.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(font.points * 20.0 / kTwipsPerPixel))));
    f.setBold(font.bold);
    f.setUnderline(font.underline);
    return f;
}

gvl::TextExtent measureOnScreen(const std::string &text, const gvl::TextFont &font)
{
    const QFontMetrics m(screenFont(font));
    const int w = m.horizontalAdvance(QString::fromStdString(text));
    return {static_cast<int>(std::lround(w * kTwipsPerPixel)), static_cast<int>(std::lround(m.height() * kTwipsPerPixel))};
}

gvl::MeasureText screenMeasure() { return measureOnScreen; }

gvl::MeasureWidth screenWidthMeasure(const gvl::TextFont &font)
{
    // The metrics are built once and captured by value, so each call of the returned measurer
    // reuses one font instead of rebuilding it per call as measureOnScreen does.
    return [m = QFontMetrics(screenFont(font))](const std::string &text) {
        return static_cast<int>(std::lround(m.horizontalAdvance(QString::fromStdString(text)) * kTwipsPerPixel));
    };
}

}  // namespace gvl::gui
