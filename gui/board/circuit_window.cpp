/*
 * BoardWidget shows a board scene scaled by zoom over 15, so at zoom 1 one pixel covers 15 twips.
 * placeAt widens or trims the shown scene rect to offset the board, and applyZoom changes the
 * factor while keeping an anchor point still. In fit mode the factor is worked out again on each
 * resize and placement. Presses, moves and releases are mapped to twips and sent out as signals,
 * except a left press that a part image takes. CircuitWindow owns the scene and this view, makes
 * the scene the circuit's view for as long as the window lives, and builds the input switches.
 */
#include "board/circuit_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsLineItem>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "app/images.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/picture_item.h"
#include "board/zoom.h"
#include "editing/picker_panel.h"

namespace gvl::gui {

namespace {
constexpr qreal kTwipsPerPixel = 15.0;
// Palette code of the input names, passed to labelShown.
constexpr int kInputNameColour = 1;  // dark blue
}

BoardWidget::BoardWidget(BoardScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setObjectName(QStringLiteral("Fond"));
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // No anchors: applyZoom keeps the point under the pointer in place itself, by moving the
    // scroll bars.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    // Room left beside the board shows the window's own colour.
    setBackgroundBrush(palette().window());
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setMouseTracking(true);
    placeAt(0, 0);
    // Sets the starting transform, 15 twips per pixel.
    applyZoom(1.0, QPoint());
}

void BoardWidget::placeAt(int leftTwips, int topTwips)
{
    leftTwips_ = leftTwips;
    topTwips_ = topTwips;
    const QRectF board = scene()->sceneRect();
    // The view's rect is set apart from the scene's own. On the 11500 by 8100 board, placeAt(0,
    // -300) gives (0, 300, 11500, 7800), so the top 300 twips stay out of view; placeAt(200, 0)
    // gives (-200, 0, 11700, 8100), an empty strip 200 twips wide on the left.
    setSceneRect(QRectF(board.left() - leftTwips, board.top() - topTwips, board.width() + leftTwips,
                        board.height() + topTwips));
    // The shown area changed, so a fitted zoom is worked out again.
    if (fit_)
        fit();
}

void BoardWidget::applyZoom(double zoom, QPoint anchor)
{
    // The anchor's board point is taken before the scale changes. The scroll bars then move by the
    // pixel distance it drifted, which brings it back under the anchor.
    const QPointF held = mapToScene(anchor);
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    setTransform(QTransform::fromScale(zoom_ / kTwipsPerPixel, zoom_ / kTwipsPerPixel));
    const QPoint moved = mapFromScene(held) - anchor;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + moved.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + moved.y());
    // Emitted on every call, even when the clamped factor is unchanged.
    emit zoomChanged(zoom_);
}

void BoardWidget::fit()
{
    // A hair under the exact factor, so that no scroll bar shows for a rounding.
    const QSizeF room(std::max(1, width() - 1), std::max(1, height() - 1));
    // For a 767 by 520 view over an 11500 by 7800 rect: across is 766 × 15 / 11500 ≈ 0.9991 and
    // down is 519 × 15 / 7800 ≈ 0.9981, so the smaller, 0.9981, is used.
    applyZoom(fitZoom(sceneRect().size(), room), QPoint());
}

void BoardWidget::setZoom(double zoom)
{
    fit_ = false;
    // An explicit factor zooms about the viewport's centre.
    applyZoom(zoom, viewport()->rect().center());
}

void BoardWidget::setFitToWindow(bool fit)
{
    fit_ = fit;
    if (fit_)
        this->fit();
}

void BoardWidget::zoomIn() { setZoom(zoomedIn(zoom_)); }
void BoardWidget::zoomOut() { setZoom(zoomedOut(zoom_)); }

void BoardWidget::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    // Each whole turn step of the wheel zooms one step, about the pointer.
    event->accept();
    // Angles add up across events, 120 to a standard wheel notch. Three events of 40 make one
    // step, and one event of 250 makes two steps and keeps 10 for later.
    wheelAngle_ += event->angleDelta().y();
    const QPoint at = event->position().toPoint();
    while (wheelAngle_ >= 120) {
        wheelAngle_ -= 120;
        // Zooming with the wheel leaves fit mode, as setZoom does.
        fit_ = false;
        applyZoom(zoomedIn(zoom_), at);
    }
    while (wheelAngle_ <= -120) {
        wheelAngle_ += 120;
        fit_ = false;
        applyZoom(zoomedOut(zoom_), at);
    }
}

void BoardWidget::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    if (fit_)
        fit();
}

void BoardWidget::mousePressEvent(QMouseEvent *event)
{
    // The point is mapped before the base handler, which forwards the press to the scene, where
    // imageClicked may be emitted.
    const QPointF at = mapToScene(event->position().toPoint());
    QGraphicsView::mousePressEvent(event);
    // A part image takes a left press itself (the scene reports it); the board sees none.
    if (auto *s = qobject_cast<BoardScene *>(scene());
        s && event->button() == Qt::LeftButton && s->imageTakingMouse(at))
        return;
    emit boardPressed(at, event->button());
}

