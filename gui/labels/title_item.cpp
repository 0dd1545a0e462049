#include "labels/title_item.h"

#include <QBrush>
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
    setFont(titleSceneFont(font));
    const gvl::Rgb c = gvl::colourOfWindows(font.colour);
    setBrush(QColor(c.red, c.green, c.blue));
    setText(text);
}

int TitleItem::heightTwips() const { return static_cast<int>(std::lround(boundingRect().height())); }
int TitleItem::widthTwips() const { return static_cast<int>(std::lround(boundingRect().width())); }

void TitleItem::placeTop(bool toolbarShown) { setY(gvl::titleTop(heightTwips(), toolbarShown)); }

void TitleItem::placeLeft() { setX(gvl::titleLeft(widthTwips())); }

void TitleItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    painter->fillRect(boundingRect(), Qt::white);
    QGraphicsSimpleTextItem::paint(painter, option, widget);
}

}  // namespace gvl::gui
