#pragma once
// The title label "Titlecircuit" of a board: text on a white ground, sized
// to its text, hidden until the circuit has a title.

#include <QGraphicsSimpleTextItem>

#include "board/circuit.h"

namespace gvl::gui {

class TitleItem : public QGraphicsSimpleTextItem {
public:
    TitleItem();

    // Caption, font and colour as the circuit keeps them (sizes in points).
    void setTitle(const QString &text, const gvl::TitleFont &font);
    // Puts the label's top at 470 (main toolbar shown) or 270 (hidden) minus
    // half its height, or lower when the top of its letters would be out of view.
    void placeTop(bool toolbarShown);
    // Centres the label on x = 5557 twips.
    void placeLeft();
    int heightTwips() const;
    int widthTwips() const;

    // The text's own box, widened to every letter's ink (an italic first
    // letter leaning out to the left, an accent above a capital in a large
    // font), so that the whole title is painted on its white ground.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF inkBox_;
};

// The font of a title in scene twips (a point is 20 twips).
QFont titleSceneFont(const gvl::TitleFont &font);

}  // namespace gvl::gui
