#pragma once
// The first-in first-out work list of the engine: 1001 slots of holes, walked
// once from slot 0 to slot 1000. Entries past the last slot are dropped and
// remembered, so a run always ends and never writes outside the list.

#include <array>

#include "board/circuit.h"

namespace gvl {

class WorkList {
public:
    static constexpr int kSlots = 1001;  // slots 0..1000

    // Every slot empty (-1), nothing filled yet.
    void clear()
    {
        col_.fill(-1);
        row_.fill(-1);
        workCount_ = -1;
        overflowed_ = false;
    }

    // Puts a hole in the next slot (workCount + 1). Returns false, and
    // remembers it, when the list is full.
    bool append(Hole h)
    {
        if (workCount_ + 1 >= kSlots) {
            overflowed_ = true;
            return false;
        }
        ++workCount_;
        col_[workCount_] = static_cast<short>(h.col);
        row_[workCount_] = static_cast<short>(h.row);
        return true;
    }

    // True when slot k holds a hole; an empty slot has column -1.
    bool filled(int k) const { return col_[k] > -1 && row_[k] >= 0; }
    Hole at(int k) const { return {col_[k], row_[k]}; }

    // Index of the last filled slot, -1 when none.
    int workCount() const { return workCount_; }
    // Some entry could not be queued because every slot was taken.
    bool overflowed() const { return overflowed_; }

private:
    std::array<short, kSlots> col_{};
    std::array<short, kSlots> row_{};
    int workCount_ = -1;
    bool overflowed_ = false;
};

}  // namespace gvl
