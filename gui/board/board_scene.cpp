/*
 * Draws what the core reports through the BoardView calls. Part images, leads, labels and markers
 * are created, changed and deleted in maps keyed by kind and index. Each create first drops any
 * item under the same key, so a repeated call replaces it. Z values stack these kinds in fixed
 * layers, and within a layer the order of creation decides. Labels and markers follow the
 * names-shown flag both when it changes and when they are shown, and a left press goes to the
 * topmost part image unless the pinHoleOpen callback claims the point for the board.
 */
#include "board/board_scene.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include "app/images.h"
#include "board/palette.h"
#include "board/picture_item.h"
#include "board_drawing.h"

namespace gvl::gui {

namespace {
// A higher z draws in front, so leads cover parts and wires cover leads, while labels, markers and
// the preview line stay above all of them.
constexpr qreal kBackgroundZ = -100;
constexpr qreal kBehindZ = -10;  // Vcc and grounds lie behind the other images
constexpr qreal kPartZ = 0;
constexpr qreal kLeadZ = 5;
constexpr qreal kWireZ = 10;
constexpr qreal kLabelZ = 20;
constexpr qreal kMarkerZ = 30;    // output and display markers lie in front of the parts
constexpr qreal kPreviewZ = 40;   // the preview line of a wire being dragged
constexpr int kMarkerSize = 75;   // twips across


// Stacking order of creation inside a layer: a later wire comes in front.
qreal nextFront()
{
    // Static, so the counter is shared by every scene and grows with each image created; each call
    // returns a value 1e-4 above the last.
    static qreal counter = 0;
    counter += 1e-4;
    return counter;
}
}  // namespace

BoardScene::BoardScene(QObject *parent) : QGraphicsScene(parent)
{
    // Picture 13 matches the default boardPicture_. The scene rect, 11500 by 8100 twips, equals
    // the circuit window's starting size in twips.
    background_ = new PictureItem(Images::path(ImageList::ImaList, 13));
    background_->setZValue(kBackgroundZ);
    addItem(background_);
    setSceneRect(QRectF(0, 0, 11500, 8100));

    // The preview line starts hidden, in the top layer above the markers.
    ligne_ = new QGraphicsLineItem;
    QPen pen(Qt::black);
    pen.setWidth(30);
    ligne_->setPen(pen);
    ligne_->setZValue(kPreviewZ);
    ligne_->setVisible(false);
    addItem(ligne_);
}

// Repere, Legend, LegAffich and Oscillo images are not part images. partImageAt passes over them,
// so a press falls through to the item below.
bool isPartImage(gvl::ImageKind kind)
{
    switch (kind) {
    case gvl::ImageKind::Repere:
    case gvl::ImageKind::Legend:
    case gvl::ImageKind::LegAffich:
    case gvl::ImageKind::Oscillo:
        return false;
    default:
        return true;
    }
}

// The pixel size is in scene units, that is twips: 150 twips is 7.5 points.
QFont BoardScene::labelFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(150);  // about 8 points on the board
    return f;
}

void BoardScene::setBoardPicture(int picture)
{
    boardPicture_ = picture;
    background_->setPicture(Images::path(ImageList::ImaList, picture));
}

void BoardScene::imageCreated(gvl::ImageKind kind, int index, int picture, const gvl::ImagePlacement &p)
{
    // Dropping any image under the same key first means a second create for the same kind and
    // index replaces the item instead of leaving a stray one.
    imageRemoved(kind, index);
    auto *item = new PictureItem(gvl::sheet::boardPicturePath(kind, picture), p.width, p.height);
    item->setAdaptedColours(adaptedColours_);
    item->setPos(p.left, p.top);
    const bool wire = kind == gvl::ImageKind::Co;
    // Back stacking wins over the wire layer, so a Co image marked Back lies behind the parts. A
    // wire created later gets a larger nextFront offset, for example 10.0003 against 10.0002, and
    // draws in front of the earlier one.
    item->setZValue((p.stacking == gvl::Stacking::Back ? kBehindZ : wire ? kWireZ : kPartZ) + nextFront());
    // Data slots 0 to 2 hold kind, index and picture. partImageAt and mousePressEvent read slots 0
    // and 1, and slot 0 is what sets a part image apart from leads, labels, markers and the
    // background.
    item->setData(0, static_cast<int>(kind));
    item->setData(1, index);
    item->setData(2, picture);
    addItem(item);
    images_[{kind, index}] = item;
    // Set last, so a part created with its lit picture glows at once.
    markLit(item, kind, index, picture);
}

