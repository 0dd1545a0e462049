#pragma once
// One sheet of a truth table's print drawn on a painter's device: texts and
// lines placed in millimetres from the painter's origin, line widths in dots
// of a 600 dpi printer. The table print and the lab sheet draw their table
// sheets with it; each gives the font its page fonts are drawn in.

#include <QFont>
#include <functional>

#include "truthtable/print_layout.h"

class QPainter;

namespace gvl::sheet {

using PageFont = std::function<QFont(const gvl::TextFont &)>;

void drawTablePage(QPainter &painter, const gvl::PrintPage &page, const PageFont &font);

}  // namespace gvl::sheet
