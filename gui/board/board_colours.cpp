// The board's colours: the classic palette or the one adapted to colour-vision
// deficiencies, and the glow of lit LEDs and segments, so that a level is
// never told by colour alone.

#include "board/board_scene.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QPen>

#include "board/palette.h"
#include "board/picture_item.h"
#include "editing/display_pictures.h"

namespace gvl::gui {

namespace {

// The picture number a diode shows when lit; any other picture of a diode counts as unlit.
constexpr int kLitLedPicture = 10;
// Blur radius of the glow, in scene units (twips).
constexpr qreal kGlowRadius = 28;
const QColor kGlow(255, 236, 120);

}  // namespace

// Looks the code up in the classic or the adapted palette, as adaptedColours_ says, so the same
// code changes colour when the palette is switched.
QColor BoardScene::colourOf(int code) const
{
    const gvl::Rgb c = gvl::paletteColourFor(code, adaptedColours_);
    return QColor(c.red, c.green, c.blue);
}

// Only diodes and segments can be lit. A segment's place is index % 8, and only places 1 to 7 have
// a lit picture: index 9 gives place 1 and is lit when the picture equals segment 1's lit picture,
// while index 8 or 16 gives place 0 and is never lit.
bool BoardScene::litPicture(gvl::ImageKind kind, int index, int picture)
{
    if (kind == gvl::ImageKind::Diode)
        return picture == kLitLedPicture;
    if (kind == gvl::ImageKind::Segment) {
        const int segment = index % 8;
        return segment >= 1 && segment <= 7 &&
               picture == gvl::displayPictureByKey(gvl::segmentPictureKey(segment, true));
    }
    return false;
}

// Other kinds are left untouched. An unlit picture drops the effect, which Qt deletes. A lit one
// keeps an existing glow instead of building a new one each time the picture is set again, and the
// item takes ownership of a new glow.
void BoardScene::markLit(PictureItem *item, gvl::ImageKind kind, int index, int picture)
{
    if (kind != gvl::ImageKind::Diode && kind != gvl::ImageKind::Segment)
        return;
    if (!litPicture(kind, index, picture)) {
        item->setGraphicsEffect(nullptr);
        return;
    }
    if (item->graphicsEffect())
        return;
    auto *glow = new QGraphicsDropShadowEffect;
    glow->setOffset(0, 0);
    glow->setBlurRadius(kGlowRadius);
    glow->setColor(kGlow);
    item->setGraphicsEffect(glow);
}

void BoardScene::setAdaptedColours(bool on)
{
    // There is nothing to redo when the palette is unchanged. Otherwise every lead, marker and
    // label that stored a palette code under kColourCode is recoloured from that code, and a label
    // with no stored code keeps its brush.
    if (adaptedColours_ == on)
        return;
    adaptedColours_ = on;
    // The pictures' level colours and display frames (the probe, switches, LEDs, segments).
    for (QGraphicsItem *item : items())
        if (auto *picture = dynamic_cast<PictureItem *>(item))
            picture->setAdaptedColours(on);
    for (QGraphicsLineItem *line : leads_) {
        QPen pen = line->pen();
        pen.setColor(colourOf(line->data(kColourCode).toInt()));
        line->setPen(pen);
    }
    for (const auto &[key, item] : markers_) {
        const QColor c = colourOf(item->data(kColourCode).toInt());
        QPen pen = item->pen();
        pen.setColor(c);
        item->setPen(pen);
        item->setBrush(c);
    }
    for (const auto &[key, item] : labels_)
        if (item->data(kColourCode).isValid())
            item->setBrush(colourOf(item->data(kColourCode).toInt()));
}

}  // namespace gvl::gui
