/*
 * Draws a truth table laid out in twips as a focusable widget: grid lines, header labels in the
 * header colour and one digit per cell. showTable copies the layout and table and keeps only the
 * header texts, and clearTable empties them; both call tableChanged, which bumps the generation
 * that accessible cells check, announces a model reset and announces the focus again. Arrows and
 * clicks move a current cell that is framed while the widget has focus. Clicks, Space and Enter
 * set a marked row (1-based, 0 for none), drawn in the mark colour, underlined and framed.
 * TableHeaderStrip paints the same grid and headers through paintGridAndHeaders.
 */
#include "truthtable/table_picture.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/focus_ring.h"
#include "board/palette.h"
#include "truthtable/screen_text.h"
#include "truthtable/table_accessible.h"

namespace gvl::gui {

namespace {

const QColor kHeaderColour(gvl::kHeaderRed, gvl::kHeaderGreen, gvl::kHeaderBlue);

// A grid line at its width in pixels; a 2-pixel line grows right and down
// from its place, like a line control.
void drawGridLine(QPainter &p, const gvl::GridLine &l)
{
    // A 1-pixel pen is shifted by half a pixel so it fills exactly one pixel row or column instead
    // of spreading over two; 2-pixel lines stay on the whole coordinate.
    const double x1 = l.x1 / kTwipsPerPixel, y1 = l.y1 / kTwipsPerPixel;
    const double x2 = l.x2 / kTwipsPerPixel, y2 = l.y2 / kTwipsPerPixel;
    const double shift = l.pixels == 2 ? 0.0 : 0.5;
    p.setPen(QPen(Qt::black, l.pixels, Qt::SolidLine, Qt::SquareCap));
    // Equal y ends mean a horizontal line, so the shift goes on y; otherwise it goes on x.
    if (l.y1 == l.y2)
        p.drawLine(QPointF(std::round(x1), std::round(y1) + shift), QPointF(std::round(x2), std::round(y2) + shift));
    else
        p.drawLine(QPointF(std::round(x1) + shift, std::round(y1)), QPointF(std::round(x2) + shift, std::round(y2)));
}

}  // namespace

TablePicture::TablePicture(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Table"));
    // Each picture calls this; the installer itself acts only once.
    installTableAccessibility();
    setAccessibleName(QStringLiteral("Table de vérité"));
    // StrongFocus lets both Tab and clicks give the focus that keyboard moves between cells need.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TablePicture::showTable(const gvl::TableLayout &layout, const gvl::TruthTable &table)
{
    layout_ = layout;
    table_ = table;
    // The headers are rebuilt from tableTexts measured with screen metrics, so their positions
    // match the fonts they are drawn with.
    headers_.clear();
    // Only the headers of the labels are kept: the digits are painted cell by cell.
    for (gvl::TableText &t : gvl::tableTexts(layout, table, screenMeasure()))
        if (t.kind == gvl::TableTextKind::InputHeader || t.kind == gvl::TableTextKind::ValueHeader)
            headers_.push_back(std::move(t));
    hasTable_ = true;
    // The mark and the current cell are reset, since positions in the old table may not exist in
    // the new one.
    markedRow_ = 0;
    current_ = {};
    tableChanged();
    update();
}

void TablePicture::clearTable()
{
    hasTable_ = false;
    layout_ = {};
    table_ = {};
    headers_.clear();
    markedRow_ = 0;
    current_ = {};
    tableChanged();
    update();
}

void TablePicture::tableChanged()
{
    // Bumping the generation first makes every accessible cell of the previous table invalid
    // before the reset is announced.
    ++generation_;
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
    // Announces the new table's current cell to a screen reader when the picture has focus.
    focusMoved();
}

void TablePicture::focusMoved()
{
    // Nothing is announced without focus; focusInEvent calls this again when focus arrives.
    if (!hasTable_ || !hasFocus())
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    // The child index uses the header-first numbering shared with TableAccessible.
    focus.setChild(tableCellChildIndex(table_, current_));
    QAccessible::updateAccessibility(&focus);
}

void TablePicture::setCurrentCell(gvl::TableCell cell)
{
    if (!hasTable_)
        return;
    // Clamping keeps the cell inside the table; an unchanged cell repaints nothing and emits
    // nothing.
    cell = gvl::clampTableCell(table_, cell);
    if (cell == current_)
        return;
    // The old and new cells are both repainted, with a 3-pixel margin, so the focus frame is
    // erased at the old cell and drawn at the new one.
    update(cellRect(current_.column, current_.row).adjusted(-3, -3, 3, 3));
    current_ = cell;
    update(cellRect(current_.column, current_.row).adjusted(-3, -3, 3, 3));
    focusMoved();
    emit currentCellMoved(current_);
}

void TablePicture::setAdaptedColours(bool on)
{
    adapted_ = on;
    update();
}

QColor TablePicture::markColour() const
{
    const gvl::Rgb c = gvl::tableMarkColour(adapted_);
    return QColor(c.red, c.green, c.blue);
}

void TablePicture::markRow(int row)
{
    // Rows outside 1..rowCount, or any row with no table, clear the mark, so the 0 that rowAt
    // gives for a click outside the body unmarks.
    markedRow_ = hasTable_ && row >= 1 && row <= layout_.rowCount ? row : 0;
    update();
}

// Gives a 1-based row from a point in twips, or 0 outside the table's columns or body rows or when
// the row height is not positive. Example: tableTop 300, headerHeight 450, rowHeight 300 and y
// 1000 give (1000 - 750) / 300 + 1 = 1.
int TablePicture::rowAt(int xTwips, int yTwips) const
{
    if (!hasTable_ || xTwips < layout_.tableLeft || xTwips >= layout_.tableRight)
        return 0;
    const int firstRowTop = layout_.tableTop + layout_.headerHeight;
    if (yTwips < firstRowTop || yTwips >= layout_.tableBottom || layout_.rowHeight <= 0)
        return 0;
    return (yTwips - firstRowTop) / layout_.rowHeight + 1;
}

// Column and row are 0-based; row 0 starts just below the header band, and every column has the
// same width.
QRect TablePicture::cellTwips(int column, int row) const
{
    return QRect(layout_.tableLeft + column * layout_.columnWidth,
                 layout_.tableTop + layout_.headerHeight + row * layout_.rowHeight, layout_.columnWidth,
                 layout_.rowHeight);
}

QRect TablePicture::cellRect(int column, int row) const
{
    const QRect c = cellTwips(column, row);
    // Each edge is rounded separately and the corners are made inclusive, so neighbouring cells
    // share no pixel: 300-twip columns from 0 put column 0 on pixels 0..19 and column 1 on pixels
    // 20..39.
    const int left = static_cast<int>(std::lround(c.left() / kTwipsPerPixel));
    const int top = static_cast<int>(std::lround(c.top() / kTwipsPerPixel));
    const int right = static_cast<int>(std::lround((c.left() + c.width()) / kTwipsPerPixel));
    const int bottom = static_cast<int>(std::lround((c.top() + c.height()) / kTwipsPerPixel));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void TablePicture::paintGridAndHeaders(QPainter &p) const
{
    if (!hasTable_)
        return;
    for (const gvl::GridLine &l : gvl::horizontalGridLines(layout_))
        drawGridLine(p, l);
    for (const gvl::GridLine &l : gvl::verticalGridLines(layout_))
        drawGridLine(p, l);

    p.setPen(kHeaderColour);
    for (const gvl::TableText &t : headers_) {
        const QFont f = screenFont(t.font);
        p.setFont(f);
        const QFontMetrics m(f);
        // drawText takes a baseline point, so the ascent is added to the text's top in pixels.
        p.drawText(QPointF(t.left / kTwipsPerPixel, t.top / kTwipsPerPixel + m.ascent()),
                   QString::fromStdString(t.text));
    }
}

void TablePicture::paintEvent(QPaintEvent *event)
{
    // Without a table only the white autofilled background shows.
    if (!hasTable_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    paintGridAndHeaders(p);

    // The digits of the rows in view, each centred in its cell.
    const QFont rowFont = screenFont(gvl::tableRowFont(layout_));
    QFont markedFont = rowFont;
    markedFont.setUnderline(true);
    p.setFont(rowFont);
    const int firstRowTop = layout_.tableTop + layout_.headerHeight;
    const QRect exposed = event->rect();
    // Only rows meeting the exposed area are drawn, plus one row on each side to cover rounding.
    // Example: exposed pixels 0..99, first row top 750 and row height 300 give top -750 and bottom
    // 750, so firstRow max(0, -2 - 1) = 0 and lastRow 750 / 300 + 1 = 3.
    const int top = static_cast<int>(exposed.top() * kTwipsPerPixel) - firstRowTop;
    const int bottom = static_cast<int>((exposed.bottom() + 1) * kTwipsPerPixel) - firstRowTop;
    const int firstRow = std::max(0, top / std::max(1, layout_.rowHeight) - 1);
    const int lastRow = std::min(layout_.rowCount - 1, bottom / std::max(1, layout_.rowHeight) + 1);
    for (int i = firstRow; i <= lastRow; ++i) {
        // The marked row: in the mark's colour, its digits underlined and the
        // row framed, so that it is not told by colour alone.
        const bool marked = i + 1 == markedRow_;
        p.setPen(marked ? markColour() : QColor(Qt::black));
        p.setFont(marked ? markedFont : rowFont);
        for (int k = 0; k < layout_.columnCount; ++k) {
            const QRect c = cellTwips(k, i);
            const QRectF r(c.left() / kTwipsPerPixel, c.top() / kTwipsPerPixel, c.width() / kTwipsPerPixel,
                           c.height() / kTwipsPerPixel);
            p.drawText(r, Qt::AlignCenter, QString::number(table_.cell(k, i)));
        }
    }

    // The frame is drawn only when the marked row is among the painted rows; it spans from the
    // first column's cell to the last's, inset by 2.5 pixels.
    if (markedRow_ >= 1 && markedRow_ - 1 >= firstRow && markedRow_ - 1 <= lastRow) {
        const QRect first = cellRect(0, markedRow_ - 1), last = cellRect(layout_.columnCount - 1, markedRow_ - 1);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(markColour(), 1));
        p.drawRect(QRectF(QRect(first.topLeft(), last.bottomRight())).adjusted(2.5, 2.5, -2.5, -2.5));
    }

    // The current cell, framed while the table has the focus: a dark frame
    // with a light one inside, seen on the white cells and on the grid.
    if (hasFocus()) {
        // Inset by 2 pixels so the 2-pixel frame sits inside the cell; the dotted white frame sits
        // 2.5 pixels further in.
        const QRect c = cellRect(current_.column, current_.row).adjusted(2, 2, -2, -2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kFocusRingColour, 2));
        p.drawRect(QRectF(c).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(QPen(Qt::white, 1, Qt::DotLine));
        p.drawRect(QRectF(c).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

void TablePicture::mousePressEvent(QMouseEvent *event)
{
    const QPointF pos = event->position();
    // The click is scaled to twips for rowAt; every press marks the row hit or clears the mark.
    // The column is the offset divided by the column width, then clamped by setCurrentCell: x 700
    // with tableLeft 100 and width 300 gives column 2.
    const int x = static_cast<int>(pos.x() * kTwipsPerPixel), y = static_cast<int>(pos.y() * kTwipsPerPixel);
    const int row = rowAt(x, y);
    markRow(row);
    if (row > 0 && layout_.columnWidth > 0)
        setCurrentCell({(x - layout_.tableLeft) / layout_.columnWidth, row - 1});
    // pressed is emitted on every press, even one outside the rows.
    emit pressed();
}

void TablePicture::keyPressEvent(QKeyEvent *event)
{
    if (!hasTable_) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Ctrl changes only Left and Right, which then jump to the start or end of the row.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    std::optional<gvl::TableMove> move;
    switch (event->key()) {
    case Qt::Key_Left: move = ctrl ? gvl::TableMove::RowStart : gvl::TableMove::Left; break;
    case Qt::Key_Right: move = ctrl ? gvl::TableMove::RowEnd : gvl::TableMove::Right; break;
    case Qt::Key_Up: move = gvl::TableMove::Up; break;
    case Qt::Key_Down: move = gvl::TableMove::Down; break;
    case Qt::Key_PageUp: move = gvl::TableMove::PageUp; break;
    case Qt::Key_PageDown: move = gvl::TableMove::PageDown; break;
    case Qt::Key_Home: move = gvl::TableMove::Home; break;
    case Qt::Key_End: move = gvl::TableMove::End; break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Space and Enter mark the current cell's row, as a click on it does; the 0-based row
        // becomes the 1-based mark.
        markRow(current_.row + 1);
        emit pressed();
        event->accept();
        return;
    default: break;
    }
    if (!move) {
        // Keys not handled here go to QWidget, which leaves them to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    // pageRows_ sets how far PageUp and PageDown move.
    setCurrentCell(gvl::moveTableCell(table_, current_, *move, pageRows_));
    event->accept();
}

void TablePicture::focusInEvent(QFocusEvent *event)
{
    // Repaints so the focus frame appears, and announces the current cell.
    QWidget::focusInEvent(event);
    update();
    focusMoved();
}

void TablePicture::focusOutEvent(QFocusEvent *event)
{
    // Repaints so the focus frame disappears.
    QWidget::focusOutEvent(event);
    update();
}

// The strip keeps a reference to the picture, so the picture must outlive it.
TableHeaderStrip::TableHeaderStrip(const TablePicture &table, QWidget *parent) : QWidget(parent), table_(table)
{
    setObjectName(QStringLiteral("EnteteTable"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

void TableHeaderStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Draws only the picture's grid and headers, without digits, mark or focus frame.
    table_.paintGridAndHeaders(p);
}

}  // namespace gvl::gui
