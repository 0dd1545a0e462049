// The board by keyboard alone: a cursor hole moved with the arrow keys
// (Shift: five holes at a time), Enter or Space pressing at it as the left
// button would, Escape leaving the tool or mode as the right button does.
// The cursor says what is at its hole in the status bar and to a screen
// reader. What the cursor's moves and a press at a hole mean is the core's
// (core/editing/board_cursor.h, pressAtHole in core/editing/board_press.h,
// the decision the mouse's press takes too); here they are drawn.

#include "editing/editing_controller.h"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsRectItem>
#include <QKeyEvent>
#include <QPen>

#include "app/dialogs.h"
#include "app/main_window.h"
#include "board/board_scene.h"
#include "board/circuit.h"
#include "board/circuit_window.h"
#include "editing/board_cursor.h"
#include "editing/board_press.h"
#include "editing/editing_shared.h"
#include "editing/editor.h"
#include "editing/whats_this_topics.h"

namespace gvl::gui {

using namespace editing;

namespace {

constexpr int kShiftStep = 5;
// The frame: a square around the hole, dark outside and bright inside, seen
// on the board and on every part (twips).
constexpr int kFrameHalf = 100;
constexpr int kOuterPen = 40;
constexpr int kInnerPen = 18;
constexpr qreal kFrameZ = 1e6;

QPointF holePoint(int col, int row)
{
    const gvl::Point p = gvl::holeCentre(col, row);
    return {static_cast<qreal>(p.x), static_cast<qreal>(p.y)};
}

}  // namespace

void EditingController::attachKeyboard(CircuitWindow *window)
{
    BoardWidget *board = window->board();
    board->setFocusPolicy(Qt::StrongFocus);
    board->setAccessibleName(QStringLiteral("Plaque"));
    board->setAccessibleDescription(
        QStringLiteral("Flèches : déplacer le curseur ; Entrée ou Espace : agir au trou ; Échap : lâcher l'outil"));
    board->installEventFilter(this);

    auto *outer = new QGraphicsRectItem(-kFrameHalf, -kFrameHalf, 2 * kFrameHalf, 2 * kFrameHalf);
    outer->setPen(QPen(QColor(20, 20, 60), kOuterPen));
    outer->setBrush(Qt::NoBrush);
    auto *inner = new QGraphicsRectItem(-kFrameHalf, -kFrameHalf, 2 * kFrameHalf, 2 * kFrameHalf, outer);
    inner->setPen(QPen(QColor(255, 215, 0), kInnerPen));
    outer->setZValue(kFrameZ);
    outer->setAcceptedMouseButtons(Qt::NoButton);
    outer->setAcceptHoverEvents(false);
    outer->setVisible(false);
    window->scene()->addItem(outer);
    window->cursorFrame = outer;
    const gvl::Hole start = gvl::kCursorStart;
    window->cursorCol = start.col;
    window->cursorRow = start.row;
    outer->setPos(holePoint(start.col, start.row));
}

void EditingController::showCursor(CircuitWindow *window, bool focused)
{
    if (!window->cursorFrame)
        return;
    window->cursorFrame->setPos(holePoint(window->cursorCol, window->cursorRow));
    window->cursorFrame->setVisible(focused);
    if (focused)
        window->board()->ensureVisible(window->cursorFrame, 20, 20);
}

void EditingController::reportCursor(CircuitWindow *window)
{
    const QString text = QString::fromStdString(
        gvl::describeHole(window->circuit(), {window->cursorCol, window->cursorRow}));
    setStatus(text);
    cursorStatus_ = text;
    BoardWidget *board = window->board();
    board->setAccessibleDescription(text);
    QAccessibleEvent event(board, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void EditingController::moveCursorBy(CircuitWindow *window, int dc, int dr)
{
    const gvl::Hole at = gvl::moveBoardCursor({window->cursorCol, window->cursorRow}, dc, dr);
    window->cursorCol = at.col;
    window->cursorRow = at.row;
    showCursor(window, true);
    // The tool in hand sees the hole as the pointer would (validity, the wire's preview).
    if (!window_.testRunning())
        onBoardMouseMove(holePoint(at.col, at.row));
    reportCursor(window);
}

void EditingController::pressAtCursor(CircuitWindow *window)
{
    const gvl::Hole at{window->cursorCol, window->cursorRow};
    // The pointer's picture follows the hole as a move there would show it.
    const bool boardSees =
        editor().state.currentTool == kToolWireEnd || !window->scene()->imageTakingMouse(holePoint(at.col, at.row));
    const gvl::PressContext context = pressContext(window);
    const gvl::PressOutcome out = gvl::pressAtHole(window->circuit(), editor(), at, context);
    if (boardSees)
        showHover(window, out.hover);
    showPress(window, out);
    // A press that did nothing, or was refused before any tool (an edit box
    // open, no part to erase), leaves the status bar as it is.
    if (out.action == PressAction::Nothing ||
        (out.action == PressAction::Beep && (context.editBoxOpen || editor().state.eraseMode)))
        return;
    if (window == activeWindow())
        reportCursor(window);
}

bool EditingController::boardKey(CircuitWindow *window, int key, Qt::KeyboardModifiers modifiers)
{
    const int step = modifiers & Qt::ShiftModifier ? kShiftStep : 1;
    switch (key) {
    case Qt::Key_Left: moveCursorBy(window, -step, 0); return true;
    case Qt::Key_Right: moveCursorBy(window, step, 0); return true;
    case Qt::Key_Up: moveCursorBy(window, 0, -step); return true;
    case Qt::Key_Down: moveCursorBy(window, 0, step); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        pressAtCursor(window);
        return true;
    case Qt::Key_Escape:
        if (window_.testRunning() || (window->editBoxShown && window->editBoxShown()))
            return false;
        leaveTool(window);
        return true;
    default: return false;
    }
}

}  // namespace gvl::gui
