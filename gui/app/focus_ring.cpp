/*
 * Draws a clear focus frame over buttons that get the focus from the keyboard. One
 * application-wide event filter watches focus events: a keyboard or programmatic focus-in on a
 * QAbstractButton lays a FocusRing child over the whole button, and a focus-out from that button
 * hides it. Only one ring exists at a time; it moves to another button by being deleted and
 * created afresh as that button's child.
 */
#include "app/focus_ring.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

namespace gvl::gui {

namespace {

// The frame, a child laid over the whole of the button that has the focus.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget *button) : QWidget(button)
    {
        setObjectName(QStringLiteral("FocusRing"));
        // Clicks pass through to the button beneath, and no background is painted, so only the
        // frame covers the button.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(button->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(kFocusRingColour, 2));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen straddles its line, so an inset of 1 keeps the whole stroke inside the
        // widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

class FocusRings : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        if (!button)
            return false;
        if (event->type() == QEvent::FocusOut) {
            if (ring_ && ring_->parentWidget() == button)
                ring_->hide();
            return false;
        }
        // Tab, Backtab, shortcut and other (programmatic) focus draw the ring; mouse and window
        // activation do not.
        switch (static_cast<QFocusEvent *>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason: break;
        default: return false;  // a click, a window brought forward, a menu
        }
        if (!ring_ || ring_->parentWidget() != button) {
            // ring_ is a QPointer, so it turns null once the ring is destroyed along with its
            // button, and delete then does nothing.
            delete ring_;
            ring_ = new FocusRing(button);
        }
        ring_->setGeometry(button->rect());
        ring_->raise();
        ring_->show();
        return false;
    }

private:
    QPointer<FocusRing> ring_;
};

}  // namespace

void showFocusRings()
{
    // The static QPointer keeps one filter installed; nothing is installed until a QApplication
    // exists.
    static QPointer<FocusRings> rings;
    if (!rings && qApp) {
        rings = new FocusRings(qApp);
        qApp->installEventFilter(rings);
    }
}

}  // namespace gvl::gui