void BoardScene::imagePicture(gvl::ImageKind kind, int index, int picture)
{
    // An unknown key is ignored. The glow is worked out again because the new picture may be lit
    // or unlit.
    if (PictureItem *item = image(kind, index)) {
        item->setPicture(gvl::sheet::boardPicturePath(kind, picture));
        item->setData(2, picture);
        markLit(item, kind, index, picture);
    }
}

PictureItem *BoardScene::image(gvl::ImageKind kind, int index) const
{
    const auto it = images_.find({kind, index});
    return it == images_.end() ? nullptr : it->second;
}

QGraphicsSimpleTextItem *BoardScene::label(gvl::LabelKind kind, int index) const
{
    const auto it = labels_.find({kind, index});
    return it == labels_.end() ? nullptr : it->second;
}

void BoardScene::imageRemoved(gvl::ImageKind kind, int index)
{
    const auto it = images_.find({kind, index});
    if (it == images_.end())
        return;
    // Deleting the item also takes it out of the scene.
    delete it->second;
    images_.erase(it);
}

QList<PictureItem *> BoardScene::images(gvl::ImageKind kind) const
{
    QList<PictureItem *> out;
    // The map is ordered by kind, then index, so the list comes in ascending index order.
    for (const auto &[key, item] : images_)
        if (key.first == kind)
            out << item;
    return out;
}

void BoardScene::leadCreated(int index, int x1, int y1, int x2, int y2, int colour)
{
    // A repeated index replaces the old lead.
    leadRemoved(index);
    auto *line = new QGraphicsLineItem(x1, y1, x2, y2);
    QPen pen(colourOf(colour));
    pen.setWidth(30);
    // Flat caps end the line exactly at its two points, so the 30-twip width does not run past the
    // ends.
    pen.setCapStyle(Qt::FlatCap);
    line->setPen(pen);
    // The palette code is kept so that setAdaptedColours can recolour the lead later.
    line->setData(kColourCode, colour);
    line->setZValue(kLeadZ);
    addItem(line);
    leads_.insert(index, line);
}

void BoardScene::leadRecoloured(int index, int colour)
{
    if (QGraphicsLineItem *line = leads_.value(index)) {
        QPen pen = line->pen();
        pen.setColor(colourOf(colour));
        line->setPen(pen);
        line->setData(kColourCode, colour);
    }
}

// take returns null for an unknown index, and deleting null does nothing.
void BoardScene::leadRemoved(int index) { delete leads_.take(index); }

void BoardScene::labelShown(gvl::LabelKind kind, int index, const std::string &text, int left, int top, int colour)
{
    QGraphicsSimpleTextItem *item = label(kind, index);
    // A label is created once per key and reused on later calls, which only change its text,
    // colour and place.
    if (!item) {
        item = new QGraphicsSimpleTextItem;
        item->setFont(labelFont());
        item->setZValue(kLabelZ);
        addItem(item);
        labels_[{kind, index}] = item;
    }
    item->setText(QString::fromStdString(text));
    item->setBrush(colourOf(colour));
    item->setData(kColourCode, colour);
    item->setPos(left, top);
    // Visibility follows the current names-shown flag, so a label shown while names are hidden
    // stays hidden.
    item->setVisible(namesShown_);
}

