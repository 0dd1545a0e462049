#pragma once
// Every grid layer of a circuit in one table: its name, the member of
// Circuit that holds it and, for the layers a circuit file stores, its layer
// code there. Whoever needs a layer by its name or its file code (the file
// reader and writer, the rebuild, the footprints, the tests) finds it here.

#include <array>
#include <string_view>
#include <variant>

#include "board/circuit.h"

namespace gvl {

// A layer member of Circuit, whichever its row count.
using LayerMember = std::variant<Layer33 Circuit::*, Layer34 Circuit::*, Layer35 Circuit::*>;

struct GridLayer {
    std::string_view name;  // the member's name
    LayerMember member;
    int fileCode;           // its layer code in a circuit file; 0 for a layer files do not store
};

inline constexpr auto kGridLayers = std::to_array<GridLayer>({
    {.name = "holeState", .member = &Circuit::holeState, .fileCode = 0},
    {.name = "inputPinGrid", .member = &Circuit::inputPinGrid, .fileCode = 0},
    {.name = "leadUp", .member = &Circuit::leadUp, .fileCode = 0},
    {.name = "leadDown", .member = &Circuit::leadDown, .fileCode = 0},
    {.name = "leadLeft", .member = &Circuit::leadLeft, .fileCode = 0},
    {.name = "leadRight", .member = &Circuit::leadRight, .fileCode = 0},
    {.name = "ledGrid", .member = &Circuit::ledGrid, .fileCode = 1},
    {.name = "gateGrid", .member = &Circuit::gateGrid, .fileCode = 2},
    {.name = "wireStartUp", .member = &Circuit::wireStartUp, .fileCode = 3},
    {.name = "wireStartDown", .member = &Circuit::wireStartDown, .fileCode = 4},
    {.name = "wireStartLeft", .member = &Circuit::wireStartLeft, .fileCode = 5},
    {.name = "wireStartRight", .member = &Circuit::wireStartRight, .fileCode = 6},
    {.name = "wireEndDown", .member = &Circuit::wireEndDown, .fileCode = 7},
    {.name = "wireEndUp", .member = &Circuit::wireEndUp, .fileCode = 8},
    {.name = "wireEndRight", .member = &Circuit::wireEndRight, .fileCode = 9},
    {.name = "wireEndLeft", .member = &Circuit::wireEndLeft, .fileCode = 10},
    {.name = "displayGrid", .member = &Circuit::displayGrid, .fileCode = 11},
    {.name = "decoderGrid", .member = &Circuit::decoderGrid, .fileCode = 12},
    {.name = "adder2Grid", .member = &Circuit::adder2Grid, .fileCode = 13},
    {.name = "adder4Grid", .member = &Circuit::adder4Grid, .fileCode = 14},
    {.name = "vccGrid", .member = &Circuit::vccGrid, .fileCode = 15},
    {.name = "groundGrid", .member = &Circuit::groundGrid, .fileCode = 16},
    {.name = "chipEt3Grid", .member = &Circuit::chipEt3Grid, .fileCode = 17},
    {.name = "chipOu3Grid", .member = &Circuit::chipOu3Grid, .fileCode = 18},
    {.name = "chipEt4Grid", .member = &Circuit::chipEt4Grid, .fileCode = 19},
    {.name = "chipOu4Grid", .member = &Circuit::chipOu4Grid, .fileCode = 20},
    {.name = "gateIndexGrid", .member = &Circuit::gateIndexGrid, .fileCode = 21},
    {.name = "adder1Grid", .member = &Circuit::adder1Grid, .fileCode = 50},
    {.name = "gateOutputGrid", .member = &Circuit::gateOutputGrid, .fileCode = 0},
    {.name = "ledRightPinGrid", .member = &Circuit::ledRightPinGrid, .fileCode = 0},
    {.name = "groundMarkGrid", .member = &Circuit::groundMarkGrid, .fileCode = 0},
    {.name = "outputNumberGrid", .member = &Circuit::outputNumberGrid, .fileCode = 0},
    {.name = "packagePinGrid", .member = &Circuit::packagePinGrid, .fileCode = 0},
    {.name = "displaySegA", .member = &Circuit::displaySegA, .fileCode = 0},
    {.name = "displaySegB", .member = &Circuit::displaySegB, .fileCode = 0},
    {.name = "displaySegC", .member = &Circuit::displaySegC, .fileCode = 0},
    {.name = "displaySegD", .member = &Circuit::displaySegD, .fileCode = 0},
    {.name = "displaySegE", .member = &Circuit::displaySegE, .fileCode = 0},
    {.name = "displaySegF", .member = &Circuit::displaySegF, .fileCode = 0},
    {.name = "displaySegG", .member = &Circuit::displaySegG, .fileCode = 0},
    {.name = "displayGroundPin", .member = &Circuit::displayGroundPin, .fileCode = 0},
    {.name = "wirePassGrid", .member = &Circuit::wirePassGrid, .fileCode = 0},
    {.name = "wireSpanAbove", .member = &Circuit::wireSpanAbove, .fileCode = 0},
    {.name = "wireSpanBelow", .member = &Circuit::wireSpanBelow, .fileCode = 0},
    {.name = "wireSpanLeft", .member = &Circuit::wireSpanLeft, .fileCode = 0},
    {.name = "wireSpanRight", .member = &Circuit::wireSpanRight, .fileCode = 0},
});

// Calls f with the layer of a circuit a member names; returns what f returns.
template <class CircuitT, class F>
decltype(auto) withLayer(CircuitT &circuit, const LayerMember &member, F &&f)
{
    return std::visit([&](auto m) -> decltype(auto) { return f(circuit.*m); }, member);
}

inline int layerCell(const Circuit &circuit, const LayerMember &member, int c, int r)
{
    return withLayer(circuit, member, [&](const auto &layer) { return layer(c, r); });
}

inline void setLayerCell(Circuit &circuit, const LayerMember &member, int c, int r, int value)
{
    withLayer(circuit, member, [&](auto &layer) { layer.set(c, r, value); });
}

// The entry of a layer by its name; null for an unknown name.
constexpr const GridLayer *gridLayerNamed(std::string_view name)
{
    for (const GridLayer &layer : kGridLayers)
        if (layer.name == name)
            return &layer;
    return nullptr;
}

}  // namespace gvl