void BoardWidget::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
    // Moves and releases are always reported, whatever lies under the pointer.
    emit boardMoved(mapToScene(event->position().toPoint()));
}

void BoardWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QGraphicsView::mouseReleaseEvent(event);
    emit boardReleased(mapToScene(event->position().toPoint()), event->button());
}

CircuitWindow::CircuitWindow(gvl::Circuit &circuit, QWidget *parent)
    : QWidget(parent), windowCircuit_(circuit.index()), circuit_(circuit)
{
    setObjectName(QStringLiteral("Plaque"));
    // 11500 / 15 and 8100 / 15 give a window of 767 by 540 pixels.
    resize(qRound(kWidthTwips / kTwipsPerPixel), qRound(kHeightTwips / kTwipsPerPixel));
    scene_ = new BoardScene(this);
    board_ = new BoardWidget(scene_, this);
    board_->setGeometry(rect());
    // From here on, the circuit's drawing calls land in this scene.
    circuit_.setView(scene_);
    // Hides the board's top 300 twips, as drawInputSwitches also does.
    board_->placeAt(0, -300);
    menuchips_ = new PickerPanel(menuchipsLayout(), this);
    menuliaison_ = new PickerPanel(menuliaisonLayout(), this);
}

void CircuitWindow::hidePickers()
{
    menuchips_->setVisible(false);
    menuliaison_->setVisible(false);
}

// The body runs before the child scene is deleted, so the circuit drops its view while the scene
// still exists.
CircuitWindow::~CircuitWindow() { circuit_.setView(nullptr); }

void CircuitWindow::closeEvent(QCloseEvent *event)
{
    // With no guard set, the window always closes.
    if (closeGuard && !closeGuard())
        event->ignore();
    else
        event->accept();
}

void CircuitWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    board_->setGeometry(rect());
}

void CircuitWindow::drawInputSwitches()
{
    // The placement and the board picture go back to their starting values before the switches are
    // rebuilt.
    board_->placeAt(0, -300);
    scene_->setBoardPicture(13);
    board_->setVisible(true);

    // Earlier switches, lines and buttons are deleted, so calling this again rebuilds the items
    // instead of piling them up.
    for (PictureItem *p : switches_)
        delete p;
    for (QGraphicsLineItem *l : switchLines_)
        delete l;
    for (PictureItem *p : switchButtons_)
        delete p;
    switches_.clear();
    switchLines_.clear();
    switchButtons_.clear();

    const QFontMetrics metrics(BoardScene::labelFont());
    for (int i = 1; i <= circuit_.inputCount; ++i) {
        // Each input sits 600 twips below the one before. Input 2 gets its switch at (350, 1680),
        // its line at y 1800 from x 290 to 1020, and its name at y 1440.
        const int d = 600 * (i - 1);
        auto *sw = new PictureItem(Images::path(ImageList::ImaList, 15));
        sw->setAdaptedColours(scene_->adaptedColours());
        sw->setPos(350, 1080 + d);
        sw->setZValue(1);
        scene_->addItem(sw);
        switches_ << sw;

        auto *line = new QGraphicsLineItem(290, 1200 + d, 1020, 1200 + d);
        QPen pen(Qt::black);
        pen.setWidth(30);
        line->setPen(pen);
        scene_->addItem(line);
        switchLines_ << line;

        // The button picture lies over the switch at the same place, one z above it, and starts
        // hidden.
        auto *button = new PictureItem(Images::path(ImageList::ImaList, 17));
        button->setAdaptedColours(scene_->adaptedColours());
        button->setPos(350, 1080 + d);
        button->setZValue(2);
        button->setVisible(false);
        scene_->addItem(button);
        switchButtons_ << button;

        // Input names are indexed from 1, so inputNames must hold entries up to inputCount.
        const std::string &name = circuit_.inputNames[i];
        const int width = metrics.horizontalAdvance(QString::fromStdString(name));
        // The font's pixel size is in twips, so the measured width is in twips too and the name is
        // centred on x 570: a name 300 wide starts at 420.
        scene_->labelShown(gvl::LabelKind::NomEnt, i, name, 570 - width / 2, 840 + d, kInputNameColour);
    }
}

void CircuitWindow::setSwitchesForEditing()
{
    for (PictureItem *sw : switches_) {
        sw->setPicture(Images::path(ImageList::ImaList, 15));
        // Disabled items take no mouse events, so the switches do not answer presses while
        // editing.
        sw->setEnabled(false);
    }
}

// value returns null for an i outside 1 to the switch count.
PictureItem *CircuitWindow::switchImage(int i) const { return switches_.value(i - 1); }
QGraphicsLineItem *CircuitWindow::switchLine(int i) const { return switchLines_.value(i - 1); }
PictureItem *CircuitWindow::switchButton(int i) const { return switchButtons_.value(i - 1); }

}  // namespace gvl::gui
