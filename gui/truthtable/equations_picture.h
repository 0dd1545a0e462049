#pragma once
// The picture "fenéqua" of a truth-table window: the heading "Titrequa" and
// the equation lines (captions, text pieces, operator pictures and negation
// bars) painted from their layout. It moves inside the equations pane for
// scrolling.

#include <QWidget>

#include "truthtable/equation_layout.h"

namespace gvl::gui {

// The heading: the words Equations logiques in a box.
class EquationsTitle : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidthTwips = 3200;
    static constexpr int kHeightTwips = 420;
    explicit EquationsTitle(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class EquationsPicture : public QWidget {
    Q_OBJECT
public:
    explicit EquationsPicture(QWidget *parent = nullptr);

    void showEquations(const gvl::EquationLayout &layout);
    void clearEquations();
    const gvl::EquationLayout &equations() const { return layout_; }
    EquationsTitle *title() const { return title_; }

    // The operator pictures of the image list listsymb: 1 a circled plus
    // (exclusive OR), 2 a circled dot (exclusive NOR), 16 by 16 pixels.
    static void paintOperator(QPainter &p, const QRectF &box, int picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    EquationsTitle *title_;
    gvl::EquationLayout layout_;
};

// The tooltip background of the platform: the colour of the equations pane.
QColor equationsPaneColour();
// The colour of the minimal sums under the equations.
QColor lightEquationColour();

}  // namespace gvl::gui
