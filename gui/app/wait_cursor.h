#pragma once
// The hourglass: the wait pointer over the whole program for the life of the
// guard, the previous pointer back when it ends (even on an early return).

#include <QCursor>
#include <QGuiApplication>

namespace gvl::gui {

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

}  // namespace gvl::gui
