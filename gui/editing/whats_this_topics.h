#pragma once
// The help topic that a click in what's-this mode shows for each part image.

#include "board/board_view.h"

namespace gvl {
class Circuit;
}

namespace gvl::gui {

// Help topic of a part image in what's-this mode; 0 for the segment images.
int helpTopicOfImage(const gvl::Circuit &circuit, gvl::ImageKind kind, int index);

}  // namespace gvl::gui
