#pragma once
// What a screen reader finds in a window: its name, its description, and
// the widgets reached by Tab that it could not name.

#include <QStringList>
#include <QWidget>

#include "app/accessible_names.h"

// The focusable widgets of a window, shown with it, that have no accessible name ("class:objectName").
inline QStringList unnamedFocusableWidgets(QWidget *window)
{
    QStringList missing;
    for (QWidget *w : window->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && !gvl::gui::hasAccessibleName(w))
            missing << QStringLiteral("%1:%2").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    return missing;
}

// A window read whole: a name, a description and every focusable widget named.
#define VERIFY_READ_BY_SCREEN_READER(window)                                                                   \
    do {                                                                                                       \
        QWidget *w_ = (window);                                                                                \
        QVERIFY(w_);                                                                                           \
        QVERIFY2(!w_->accessibleName().isEmpty(), qPrintable(w_->objectName()));                               \
        QVERIFY2(!w_->accessibleDescription().isEmpty(), qPrintable(w_->objectName()));                        \
        const QStringList missing_ = unnamedFocusableWidgets(w_);                                              \
        QVERIFY2(missing_.isEmpty(), qPrintable(w_->objectName() + QStringLiteral(": ") + missing_.join(", "))); \
    } while (false)
