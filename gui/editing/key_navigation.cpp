/*
 * Lets a list of buttons be walked by keyboard: add gives each button strong focus and filters its
 * key presses, focusFirst focuses the first visible, enabled button, and the filter moves the
 * focus one button along the list, wrapping at either end and skipping buttons hidden, disabled or
 * deleted.
 */
#include "editing/key_navigation.h"

#include <QKeyEvent>

namespace gvl::gui {

namespace {

bool reachable(const QAbstractButton *b) { return b && b->isVisible() && b->isEnabled(); }

}  // namespace

void KeyNavigation::add(QAbstractButton *button)
{
    if (!button)
        return;
    button->setFocusPolicy(Qt::StrongFocus);
    button->installEventFilter(this);
    buttons_ << button;
}

void KeyNavigation::focusFirst()
{
    for (const QPointer<QAbstractButton> &b : buttons_)
        if (reachable(b)) {
            b->setFocus(Qt::OtherFocusReason);
            return;
        }
}

bool KeyNavigation::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int at = buttons_.indexOf(qobject_cast<QAbstractButton *>(watched));
    // Buttons not in the list and keys held with Ctrl or Alt go on as usual.
    if (at < 0 || key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QObject::eventFilter(watched, event);
    int step = 0;
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        buttons_[at]->click();
        return true;
    default: return QObject::eventFilter(watched, event);
    }
    const int n = static_cast<int>(buttons_.size());
    for (int i = 1; i < n; ++i) {
        // Wraps both ways: with 5 buttons, at 0 and step -1, (-1 % 5 + 5) % 5 gives 4, the last
        // button.
        QAbstractButton *b = buttons_[((at + step * i) % n + n) % n];
        if (reachable(b)) {
            b->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    // With no other reachable button the arrow is still used and the focus stays put.
    return true;
}

}  // namespace gvl::gui