void BoardScene::labelRemoved(gvl::LabelKind kind, int index)
{
    const auto it = labels_.find({kind, index});
    if (it == labels_.end())
        return;
    delete it->second;
    labels_.erase(it);
}

void BoardScene::markerShown(gvl::ImageKind kind, int index, int left, int top, int colour)
{
    QGraphicsEllipseItem *item = marker(kind, index);
    if (!item) {
        item = new QGraphicsEllipseItem(0, 0, kMarkerSize, kMarkerSize);
        item->setZValue(kMarkerZ);
        // The marker takes no mouse button, so a press goes to the item below it.
        item->setAcceptedMouseButtons(Qt::NoButton);
        addItem(item);
        markers_[{kind, index}] = item;
    }
    const QColor c = colourOf(colour);
    item->setData(kColourCode, colour);
    QPen pen(c);
    pen.setWidth(15);
    item->setPen(pen);
    item->setBrush(c);
    item->setPos(left, top);
    item->setVisible(namesShown_);
}

void BoardScene::markerRemoved(gvl::ImageKind kind, int index)
{
    const auto it = markers_.find({kind, index});
    if (it == markers_.end())
        return;
    delete it->second;
    markers_.erase(it);
}

QGraphicsEllipseItem *BoardScene::marker(gvl::ImageKind kind, int index) const
{
    const auto it = markers_.find({kind, index});
    return it == markers_.end() ? nullptr : it->second;
}

// Widths are only stored here; labelWidth returns 0 for a key never set.
void BoardScene::labelWidthSet(gvl::LabelKind kind, int index, int width) { labelWidths_[{kind, index}] = width; }

int BoardScene::labelWidth(gvl::LabelKind kind, int index) const
{
    const auto it = labelWidths_.find({kind, index});
    return it == labelWidths_.end() ? 0 : it->second;
}

void BoardScene::errorReported(const std::string &title, const std::string &text)
{
    emit errorMessage(QString::fromStdString(title), QString::fromStdString(text));
}

void BoardScene::setNamesShown(bool shown)
{
    // labelShown and markerShown also read this flag, so labels and markers shown later follow it.
    namesShown_ = shown;
    for (const auto &[key, item] : labels_)
        item->setVisible(shown);
    for (const auto &[key, item] : markers_)
        item->setVisible(shown);
}

PictureItem *BoardScene::partImageAt(QPointF twips) const
{
    // Descending order gives the topmost item first. Hidden items are passed over, and so are
    // items with no data slot 0: the background, leads, labels, markers, the preview line and the
    // window's switches.
    for (QGraphicsItem *it : items(twips, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (!it->isVisible() || !it->data(0).isValid())
            continue;
        // Slot 0 is set by imageCreated on PictureItems, which the cast relies on.
        if (isPartImage(static_cast<gvl::ImageKind>(it->data(0).toInt())))
            return static_cast<PictureItem *>(it);
    }
    return nullptr;
}

PictureItem *BoardScene::imageTakingMouse(QPointF twips) const
{
    // With no callback set, the topmost part image always takes the mouse.
    if (pinHoleOpen && pinHoleOpen(twips))
        return nullptr;
    return partImageAt(twips);
}

QList<PictureItem *> BoardScene::partImages() const
{
    QList<PictureItem *> out;
    for (const auto &[key, item] : images_)
        if (isPartImage(key.first))
            out << item;
    return out;
}

void BoardScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class runs first so that scene items still get the press.
    QGraphicsScene::mousePressEvent(event);
    // Only the left button acts on a part image.
    if (event->button() != Qt::LeftButton)
        return;
    if (PictureItem *item = imageTakingMouse(event->scenePos())) {
        // The press is accepted and reported with the image's kind and index, read from its data
        // slots.
        event->accept();
        emit imageClicked(static_cast<gvl::ImageKind>(item->data(0).toInt()), item->data(1).toInt());
    }
}

}  // namespace gvl::gui
