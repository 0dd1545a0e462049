#include "truthtable/table_picture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "truthtable/screen_text.h"

namespace gvl::gui {

namespace {

const QColor kHeaderColour(gvl::kHeaderRed, gvl::kHeaderGreen, gvl::kHeaderBlue);
const QColor kMarkColour(255, 0, 0);

// A grid line at its width in pixels; a 2-pixel line grows right and down
// from its place, like a line control.
void drawGridLine(QPainter &p, const gvl::GridLine &l)
{
    const double x1 = l.x1 / kTwipsPerPixel, y1 = l.y1 / kTwipsPerPixel;
    const double x2 = l.x2 / kTwipsPerPixel, y2 = l.y2 / kTwipsPerPixel;
    const double shift = l.pixels == 2 ? 0.0 : 0.5;
    p.setPen(QPen(Qt::black, l.pixels, Qt::SolidLine, Qt::SquareCap));
    if (l.y1 == l.y2)
        p.drawLine(QPointF(std::round(x1), std::round(y1) + shift), QPointF(std::round(x2), std::round(y2) + shift));
    else
        p.drawLine(QPointF(std::round(x1) + shift, std::round(y1)), QPointF(std::round(x2) + shift, std::round(y2)));
}

}  // namespace

TablePicture::TablePicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Table"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TablePicture::showTable(const gvl::TableLayout &layout, const gvl::TruthTable &table)
{
    layout_ = layout;
    table_ = table;
    headers_.clear();
    // Only the headers of the labels are kept: the digits are painted cell by cell.
    for (gvl::TableText &t : gvl::tableTexts(layout, table, screenMeasure()))
        if (t.kind == gvl::TableTextKind::InputHeader || t.kind == gvl::TableTextKind::ValueHeader)
            headers_.push_back(std::move(t));
    hasTable_ = true;
    markedRow_ = 0;
    update();
}

void TablePicture::clearTable()
{
    hasTable_ = false;
    layout_ = {};
    table_ = {};
    headers_.clear();
    markedRow_ = 0;
    update();
}

void TablePicture::markRow(int row)
{
    markedRow_ = hasTable_ && row >= 1 && row <= layout_.rowCount ? row : 0;
    update();
}

int TablePicture::rowAt(int xTwips, int yTwips) const
{
    if (!hasTable_ || xTwips < layout_.tableLeft || xTwips >= layout_.tableRight)
        return 0;
    const int firstRowTop = layout_.tableTop + layout_.headerHeight;
    if (yTwips < firstRowTop || yTwips >= layout_.tableBottom || layout_.rowHeight <= 0)
        return 0;
    return (yTwips - firstRowTop) / layout_.rowHeight + 1;
}

QRect TablePicture::cellTwips(int column, int row) const
{
    return QRect(layout_.tableLeft + column * layout_.columnWidth,
                 layout_.tableTop + layout_.headerHeight + row * layout_.rowHeight, layout_.columnWidth,
                 layout_.rowHeight);
}

void TablePicture::paintEvent(QPaintEvent *event)
{
    if (!hasTable_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);

    for (const gvl::GridLine &l : gvl::horizontalGridLines(layout_))
        drawGridLine(p, l);
    for (const gvl::GridLine &l : gvl::verticalGridLines(layout_))
        drawGridLine(p, l);

    p.setPen(kHeaderColour);
    for (const gvl::TableText &t : headers_) {
        const QFont f = screenFont(t.font);
        p.setFont(f);
        const QFontMetrics m(f);
        p.drawText(QPointF(t.left / kTwipsPerPixel, t.top / kTwipsPerPixel + m.ascent()),
                   QString::fromStdString(t.text));
    }

    // The digits of the rows in view, each centred in its cell.
    p.setFont(screenFont(gvl::tableRowFont(layout_)));
    const int firstRowTop = layout_.tableTop + layout_.headerHeight;
    const QRect exposed = event->rect();
    const int top = static_cast<int>(exposed.top() * kTwipsPerPixel) - firstRowTop;
    const int bottom = static_cast<int>((exposed.bottom() + 1) * kTwipsPerPixel) - firstRowTop;
    const int firstRow = std::max(0, top / std::max(1, layout_.rowHeight) - 1);
    const int lastRow = std::min(layout_.rowCount - 1, bottom / std::max(1, layout_.rowHeight) + 1);
    for (int i = firstRow; i <= lastRow; ++i) {
        p.setPen(i + 1 == markedRow_ ? kMarkColour : QColor(Qt::black));
        for (int k = 0; k < layout_.columnCount; ++k) {
            const QRect c = cellTwips(k, i);
            const QRectF r(c.left() / kTwipsPerPixel, c.top() / kTwipsPerPixel, c.width() / kTwipsPerPixel,
                           c.height() / kTwipsPerPixel);
            p.drawText(r, Qt::AlignCenter, QString::number(table_.cell(k, i)));
        }
    }
}

void TablePicture::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    markRow(rowAt(static_cast<int>(pos.x() * kTwipsPerPixel), static_cast<int>(pos.y() * kTwipsPerPixel)));
    emit pressed();
}

}  // namespace gvl::gui
