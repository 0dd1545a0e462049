#pragma once
// The focus seen wherever the keyboard takes it: a button, a box to tick or
// a tool of the tool box reached by Tab, Shift+Tab, a shortcut or the arrows
// gets a clear frame drawn over its edge (the style's own mark is faint, or
// missing on the flat buttons of the tool box and the pickers). A click
// gives the focus without the frame.

#include <QColor>

namespace gvl::gui {

// The colour of the frame, also that of the truth table's current cell.
inline const QColor kFocusRingColour(0, 90, 200);

// Watches the whole program's focus; once is enough.
void showFocusRings();

}  // namespace gvl::gui
