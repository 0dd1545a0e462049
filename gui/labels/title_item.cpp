/*
 * Draws a circuit's title as a simple text item whose box also covers the ink of its letters, so
 * the white fill in paint lies under the whole text. setTitle must run before placeTop and
 * placeLeft, because both read the box it computes. The scene works in twips, so the font's pixel
 * size is set to its height in twips.
 */
#include "labels/title_item.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

#include "board/palette.h"
#include "labels/title.h"

namespace gvl::gui {

namespace {
constexpr qreal kTitleZ = 25;  // in front of the name labels
}  // namespace

QFont titleSceneFont(const gvl::TitleFont &font)
{
    QFont f(QString::fromStdString(font.name));
    f.setPixelSize(gvl::titleFontTwips(font.sizeTenThousandths));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikethru);
    return f;
}

TitleItem::TitleItem()
{
    setZValue(kTitleZ);
    setVisible(false);
}

void TitleItem::setTitle(const QString &text, const gvl::TitleFont &font)
{
    const QFont f = titleSceneFont(font);
    // Called before the font and text change, so the scene drops the old bounding box.
    prepareGeometryChange();
    setFont(f);
    const gvl::Rgb c = gvl::colourOfWindows(font.colour);
    setBrush(QColor(c.red, c.green, c.blue));
    setText(text);
    // The text is drawn with its baseline at the font's ascent.
    const QFontMetricsF m(f);
    // An empty title keeps a null ink box, so boundingRect falls back to the plain text box.
    inkBox_ = text.isEmpty() ? QRectF() : m.tightBoundingRect(text).translated(0, m.ascent());
}

QRectF TitleItem::boundingRect() const
{
    const QRectF box = QGraphicsSimpleTextItem::boundingRect();
    return inkBox_.isNull() ? box : box | inkBox_;
}

int TitleItem::heightTwips() const { return static_cast<int>(std::lround(boundingRect().height())); }
int TitleItem::widthTwips() const { return static_cast<int>(std::lround(boundingRect().width())); }

// The label's box, not the text's origin, is what is placed.
void TitleItem::placeTop(bool toolbarShown)
{
    const QRectF box = boundingRect();
    // The distance from the box top down to the top of the ink, rounded down; titleTop uses it to
    // move the label lower when the letters would be out of view.
    const int letterTop = inkBox_.isNull() ? 0 : static_cast<int>(std::floor(inkBox_.top() - box.top()));
    setY(gvl::titleTop(heightTwips(), toolbarShown, letterTop) - box.top());
}

void TitleItem::placeLeft() { setX(gvl::titleLeft(widthTwips()) - boundingRect().left()); }

void TitleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    painter->fillRect(boundingRect(), Qt::white);
    QGraphicsSimpleTextItem::paint(painter, option, widget);
}

}  // namespace gvl::gui
