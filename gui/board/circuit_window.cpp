#include "board/circuit_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsLineItem>
#include <QMouseEvent>
#include <QPen>

#include "app/images.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/picture_item.h"
#include "editing/picker_panel.h"

namespace gvl::gui {

namespace {
constexpr qreal kTwipsPerPixel = 15.0;
constexpr int kInputNameColour = 1;  // dark blue
}

BoardWidget::BoardWidget(BoardScene *scene, QWidget *parent) : QGraphicsView(scene, parent)
{
    setObjectName(QStringLiteral("Fond"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    setMouseTracking(true);
    const QRectF r = scene->sceneRect();
    resize(qRound(r.width() / kTwipsPerPixel), qRound(r.height() / kTwipsPerPixel));
}

void BoardWidget::placeAt(int leftTwips, int topTwips)
{
    leftTwips_ = leftTwips;
    topTwips_ = topTwips;
    move(qRound(leftTwips / kTwipsPerPixel), qRound(topTwips / kTwipsPerPixel));
}

void BoardWidget::mousePressEvent(QMouseEvent *event)
{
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
    resize(qRound(kWidthTwips / kTwipsPerPixel), qRound(kHeightTwips / kTwipsPerPixel));
    scene_ = new BoardScene(this);
    board_ = new BoardWidget(scene_, this);
    circuit_.setView(scene_);
    board_->placeAt(0, -300);
    menuchips_ = new PickerPanel(menuchipsLayout(), this);
    menuliaison_ = new PickerPanel(menuliaisonLayout(), this);
}

void CircuitWindow::hidePickers()
{
    menuchips_->setVisible(false);
    menuliaison_->setVisible(false);
}

CircuitWindow::~CircuitWindow() { circuit_.setView(nullptr); }

void CircuitWindow::closeEvent(QCloseEvent *event)
{
    if (closeGuard && !closeGuard())
        event->ignore();
    else
        event->accept();
}

void CircuitWindow::drawInputSwitches()
{
    board_->placeAt(0, -300);
    scene_->setBoardPicture(13);
    board_->setVisible(true);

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
        const int d = 600 * (i - 1);
        auto *sw = new PictureItem(Images::path(ImageList::ImaList, 15));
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

        auto *button = new PictureItem(Images::path(ImageList::ImaList, 17));
        button->setPos(350, 1080 + d);
        button->setZValue(2);
        button->setVisible(false);
        scene_->addItem(button);
        switchButtons_ << button;

        const std::string &name = circuit_.inputNames[i];
        const int width = metrics.horizontalAdvance(QString::fromStdString(name));
        scene_->labelShown(gvl::LabelKind::NomEnt, i, name, 570 - width / 2, 840 + d, kInputNameColour);
    }
}

void CircuitWindow::setSwitchesForEditing()
{
    for (PictureItem *sw : switches_) {
        sw->setPicture(Images::path(ImageList::ImaList, 15));
        sw->setEnabled(false);
    }
}

PictureItem *CircuitWindow::switchImage(int i) const { return switches_.value(i - 1); }
QGraphicsLineItem *CircuitWindow::switchLine(int i) const { return switchLines_.value(i - 1); }
PictureItem *CircuitWindow::switchButton(int i) const { return switchButtons_.value(i - 1); }

}  // namespace gvl::gui
