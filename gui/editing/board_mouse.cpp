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
#include "editing/edit_state.h"
#include "editing/editing_shared.h"
#include "editing/editor.h"
#include "editing/hover.h"
#include "editing/picker_panel.h"
#include "editing/undo.h"
#include "editing/whats_this_topics.h"

namespace gvl::gui {

using namespace editing;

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
    const Validity v = evaluateHover(w->circuit(), s, twips.x(), twips.y());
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

void EditingController::placeAtCursor(CircuitWindow *window)
{
    EditState &s = editor().state;
    Kind kind{};
    if (!kindOfTool(s.currentTool, kind))
        return;
    const EditCommands c = placeByHand(window->circuit(), editor(), kind, s.cursorCol, s.cursorRow,
                                       window->scene()->namesShown());
    s.currentTool = kToolNone;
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

void EditingController::onBoardMouseDown(QPointF twips, Qt::MouseButton button)
{
    CircuitWindow *w = activeWindow();
    if (!w)
        return;
    if (w->editBoxShown && w->editBoxShown()) {
        window_.dialogs().beep();
        return;
    }
    // During a test the test mode answers the press (a switch has a help topic).
    if (window_.testRunning())
        return;
    if (button != Qt::LeftButton) {
        if (button == Qt::RightButton)
            leaveTool(w);
        return;
    }
    if (window_.whatsThisMode()) {
        window_.leaveWhatsThisMode();
        window_.restoreDefaultPointers();
        return;
    }

    // The press acts on the hole under the pointer now, whatever the last move saw.
    onBoardMouseMove(twips);
    EditState &s = editor().state;
    if (s.pointerOffBoard) {
        cancelTool(w);
    } else {
        switch (s.currentTool) {
        case kToolNone:
            if (w->menuchips()->isVisible()) {
                w->menuchips()->setVisible(false);
                pressButton(kChipsButton, false);
            }
            if (w->menuliaison()->isVisible()) {
                w->menuliaison()->setVisible(false);
                pressButton(kLinkButton, false);
            }
            break;
        case kToolWireStart:
            pressWireStart();
            return;
        case kToolGate:
        case kToolLed:
        case kToolDisplay:
        case kToolDecoder:
        case kToolAdder2:
        case kToolAdder4:
        case kToolVcc:
        case kToolGround:
        case kToolChipEt3:
        case kToolChipOu3:
        case kToolChipEt4:
        case kToolChipOu4:
        case kToolAdder1:
            if (!s.cursorValid) {
                window_.dialogs().beep();
                return;
            }
            placeAtCursor(w);
            break;
        default:
            return;
        }
    }
    w->helpContext = 0;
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
