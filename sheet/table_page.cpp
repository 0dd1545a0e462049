/*
 * Paints one print page onto the painter's device. Each text is placed by its top-left corner in
 * millimetres, in the header colour when flagged and black otherwise. Each line is then drawn with
 * a width given in 600-dpi dots, converted to device pixels.
 */
#include "table_page.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QString>

#include "truthtable/table_layout.h"

namespace gvl::sheet {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kDotsPerInch = 600;

}  // namespace

void drawTablePage(QPainter &p, const gvl::PrintPage &page, const PageFont &font)
{
    QPaintDevice &device = *p.device();
    const double mm = device.logicalDpiY() / kMillimetresPerInch;
    const QColor headerColour(gvl::kHeaderRed, gvl::kHeaderGreen, gvl::kHeaderBlue);
    for (const gvl::PrintText &t : page.texts) {
        // A text's place is its top left corner.
        const QFont f = font(t.font);
        p.setFont(f);
        p.setPen(t.headerColour ? headerColour : QColor(Qt::black));
        const QFontMetricsF m(f, &device);
        // Adding the ascent turns the top-left position into the baseline drawText expects.
        p.drawText(QPointF(t.x * mm, t.y * mm + m.ascent()), QString::fromStdString(t.text));
    }
    // Device pixels per dot: 1 on a 600-dpi device, so a 3-dot line is 3 pixels; at 96 dpi it is
    // 0.48 pixels.
    const double perDot = device.logicalDpiY() / kDotsPerInch;
    for (const gvl::PrintLine &l : page.lines) {
        // A square cap extends each end by half the pen width.
        p.setPen(QPen(Qt::black, l.dots * perDot, Qt::SolidLine, Qt::SquareCap));
        p.drawLine(QPointF(l.x1 * mm, l.y1 * mm), QPointF(l.x2 * mm, l.y2 * mm));
    }
}

}  // namespace gvl::sheet
