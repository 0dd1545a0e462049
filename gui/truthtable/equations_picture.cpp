/*
 * Paints a truth-table window's equations from a stored layout whose positions are in twips,
 * turned into pixels as each item is drawn. showEquations and clearEquations only swap the layout
 * and ask for a repaint. paintEvent walks the items in order and draws text at its baseline,
 * operator pictures in fixed-size boxes, and negation bars snapped to whole pixels.
 */
#include "truthtable/equations_picture.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "operator_sign.h"
#include "truthtable/screen_text.h"
#include "truthtable/table_layout.h"

namespace gvl::gui {

namespace {

// Opérateur pictures are 255 by 255 twips.
constexpr int kOperatorTwips = 255;

// Turns a layout position from twips into widget pixels; every item's top-left corner goes through
// it.
QPointF twipsPoint(int x, int y) { return QPointF(x / kTwipsPerPixel, y / kTwipsPerPixel); }

}  // namespace

QColor equationsPaneColour() { return QToolTip::palette().color(QPalette::ToolTipBase); }

QColor lightEquationColour() { return QColor(0x70, 0x70, 0x70); }

EquationsTitle::EquationsTitle(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Titrequa"));
    resize(twipsToPixels(kWidthTwips), twipsToPixels(kHeightTwips));
    // Mouse events pass through the heading to the picture beneath it, which accepts them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EquationsTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The box is inset by one pixel so the stroke of the 2-pixel pen stays inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawRect(box);
    gvl::TextFont f = gvl::equationFont();
    // The heading uses the equation font's face at a fixed 12 points.
    f.points = 12;
    p.setFont(screenFont(f));
    p.setPen(QColor(gvl::kHeaderRed, gvl::kHeaderGreen, gvl::kHeaderBlue));
    p.drawText(box, Qt::AlignCenter, QStringLiteral("Equations logiques"));
}

EquationsPicture::EquationsPicture(QWidget *parent) : QWidget(parent), title_(new EquationsTitle(this))
{
    setObjectName(QString::fromUtf8("fenéqua"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, equationsPaneColour());
    setPalette(pal);
}

void EquationsPicture::showEquations(const gvl::EquationLayout &layout)
{
    layout_ = layout;
    update();
}

void EquationsPicture::clearEquations()
{
    // With an empty layout, paintEvent has no items, so only the pane colour shows.
    layout_ = {};
    update();
}

void EquationsPicture::paintOperator(QPainter &p, const QRectF &box, int picture)
{
    // save and restore keep the antialiasing hint from carrying over into the text and bars
    // painted afterwards.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    gvl::sheet::drawOperatorSign(p, box, picture, Qt::black, 1.1);
    p.restore();
}

void EquationsPicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = screenFont(gvl::equationFont());
    const QFontMetrics m(font);
    p.setFont(font);
    p.setPen(Qt::black);
    for (const gvl::EquationItem &it : layout_.items) {
        switch (it.kind) {
        case gvl::EquationItemKind::Caption:
        case gvl::EquationItemKind::Text:
            p.setPen(it.light ? lightEquationColour() : QColor(Qt::black));
            // The layout's y is the top of the line, so the ascent is added to reach the baseline
            // that drawText expects.
            p.drawText(twipsPoint(it.x, it.y) + QPointF(0, m.ascent()), QString::fromStdString(it.text));
            p.setPen(Qt::black);
            break;
        case gvl::EquationItemKind::Operator:
            paintOperator(p, QRectF(twipsPoint(it.x, it.y), QSizeF(kOperatorTwips / kTwipsPerPixel,
                                                                   kOperatorTwips / kTwipsPerPixel)),
                          it.picture);
            break;
        case gvl::EquationItemKind::Bar: {
            p.setPen(it.light ? lightEquationColour() : QColor(Qt::black));
            const QPointF a = twipsPoint(it.x, it.y), b = twipsPoint(it.x2, it.y);
            // The ends are rounded to whole pixels and moved down half a pixel, so the line covers
            // a single pixel row instead of blurring over two.
            p.drawLine(QPointF(std::round(a.x()), std::round(a.y()) + 0.5),
                       QPointF(std::round(b.x()), std::round(b.y()) + 0.5));
            break;
        }
        }
    }
}

void EquationsPicture::mousePressEvent(QMouseEvent *event)
{
    // A click on the equations does nothing (the window's background beeps).
    event->accept();
}

}  // namespace gvl::gui
