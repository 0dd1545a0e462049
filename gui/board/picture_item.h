#pragma once
// An SVG picture of an image list drawn at a position and size in board twips.

#include <QGraphicsItem>
#include <QString>

class QSvgRenderer;

namespace gvl::gui {

class PictureItem : public QGraphicsItem {
public:
    // width/height 0: the picture's own size (its viewBox is in twips).
    PictureItem(const QString &resourcePath, int width = 0, int height = 0, QGraphicsItem *parent = nullptr);

    void setPicture(const QString &resourcePath);
    QString picture() const { return path_; }
    void setSize(int width, int height);
    // Draws the picture in the adapted palette's colours.
    void setAdaptedColours(bool on);
    bool adaptedColours() const { return adapted_; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void updateSize();
    QString path_;
    QSvgRenderer *renderer_ = nullptr;
    bool adapted_ = false;
    int requestedWidth_, requestedHeight_;
    QSizeF size_;
};

}  // namespace gvl::gui
