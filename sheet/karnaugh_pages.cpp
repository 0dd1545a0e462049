/*
 * Turns a truth table into Karnaugh figures and paints them. karnaughPages makes one SVG figure
 * per table column, or only a message when the input count gets no map. drawKarnaughPages paints
 * the heading, then that message, then each figure down the sheet, shrinking it to fit and calling
 * newPage when it would pass the bottom margin. Positions are kept in millimetres and multiplied
 * by the device's vertical pixels per millimetre. The painter's state is saved before drawing and
 * restored after.
 */
#include "karnaugh_pages.h"

#include <QByteArray>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <algorithm>

#include "truthtable/karnaugh_drawing.h"
#include "truthtable/karnaugh_map.h"
#include "truthtable/product_of_sums.h"

namespace gvl::sheet {

namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kMargin = 10;           // millimetres on every side
constexpr double kGap = 8;               // millimetres between two maps
// An SVG pixel is a 96th of an inch: 25.4 / 96 ≈ 0.265 mm.
constexpr double kMillimetresPerPixel = kMillimetresPerInch / 96;  // an SVG pixel

}  // namespace

KarnaughPages karnaughPages(const gvl::TruthTable &table, const std::string &fileName, bool productOfSums)
{
    KarnaughPages pages;
    pages.heading = "Tableaux de Karnaugh - " + fileName;
    // With no map, maps stays empty, so the drawing shows the heading and this message only.
    if (!gvl::mapDrawn(table.tableInputCount)) {
        pages.message = gvl::noMapMessage(table.tableInputCount);
        return pages;
    }
    const std::vector<std::string> names = gvl::tableInputNames(table);
    for (const gvl::TableColumn &c : gvl::tableColumns(table)) {
        // The same input names serve every column; productOfSums picks which groups each map
        // shows.
        const gvl::KarnaughMap map = gvl::karnaughMap(table.tableInputCount, gvl::columnValues(table, c.valueColumn),
                                                      names, productOfSums);
        pages.maps.push_back(gvl::karnaughSvg(map, c.name));
    }
    return pages;
}

void drawKarnaughPages(QPainter &painter, const std::function<bool()> &newPage, const KarnaughPages &pages)
{
    QPaintDevice &device = *painter.device();
    // Device pixels per millimetre; at 600 dpi, 600 / 25.4 ≈ 23.6.
    const double mm = device.logicalDpiY() / kMillimetresPerInch;
    QSizeF size(device.width(), device.height());
    // On a paged device the usable area is the layout's paint rectangle, not the whole device.
    if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(&device))
        size = paged->pageLayout().paintRectPixels(device.logicalDpiY()).size();
    const double width = size.width() / mm, height = size.height() / mm;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont heading(QStringLiteral("Courier New"));
    heading.setFamilies(QStringList{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                                    QStringLiteral("DejaVu Sans Mono")});
    heading.setPointSizeF(14.25);
    heading.setBold(true);
    heading.setUnderline(true);
    painter.setFont(heading);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(heading, &device);
    // drawText places the baseline, so the ascent is added to put the text's top on the margin.
    painter.drawText(QPointF(kMargin * mm, kMargin * mm + metrics.ascent()), QString::fromStdString(pages.heading));
    // y is in millimetres: below the heading's line height, then 6 mm more.
    double y = kMargin + metrics.height() / mm + 6;

    if (!pages.message.empty()) {
        QFont plain(QStringLiteral("DejaVu Sans"));
        plain.setPointSizeF(11);
        painter.setFont(plain);
        painter.drawText(QRectF(kMargin * mm, y * mm, (width - 2 * kMargin) * mm, 40 * mm),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(pages.message));
    }
    // The figures' texts take what they do not say from the painter's font: a plain one.
    QFont figure(QStringLiteral("DejaVu Sans"));
    figure.setPointSizeF(10);
    painter.setFont(figure);
    for (const std::string &svg : pages.maps) {
        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        // A figure the renderer cannot read is skipped, and y does not move.
        if (!renderer.isValid())
            continue;
        const QSizeF natural = QSizeF(renderer.defaultSize()) * kMillimetresPerPixel;
        // The scale never exceeds 1, so a figure is only ever shrunk. A 300 × 200 pixel figure is
        // 79.4 × 52.9 mm; on a 210 mm wide sheet the width limit is 190 / 79.4, so it stays at its
        // own size.
        const double scale = std::min({1.0, (width - 2 * kMargin) / natural.width(),
                                       (height - 2 * kMargin - 15) / natural.height()});
        const QSizeF drawn = natural * scale;
        // A figure is only moved on when y is more than 30 mm down, so one drawn near the top of a
        // sheet is never pushed onto an endless run of new sheets.
        if (y + drawn.height() > height - kMargin && y > kMargin + 20) {
            // When the device cannot give another sheet, the remaining figures are dropped.
            if (!newPage())
                break;
            y = kMargin;
        }
        renderer.render(&painter, QRectF(kMargin * mm, y * mm, drawn.width() * mm, drawn.height() * mm));
        y += drawn.height() + kGap;
    }
    painter.restore();
}

}  // namespace gvl::sheet
