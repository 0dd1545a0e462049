/*
 * Gives a window a screen-reader name and description, and names each of its focusable children
 * that has no name yet, from its tool tip or, for a line edit, its placeholder text.
 */
#include "app/accessible_names.h"

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>

namespace gvl::gui {

bool hasAccessibleName(QWidget *widget)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(widget);
    // A name made only of spaces counts as none, and a widget with no accessible interface has no
    // name.
    return i && !i->text(QAccessible::Name).trimmed().isEmpty();
}

void describeForScreenReaders(QWidget *window, const QString &name, const QString &description)
{
    window->setAccessibleName(name);
    window->setAccessibleDescription(description);
    const QList<QWidget *> children = window->findChildren<QWidget *>();
    for (QWidget *w : children) {
        // Widgets that never take focus are skipped, and any existing name, from their text or a
        // buddy label, is kept; a widget with neither a tool tip nor a placeholder stays unnamed.
        if (w->focusPolicy() == Qt::NoFocus || hasAccessibleName(w))
            continue;
        if (!w->toolTip().isEmpty())
            w->setAccessibleName(w->toolTip());
        else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !edit->placeholderText().isEmpty())
            w->setAccessibleName(edit->placeholderText());
    }
}

}  // namespace gvl::gui
