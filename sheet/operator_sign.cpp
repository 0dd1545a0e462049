/*
 * Draws one operator picture inside a box measured by its width alone: a circle nine units across,
 * with a cross through it for kExclusiveOrPicture and a filled dot for every other picture. The
 * painter's state is saved and restored around the drawing.
 */
#include "operator_sign.h"

#include <QPainter>
#include <QPen>

#include "truthtable/equation_layout.h"

namespace gvl::sheet {

void drawOperatorSign(QPainter &p, const QRectF &box, int picture, const QColor &colour, qreal penWidth)
{
    const qreal unit = box.width() / 16.0;
    // For a box 16 wide, unit is 1 and the circle spans x 4.5–13.5 and y 2.75–11.75.
    const QRectF c(box.left() + 4.5 * unit, box.top() + 2.75 * unit, 9 * unit, 9 * unit);
    p.save();
    p.setPen(QPen(colour, penWidth));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c);
    if (picture == gvl::kExclusiveOrPicture) {
        p.drawLine(QPointF(c.left(), c.center().y()), QPointF(c.right(), c.center().y()));
        p.drawLine(QPointF(c.center().x(), c.top()), QPointF(c.center().x(), c.bottom()));
    } else {
        p.setBrush(colour);
        p.drawEllipse(c.center(), 1.3 * unit, 1.3 * unit);
    }
    p.restore();
}

}  // namespace gvl::sheet
