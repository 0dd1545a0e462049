#pragma once
// One grid layer of a board: one 16-bit value per hole, 0 meaning empty.
// Reads outside the layer give 0 and writes outside it are dropped, so no
// rule that looks at a neighbour past the edge can ever touch foreign memory.

#include <array>
#include <cstdint>

namespace gvl {

inline constexpr int kColumns = 51;  // columns 0..50
inline constexpr int kRows = 33;     // rows 0..32

template <int RowCount>
class Layer {
public:
    static constexpr int rows = RowCount;

    static constexpr bool inside(int c, int r) { return c >= 0 && c < kColumns && r >= 0 && r < RowCount; }

    int operator()(int c, int r) const { return inside(c, r) ? cells_[index(c, r)] : 0; }

    void set(int c, int r, int value)
    {
        if (inside(c, r))
            cells_[index(c, r)] = static_cast<std::int16_t>(value);
    }

    void clear() { cells_.fill(0); }

    bool empty() const
    {
        for (auto v : cells_)
            if (v != 0)
                return false;
        return true;
    }

private:
    static constexpr int index(int c, int r) { return c * RowCount + r; }
    std::array<std::int16_t, kColumns * RowCount> cells_{};
};

using Layer33 = Layer<33>;  // rows 0..32
using Layer34 = Layer<34>;  // rows 0..33
using Layer35 = Layer<35>;  // rows 0..34

}  // namespace gvl
