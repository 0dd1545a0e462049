#pragma once
// Names for a screen reader: a window or dialog says what it is and what it
// is for, in French, and each of its widgets that takes the focus has a
// name. A widget with a text (a button, a box to tick) or a label pointing
// at it (QLabel::setBuddy, a form row) is named by them; one with neither
// gets the name given here, else its tool tip or its grey hint.

#include <QString>

class QWidget;

namespace gvl::gui {

// Names and describes a window, then names its unnamed focusable widgets
// from their tool tips or hints. Called once its widgets are all made.
void describeForScreenReaders(QWidget *window, const QString &name, const QString &description);

// Whether a screen reader finds a name for the widget.
bool hasAccessibleName(QWidget *widget);

}  // namespace gvl::gui
