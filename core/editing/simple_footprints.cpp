#include "editing/simple_footprints.h"

#include <array>

#include "editing/tool_codes.h"

namespace gvl {

namespace {

using LD = Direction;
using PL = PinLayer;
using PV = PinValue;

Footprint makeGate(int type)
{
    // The inverting types sit 30 twips further left than their plain twins.
    const int dx = type % 2 == 1 ? 90 : 60;
    if (isTwoInputGate(type)) {
        const std::vector<PinWrite> input{{PL::GateGrid, PV::Type}, {PL::GateIndexGrid, PV::Index}};
        return {.kind = Kind::Gate,
                .pins = {{.dc = 0, .dr = 0, .lead = LD::Right, .writes = input},
                         {.dc = 0, .dr = 2, .lead = LD::Right, .writes = input},
                         {.dc = 3, .dr = 1, .lead = LD::Left, .writes = {{PL::GateOutputGrid, PV::Type}}}},
                .body = {{.dc0 = 1, .dc1 = 2, .dr0 = 0, .dr1 = 2, .code = kHoleBody}},
                .picture = type,
                .imageDx = dx,
                .imageDy = -100,
                .stacking = Stacking::Front,
                .anchorLayer = PL::GateIndexGrid};
    }
    return {.kind = Kind::Gate,
            .pins = {{.dc = 0, .dr = 0, .lead = LD::Right,
                      .writes = {{PL::GateGrid, PV::Type}, {PL::GateIndexGrid, PV::Index}}},
                     {.dc = 3, .dr = 0, .lead = LD::Left, .writes = {{PL::GateOutputGrid, PV::Type}}}},
            .body = {{.dc0 = 1, .dc1 = 2, .dr0 = -1, .dr1 = 1, .code = kHoleBody}},
            .picture = type,
            .imageDx = dx,
            .imageDy = -300,
            .stacking = Stacking::Front,
            .anchorLayer = PL::GateIndexGrid};
}

}  // namespace

const Footprint *gateFootprint(int type)
{
    static const std::array<Footprint, 8> gates{makeGate(1), makeGate(2), makeGate(3), makeGate(4),
                                                makeGate(5), makeGate(6), makeGate(7), makeGate(8)};
    if (type < 1 || type > kGateTypeCount)
        return nullptr;
    return &gates[type - 1];
}

const Footprint &ledFootprint()
{
    static const Footprint led{.kind = Kind::Led,
                               .pins = {{.dc = 0, .dr = 0, .lead = LD::Right, .writes = {{PL::LedGrid, PV::Index}}},
                                        {.dc = 2, .dr = 0, .lead = LD::Left,
                                         .writes = {{PL::LedRightPinGrid, PV::Index}}}},
                               .body = {{.dc0 = 1, .dc1 = 1, .dr0 = 0, .dr1 = 0, .code = kHoleBody}},
                               .picture = 9,
                               .imageDx = 110,
                               .imageDy = -150,
                               .stacking = Stacking::Front,
                               .anchorLayer = PL::LedGrid};
    return led;
}

const Footprint &vccFootprint()
{
    static const Footprint vcc{.kind = Kind::Vcc,
                               .pins = {{.dc = 0, .dr = 0, .lead = LD::Up, .writes = {{PL::VccGrid, PV::Index}}}},
                               .body = {{.dc0 = 0, .dc1 = 0, .dr0 = -1, .dr1 = -1, .code = kHoleVccSymbol}},
                               .picture = 25,
                               .imageDx = -135,
                               .imageDy = -350,
                               .stacking = Stacking::Back,
                               .anchorLayer = PL::VccGrid};
    return vcc;
}

const Footprint &groundFootprint()
{
    static const Footprint ground{
        .kind = Kind::Ground,
        .pins = {{.dc = 0, .dr = 0, .lead = LD::Down,
                  .writes = {{PL::GroundGrid, PV::Index}, {PL::GroundMarkGrid, PV::Index}}}},
        .body = {{.dc0 = 0, .dc1 = 0, .dr0 = 1, .dr1 = 1, .code = kHoleGroundSymbol}},
        .picture = 26,
        .imageDx = -150,
        .imageDy = 40,
        .stacking = Stacking::Back,
        .anchorLayer = PL::GroundGrid};
    return ground;
}

int pinLayerValue(const Circuit &k, PinLayer layer, int c, int r)
{
    switch (layer) {
    case PL::GateGrid: return k.gateGrid(c, r);
    case PL::GateIndexGrid: return k.gateIndexGrid(c, r);
    case PL::GateOutputGrid: return k.gateOutputGrid(c, r);
    case PL::LedGrid: return k.ledGrid(c, r);
    case PL::LedRightPinGrid: return k.ledRightPinGrid(c, r);
    case PL::VccGrid: return k.vccGrid(c, r);
    case PL::GroundGrid: return k.groundGrid(c, r);
    case PL::GroundMarkGrid: return k.groundMarkGrid(c, r);
    }
    return 0;
}

void setPinLayer(Circuit &k, PinLayer layer, int c, int r, int value)
{
    switch (layer) {
    case PL::GateGrid: k.gateGrid.set(c, r, value); break;
    case PL::GateIndexGrid: k.gateIndexGrid.set(c, r, value); break;
    case PL::GateOutputGrid: k.gateOutputGrid.set(c, r, value); break;
    case PL::LedGrid: k.ledGrid.set(c, r, value); break;
    case PL::LedRightPinGrid: k.ledRightPinGrid.set(c, r, value); break;
    case PL::VccGrid: k.vccGrid.set(c, r, value); break;
    case PL::GroundGrid: k.groundGrid.set(c, r, value); break;
    case PL::GroundMarkGrid: k.groundMarkGrid.set(c, r, value); break;
    }
}

}  // namespace gvl
