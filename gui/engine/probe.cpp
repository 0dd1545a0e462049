/*
 * Shows, in the window under test, the probe picture and the level read under the mouse pointer,
 * and lets the user drag that picture elsewhere on the board. Probe keeps its state in shown_,
 * shownIn_, dragging_ and lastHole_. turnOn needs an active circuit window and a running test, and
 * it sets the editor's current tool, which following() checks. onBoardMove acts only in the window
 * the probe was shown in, and never during a drag. A drag goes through startDrag and then drop.
 * turnOff resets every field and gives the pointers back only if the probe was shown.
 */
#include "engine/probe.h"

#include <QAction>
#include <QGraphicsItem>
#include <cmath>

#include "app/images.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit_window.h"
#include "board/picture_item.h"
#include "editing/edit_state.h"
#include "editing/hole_snap.h"
#include "editing/wires.h"
#include "engine/board_hit.h"
#include "engine/engine.h"

namespace gvl::gui {

const char *const kProbeHint =
    "Placez la sonde sur une connexion (L'oscilloscope indique un niveau haut ou un niveau bas)";

namespace {

// Every lookup, creation and picture change addresses the Oscillo image with this index, so that
// they all reach the same scene item.
constexpr int kProbeIndex = 1;
constexpr qreal kProbeZ = 1000;  // in front of everything on the board

// Both actions are checked by turnOn and unchecked by turnOff, so the menu and the toolbar stay in
// step.
QAction *menuItem(MainWindow &w) { return w.item(QStringLiteral("Oscillowiew")); }
QAction *toolbarButton(MainWindow &w) { return w.item(QStringLiteral("Toolbar1:17")); }

// Kinds whose pictures show the "nothing to measure here" pointer while the
// probe is on; wires show the measuring pointer. Chips, Vcc and grounds keep
// their usual pointer.
bool noMeasureKind(gvl::ImageKind k)
{
    // Used only by setPointers, after the Co and Oscillo cases. Kinds not listed here keep
    // whatever pointer they had.
    switch (k) {
    case gvl::ImageKind::Diode:
    case gvl::ImageKind::Porte:
    case gvl::ImageKind::Afficheur:
    case gvl::ImageKind::Segment:
    case gvl::ImageKind::Decodeur:
    case gvl::ImageKind::Adition1:
    case gvl::ImageKind::Adition2:
    case gvl::ImageKind::Adition4: return true;
    default: return false;
    }
}

}  // namespace

// Any hit that is neither the bare board nor one of these picture kinds refuses the drop, and drop
// then leaves the probe where it was.
bool takesProbeDrop(const BoardHit &hit)
{
    switch (hit.kind) {
    case HitKind::Board: return true;
    case HitKind::Image:
        switch (hit.image) {
        case gvl::ImageKind::Oscillo:
        case gvl::ImageKind::Porte:
        case gvl::ImageKind::Diode:
        case gvl::ImageKind::Co:
        case gvl::ImageKind::Vcc:
        case gvl::ImageKind::Mas:
        case gvl::ImageKind::ChipsEt3:
        case gvl::ImageKind::ChipsOu3:
        case gvl::ImageKind::ChipsEt4:
        case gvl::ImageKind::ChipsOu4:
        case gvl::ImageKind::Adition2:
        case gvl::ImageKind::Adition4:
        case gvl::ImageKind::Decodeur:
        case gvl::ImageKind::Afficheur:
        case gvl::ImageKind::Segment: return true;
        default: return false;
        }
    default: return false;
    }
}

Probe::Probe(MainWindow &window, gvl::Engine &engine) : window_(window), engine_(engine)
{
    // The menu item is made checkable so that the setChecked calls in turnOn and turnOff show a
    // check mark.
    menuItem(window_)->setCheckable(true);
}

PictureItem *Probe::picture(const CircuitWindow &window) const
{
    // Returns null until pictureFor has created the image in this window's scene.
    return window.scene()->image(gvl::ImageKind::Oscillo, kProbeIndex);
}

PictureItem *Probe::pictureFor(CircuitWindow &window)
{
    // On first use the image is created at the probe's home position. It is then looked up again,
    // because imageCreated hands nothing back.
    PictureItem *p = picture(window);
    if (!p) {
        gvl::ImagePlacement at;
        at.left = kProbeLeft;
        at.top = kProbeTop;
        window.scene()->imageCreated(gvl::ImageKind::Oscillo, kProbeIndex, kProbeLowPicture, at);
        p = picture(window);
    }
    return p;
}

bool Probe::following() const
{
    // All three must hold. Switching the editor to another tool stops the following without
    // turning the probe off.
    return shown_ && engine_.testRunning && window_.editor().state.currentTool == gvl::kToolProbe;
}

void Probe::toggle()
{
    if (shown_)
        turnOff();
    else
        turnOn();
}

void Probe::turnOn()
{
    CircuitWindow *w = window_.activeCircuitWindow();
    // Without an active window or a running test nothing changes, and the menu item stays
    // unchecked.
    if (!w || !engine_.testRunning)
        return;
    menuItem(window_)->setChecked(true);
    toolbarButton(window_)->setChecked(true);
    PictureItem *p = pictureFor(*w);
    // Each turnOn resets the picture to low, puts it back at the home position and brings it to
    // the front, so earlier drags are forgotten.
    w->scene()->imagePicture(gvl::ImageKind::Oscillo, kProbeIndex, kProbeLowPicture);
    p->setPos(kProbeLeft, kProbeTop);
    p->setZValue(kProbeZ);
    p->setVisible(true);
    shown_ = true;
    // shownIn_ is a QPointer and turns null if that window is destroyed. turnOff and the move
    // handlers rely on this.
    shownIn_ = w;
    window_.editor().state.currentTool = gvl::kToolProbe;
    setPointers(*w);
    window_.setStatus(QString::fromUtf8(kProbeHint));
}

void Probe::setPointers(CircuitWindow &w)
{
    // The Co pictures get the measuring pointer and the probe gets the arrow. Only PictureItems
    // whose data(0) holds an ImageKind are considered.
    const QCursor noMeasure = Images::pointer(kNoMeasurePointer);
    const QCursor measure = Images::pointer(kMeasurePointer);
    for (QGraphicsItem *item : w.scene()->items()) {
        auto *picture = dynamic_cast<PictureItem *>(item);
        if (!picture || !picture->data(0).isValid())
            continue;
        const auto kind = static_cast<gvl::ImageKind>(picture->data(0).toInt());
        if (kind == gvl::ImageKind::Co)
            picture->setCursor(measure);
        else if (kind == gvl::ImageKind::Oscillo)
            picture->setCursor(Qt::ArrowCursor);
        else if (noMeasureKind(kind))
            picture->setCursor(noMeasure);
    }
}

void Probe::turnOff()
{
    menuItem(window_)->setChecked(false);
    toolbarButton(window_)->setChecked(false);
    // The picture is hidden only in the window it was shown in. If that window is gone, nothing is
    // hidden.
    if (shownIn_)
        if (PictureItem *p = picture(*shownIn_))
            p->setVisible(false);
    // The flag is captured before the reset, so restoreDefaultPointers runs only if the probe was
    // on. TestMode::end calls turnOff in every case.
    const bool wasShown = shown_;
    shown_ = false;
    dragging_ = false;
    shownIn_ = nullptr;
    // Clearing the hole makes lastHole() empty until the next read after a turnOn.
    lastHole_.reset();
    window_.editor().state.currentTool = gvl::kToolNone;
    if (wasShown)
        window_.restoreDefaultPointers();
}

void Probe::readAt(CircuitWindow &window, int c, int r)
{
    // The hole is recorded first. StepMode passes it to chronogramOf as the measured point.
    lastHole_ = gvl::Hole{c, r};
    window.scene()->imagePicture(gvl::ImageKind::Oscillo, kProbeIndex,
                                 probePictureAt(window.circuit(), engine_, c, r));
}

void Probe::onBoardMove(CircuitWindow &window, QPointF twips)
{
    if (!following() || dragging_ || shownIn_ != &window)
        return;
    const BoardHit hit = boardHitAt(window, twips);
    // On a Co picture the hit index is looked up as a wire. With no record or no direction,
    // nothing changes and the picture keeps its last level.
    if (hit.isImage(gvl::ImageKind::Co)) {
        // A wire carries the level of its first hole all along.
        const gvl::WireRecord *wire = window.circuit().findWire(hit.index);
        if (!wire || !wire->direction)
            return;
        const QPointF at = hit.item->pos();
        // The holes are worked out from the picture's rounded position, the direction and the
        // length. Only the first hole is read.
        const gvl::WireHoles holes = gvl::wireHolesFromPicture(qRound(at.x()), qRound(at.y()), *wire->direction,
                                                               wire->length);
        readAt(window, holes.first.col, holes.first.row);
        return;
    }
    // Over any other picture the probe and the pointer stay as they are.
    if (hit.kind != HitKind::Board)
        return;
    // The picture is reset to low first. Away from a hole the board then reads low, and on a hole
    // readAt overwrites it.
    window.scene()->imagePicture(gvl::ImageKind::Oscillo, kProbeIndex, kProbeLowPicture);
    const ProbeSpot spot = probeSpotAt(window.circuit(), twips.x(), twips.y());
    QWidget *viewport = window.board()->viewport();
    // A pointer of 0 from probeSpotAt means the plain arrow.
    if (spot.pointer == 0)
        viewport->setCursor(Qt::ArrowCursor);
    else
        viewport->setCursor(Images::pointer(spot.pointer));
    if (spot.onHole)
        readAt(window, spot.hole.col, spot.hole.row);
}

bool Probe::startDrag(CircuitWindow &window, QPointF twips)
{
    // A drag can start whenever the probe is shown in this window, even when it is not following.
    // If this returns false, TestMode handles the press itself.
    if (!shown_ || shownIn_ != &window)
        return false;
    const BoardHit hit = boardHitAt(window, twips);
    if (!hit.isImage(gvl::ImageKind::Oscillo))
        return false;
    dragging_ = true;
    window.board()->viewport()->setCursor(Qt::ClosedHandCursor);
    return true;
}

void Probe::drop(CircuitWindow &window, QPointF twips)
{
    if (!dragging_)
        return;
    // The drag ends and the cursor is reset before the checks, so a refused drop still ends the
    // drag.
    dragging_ = false;
    window.board()->viewport()->unsetCursor();
    PictureItem *p = picture(window);
    if (!p || !takesProbeDrop(boardHitAt(window, twips)))
        return;
    // Centred on the drop point, whatever control took it.
    const QRectF box = p->boundingRect();
    // Positions are in twips. Example: a 400 by 300 box dropped at (5000, 6000) is placed at
    // (4800, 5850).
    p->setPos(qRound(twips.x() - box.width() / 2), qRound(twips.y() - box.height() / 2));
}

}  // namespace gvl::gui
