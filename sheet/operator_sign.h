#pragma once
// The operator pictures of the equations: 1 a circled plus (exclusive OR),
// 2 a circled dot (exclusive NOR), drawn over a square box 16 units a side,
// clear of the 50 twips the text before it runs into the box and of the
// 25 twips the text after it starts early. The truth-table window, its print
// and the lab sheet draw them with this.

#include <QColor>
#include <QRectF>

class QPainter;

namespace gvl::sheet {

void drawOperatorSign(QPainter &painter, const QRectF &box, int picture, const QColor &colour, qreal penWidth);

}  // namespace gvl::sheet
