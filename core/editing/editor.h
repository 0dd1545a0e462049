#pragma once
// The editor: the editing values (tool in hand, gate type, erase mode, the
// hole under the pointer, the last wire, the part of each kind created last)
// the one-action undo record of the running program, and the edit history of
// each open circuit (editing/history.h), by circuit index. The main window
// holds one and hands it to every routine that reads or changes them; a test
// makes its own.

#include <map>

#include "editing/edit_state.h"
#include "editing/history.h"
#include "editing/undo.h"

namespace gvl {

struct Editor {
    EditState state;
    UndoRecord undo;
    std::map<int, History> histories;
};

}  // namespace gvl
