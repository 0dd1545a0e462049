// The mouse on the board of the active circuit window: the pointer and the
// wire preview as it moves, a press that places the part of the tool in hand,
// and a click on a part image (erase mode, what's-this mode).

#include "editing/editing_controller.h"

#include <QGraphicsLineItem>
#include <QLineF>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/board_press.h"
#include "editing/edit_state.h"
#include "editing/editing_shared.h"
#include "editing/editor.h"
#include "editing/hover.h"
#include "editing/picker_panel.h"
#include "editing/undo.h"
#include "editing/whats_this_topics.h"

namespace gvl::gui {

using namespace editing;

namespace {

ImageKind imageOfPart(const PartRef &p) { return p.kind == Kind::Display ? ImageKind::Afficheur : imageKindOf(p.kind); }

}  // namespace

void EditingController::onBoardMouseMove(QPointF twips)
{
    CircuitWindow *w = activeWindow();
    if (!w || window_.testRunning())
        return;
    EditState &s = editor().state;
    // Over a part image the board sees nothing, unless a wire is being dragged
    // or the pointer is on a pin hole that the tool may use.
    if (s.currentTool != kToolWireEnd && w->scene()->imageTakingMouse(twips))
        return;
    showHover(w, evaluateHover(w->circuit(), s, twips.x(), twips.y()));
}

void EditingController::showHover(CircuitWindow *w, const Validity &v)
{
    QWidget *fond = w->board()->viewport();
    switch (v.pointer) {
    case HoverPointer::Unchanged: break;
    case HoverPointer::Arrow: fond->setCursor(Qt::ArrowCursor); break;
    case HoverPointer::Valid: fond->setCursor(pointer(1)); break;
    case HoverPointer::Invalid: fond->setCursor(pointer(2)); break;
    case HoverPointer::Eraser: fond->setCursor(pointer(5)); break;
    }
    if (v.previewMoved) {
        QGraphicsLineItem *ligne = w->scene()->ligne();
        ligne->setLine(QLineF(v.previewFrom.x, v.previewFrom.y, v.previewTo.x, v.previewTo.y));
        ligne->setVisible(true);
    }
}

PressContext EditingController::pressContext(CircuitWindow *w) const
{
    PressContext context;
    context.namesShown = w->scene()->namesShown();
    context.testRunning = window_.testRunning();
    context.whatsThisMode = window_.whatsThisMode();
    context.editBoxOpen = w->editBoxShown && w->editBoxShown();
    return context;
}

void EditingController::showPlaced(CircuitWindow *window, const EditCommands &c)
{
    window->board()->viewport()->unsetCursor();
    if (c.limitReached)
        showLimitReached(static_cast<int>(*c.limitReached));
    if (c.acted) {
        setUndoEnabled(c.undoEnabled);
        setEraseEnabled(true);
    }
    window_.restoreDefaultPointers();
    releaseButtons();
    setStatus(QString::fromUtf8(kPromptNoTool));
}

void EditingController::showPress(CircuitWindow *w, const PressOutcome &out)
{
    switch (out.action) {
    case PressAction::Nothing: return;
    case PressAction::Beep: window_.dialogs().beep(); return;
    case PressAction::LeaveWhatsThis:
        window_.leaveWhatsThisMode();
        window_.restoreDefaultPointers();
        return;
    case PressAction::Ask:
    case PressAction::Erase:
        // The part answers as a click on its image does.
        onImageClicked(imageOfPart(*out.part), out.part->index);
        return;
    case PressAction::WireStarted: setStatus(QString::fromStdString(toolPrompt(kToolWireEnd))); return;
    case PressAction::WireEnded: showRelease(w, out.release); return;
    case PressAction::CancelTool: cancelTool(w); break;
    case PressAction::Deselect:
        if (w->menuchips()->isVisible()) {
            w->menuchips()->setVisible(false);
            pressButton(kChipsButton, false);
        }
        if (w->menuliaison()->isVisible()) {
            w->menuliaison()->setVisible(false);
            pressButton(kLinkButton, false);
        }
        break;
    case PressAction::Placed: showPlaced(w, out.commands); break;
    }
    w->helpContext = 0;
}

void EditingController::onBoardMouseDown(QPointF twips, Qt::MouseButton button)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    if (button != Qt::LeftButton) {
        // Any other button leaves the tool in hand, as Escape does.
        const PressContext context = pressContext(w);
        if (context.editBoxOpen)
            window_.dialogs().beep();
        else if (!context.testRunning && button == Qt::RightButton)
            leaveTool(w);
        return;
    }
    // During a test the test mode answers the press (a switch has a help topic).
    const PressOutcome out = pressOnBoard(w->circuit(), editor(), twips.x(), twips.y(), pressContext(w));
    showHover(w, out.hover);
    showPress(w, out);
}

void EditingController::onImageClicked(gvl::ImageKind kind, int index)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    if (editor().state.eraseMode) {
        eraseImage(w, kind, index);
    } else if (window_.whatsThisMode()) {
        const int topic = helpTopicOfImage(w->circuit(), kind, index);
        if (topic == 0)
            return;
        window_.leaveWhatsThisMode();
        window_.restoreDefaultPointers();
        helpFor(topic);
    }
}

}  // namespace gvl::gui
