#pragma once
// What lies under the mouse pointer on a board during a test: the bare board,
// an input switch or its hover button, a part's image, a label. Lead lines,
// switch lines and output markers are drawn shapes that the mouse goes
// through to whatever lies below them.

#include <QPointF>

#include "board/board_view.h"

class QGraphicsItem;

namespace gvl::gui {

class CircuitWindow;

enum class HitKind { Board, Switch, SwitchButton, Image, Label, Other };

struct BoardHit {
    HitKind kind = HitKind::Board;
    int index = 0;  // switch number 1..9, or the image's control index
    gvl::ImageKind image = gvl::ImageKind::Porte;  // for HitKind::Image
    QGraphicsItem *item = nullptr;                 // null for the bare board

    bool isImage(gvl::ImageKind k) const { return kind == HitKind::Image && image == k; }
};

BoardHit boardHitAt(const CircuitWindow &window, QPointF twips);

}  // namespace gvl::gui
