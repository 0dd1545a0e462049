#pragma once
// The editor: the editing values (tool in hand, gate type, erase mode, the
// hole under the pointer, the last wire, the part of each kind created last)
// and the one-action undo record of the running program. The main window
// holds one and hands it to every routine that reads or changes them; a test
// makes its own.

#include "editing/edit_state.h"
#include "editing/undo.h"

namespace gvl {

struct Editor {
    EditState state;
    UndoRecord undo;
};

}  // namespace gvl
