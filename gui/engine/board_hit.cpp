/*
 * Finds what lies under a board point by walking the scene's items from top to bottom. Hidden
 * items and those that passesThrough accepts are skipped, and the first item left decides the
 * result: a switch, its button, a label, a part image or something else. A default BoardHit, of
 * kind Board with a null item, stands for the bare board.
 */
#include "engine/board_hit.h"

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>

#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"

namespace gvl::gui {

namespace {

// True for items the mouse goes through: any line, any drawn shape except simple text, and
// pictures whose data(0) holds one of the three marker kinds.
bool passesThrough(const QGraphicsItem *item)
{
    if (dynamic_cast<const QGraphicsLineItem *>(item))
        return true;
    // Output markers: drawn round shapes, or pictures of the marker kinds.
    if (dynamic_cast<const QAbstractGraphicsShapeItem *>(item) &&
        !dynamic_cast<const QGraphicsSimpleTextItem *>(item))
        return true;
    const QVariant kind = item->data(0);
    if (kind.isValid() && dynamic_cast<const PictureItem *>(item)) {
        const auto k = static_cast<gvl::ImageKind>(kind.toInt());
        return k == gvl::ImageKind::Repere || k == gvl::ImageKind::Legend || k == gvl::ImageKind::LegAffich;
    }
    return false;
}

}  // namespace

BoardHit boardHitAt(const CircuitWindow &window, QPointF twips)
{
    // DescendingOrder puts the topmost item first, so the first item that is not skipped decides.
    const QList<QGraphicsItem *> items =
        window.scene()->items(twips, Qt::IntersectsItemShape, Qt::DescendingOrder);
    for (QGraphicsItem *item : items) {
        if (!item->isVisible() || passesThrough(item))
            continue;
        // Switches are numbered 1..inputCount, and for each number the hover button is tested
        // before the switch image.
        for (int i = 1; i <= window.circuit().inputCount; ++i) {
            if (item == window.switchButton(i))
                return {HitKind::SwitchButton, i, gvl::ImageKind::Porte, item};
            if (item == window.switchImage(i))
                return {HitKind::Switch, i, gvl::ImageKind::Porte, item};
        }
        if (dynamic_cast<QGraphicsSimpleTextItem *>(item) || dynamic_cast<QGraphicsTextItem *>(item))
            return {HitKind::Label, 0, gvl::ImageKind::Porte, item};
        if (auto *picture = dynamic_cast<PictureItem *>(item)) {
            const QVariant kind = picture->data(0);
            // A picture with no kind in data(0) is the board itself, so the result is the bare
            // board even if other items lie below it.
            if (!kind.isValid())
                return {};  // the board's own picture
            // data(1) holds the image's control index, which becomes BoardHit::index.
            return {HitKind::Image, picture->data(1).toInt(), static_cast<gvl::ImageKind>(kind.toInt()), item};
        }
        return {HitKind::Other, 0, gvl::ImageKind::Porte, item};
    }
    return {};
}

}  // namespace gvl::gui
