#pragma once
// The grid layers a circuit file stores, by their layer codes (given in the
// grid-layer table), in the order the writer visits them at each hole: 1, 2,
// ... 21, then 50.

#include <algorithm>
#include <array>

#include "board/grid_layers.h"

namespace gvl {

namespace file_layers_detail {

constexpr int kMaxCode = 50;

constexpr int storedCount()
{
    int n = 0;
    for (const GridLayer &layer : kGridLayers)
        n += layer.fileCode > 0 ? 1 : 0;
    return n;
}

// Index in kGridLayers of the layer stored under each code 0..50; -1 for none.
constexpr std::array<int, kMaxCode + 1> indexByCode()
{
    std::array<int, kMaxCode + 1> index{};
    index.fill(-1);
    for (int i = 0; i < static_cast<int>(kGridLayers.size()); ++i)
        if (kGridLayers[i].fileCode > 0)
            index[kGridLayers[i].fileCode] = i;
    return index;
}

inline constexpr std::array<int, kMaxCode + 1> kIndexByCode = indexByCode();

}  // namespace file_layers_detail

// The codes in ascending order.
inline constexpr std::array<int, file_layers_detail::storedCount()> kFileLayerCodes = [] {
    std::array<int, file_layers_detail::storedCount()> codes{};
    int n = 0;
    for (int code = 1; code <= file_layers_detail::kMaxCode; ++code)
        if (file_layers_detail::kIndexByCode[code] >= 0)
            codes[n++] = code;
    return codes;
}();

inline constexpr bool isFileLayerCode(int code)
{
    return code > 0 && code <= file_layers_detail::kMaxCode && file_layers_detail::kIndexByCode[code] >= 0;
}

// The layer stored under a code; the code must be a file layer code.
inline const LayerMember &fileLayerMember(int code)
{
    return kGridLayers[file_layers_detail::kIndexByCode[code]].member;
}

inline int fileLayerCell(const Circuit &circuit, int code, int c, int r)
{
    return layerCell(circuit, fileLayerMember(code), c, r);
}

inline void setFileLayerCell(Circuit &circuit, int code, int c, int r, int value)
{
    setLayerCell(circuit, fileLayerMember(code), c, r, value);
}

}  // namespace gvl
