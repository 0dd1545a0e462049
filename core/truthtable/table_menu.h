#pragma once
// The table menu of a truth-table window (TVAffich1 .. TVAffich4, TVsort and
// the separator sep2 before them), its status-bar texts and its caption.
// Which items are offered depends only on the circuit's outputs and displays
// when the window opened; the checked item is the table shown.

#include <array>
#include <string>

#include "truthtable/truth_table.h"

namespace gvl {

struct TableMenuItems {
    std::array<bool, 4> tvAffichVisible{};  // TVAffich1 .. TVAffich4
    bool tvSortVisible = false;
    bool sep2Visible = false;
    bool operator==(const TableMenuItems &) const = default;
};

// The items offered with `outputCount` outputs and `displayCount` displays
// (0..4): nothing with no display, or with one display and no output; else
// one item per display, the outputs' item when there are outputs, and sep2.
TableMenuItems tableMenuItems(int outputCount, int displayCount);

// The status text stored when the window opens on its first table.
std::string openingStatusText(int outputCount, int displayCount);

// The status text stored after the user switches to a table.
std::string switchStatusText(const TableChoice &choice);

// circuitFileName: the part of a path after its last "/" or backslash, or the
// whole path when it has neither.
std::string circuitFileNameOf(const std::string &circuitPath);

// "Table de vérité - " followed by the circuit's file name.
std::string truthTableCaption(const std::string &circuitFileName);

}  // namespace gvl
