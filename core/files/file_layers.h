#pragma once
// The grid layers a circuit file stores, by their layer codes, in the order
// the writer visits them at each hole: 1, 2, ... 21, then 50.

#include <array>

#include "board/circuit.h"

namespace gvl {

inline constexpr std::array<int, 22> kFileLayerCodes = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                         12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 50};

inline constexpr bool isFileLayerCode(int code)
{
    for (int c : kFileLayerCodes)
        if (c == code)
            return true;
    return false;
}

// Calls f with the layer of a circuit stored under a code (each layer type
// of the board: rows 0..32, 0..33 or 0..34). The code must be a file layer code.
template <class CircuitT, class F>
decltype(auto) withFileLayer(CircuitT &circuit, int code, F &&f)
{
    switch (code) {
    case 1: return f(circuit.ledGrid);
    case 2: return f(circuit.gateGrid);
    case 3: return f(circuit.wireStartUp);
    case 4: return f(circuit.wireStartDown);
    case 5: return f(circuit.wireStartLeft);
    case 6: return f(circuit.wireStartRight);
    case 7: return f(circuit.wireEndDown);
    case 8: return f(circuit.wireEndUp);
    case 9: return f(circuit.wireEndRight);
    case 10: return f(circuit.wireEndLeft);
    case 11: return f(circuit.displayGrid);
    case 12: return f(circuit.decoderGrid);
    case 13: return f(circuit.adder2Grid);
    case 14: return f(circuit.adder4Grid);
    case 15: return f(circuit.vccGrid);
    case 16: return f(circuit.groundGrid);
    case 17: return f(circuit.chipEt3Grid);
    case 18: return f(circuit.chipOu3Grid);
    case 19: return f(circuit.chipEt4Grid);
    case 20: return f(circuit.chipOu4Grid);
    case 21: return f(circuit.gateIndexGrid);
    default: return f(circuit.adder1Grid);  // 50
    }
}

inline int fileLayerCell(const Circuit &circuit, int code, int c, int r)
{
    return withFileLayer(circuit, code, [&](const auto &layer) { return layer(c, r); });
}

inline void setFileLayerCell(Circuit &circuit, int code, int c, int r, int value)
{
    withFileLayer(circuit, code, [&](auto &layer) { layer.set(c, r, value); });
}

}  // namespace gvl
