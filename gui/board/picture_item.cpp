/*
 * Draws an SVG from Images::renderer, chosen by resource path and the adapted-colour flag,
 * stretched to a size in twips. That size is the requested width or height when above 0, else the
 * SVG's viewBox, else 200. Changing the picture or the size works the size out again, while
 * changing the palette only swaps the renderer.
 */
#include "board/picture_item.h"

#include <QPainter>
#include <QSvgRenderer>

#include "app/images.h"

namespace gvl::gui {

PictureItem::PictureItem(const QString &resourcePath, int width, int height, QGraphicsItem *parent)
    : QGraphicsItem(parent), requestedWidth_(width), requestedHeight_(height)
{
    setPicture(resourcePath);
}

void PictureItem::setPicture(const QString &resourcePath)
{
    // Called before size_ can change, as Qt requires, so that the scene updates its index of the
    // item.
    prepareGeometryChange();
    path_ = resourcePath;
    renderer_ = Images::renderer(resourcePath, adapted_);
    updateSize();
    update();
}

void PictureItem::setAdaptedColours(bool on)
{
    if (adapted_ == on)
        return;
    adapted_ = on;
    renderer_ = Images::renderer(path_, adapted_);
    update();
}

void PictureItem::setSize(int width, int height)
{
    prepareGeometryChange();
    requestedWidth_ = width;
    requestedHeight_ = height;
    updateSize();
}

void PictureItem::updateSize()
{
    // With width 0 and a 600 by 300 viewBox the size is 600 by 300; width 400 with height 0 gives
    // 400 by 300.
    QSizeF natural(200, 200);
    if (renderer_) {
        const QRectF box = renderer_->viewBoxF();
        if (box.isValid())
            natural = box.size();
    }
    size_ = QSizeF(requestedWidth_ > 0 ? requestedWidth_ : natural.width(),
                   requestedHeight_ > 0 ? requestedHeight_ : natural.height());
}

QRectF PictureItem::boundingRect() const { return QRectF(QPointF(0, 0), size_); }

void PictureItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // The viewBox is stretched into the bounding box; with no renderer nothing is drawn.
    if (renderer_)
        renderer_->render(painter, boundingRect());
}

}  // namespace gvl::gui
