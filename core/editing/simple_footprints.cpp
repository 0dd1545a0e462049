#include "editing/simple_footprints.h"

#include <array>

namespace gvl {

namespace {

using LD = LeadDirection;
using PL = PinLayer;
using PV = PinValue;

Footprint makeGate(int type)
{
    // The inverting types sit 30 twips further left than their plain twins.
    const int dx = type % 2 == 1 ? 90 : 60;
    if (type <= 6) {
        const std::vector<PinWrite> input{{PL::GateGrid, PV::Type}, {PL::GateIndexGrid, PV::Index}};
        return {Kind::Gate,
                {{0, 0, LD::Right, input}, {0, 2, LD::Right, input}, {3, 1, LD::Left, {{PL::GateOutputGrid, PV::Type}}}},
                {{1, 2, 0, 2, 2}},
                type, dx, -100, Stacking::Front, PL::GateIndexGrid};
    }
    return {Kind::Gate,
            {{0, 0, LD::Right, {{PL::GateGrid, PV::Type}, {PL::GateIndexGrid, PV::Index}}},
             {3, 0, LD::Left, {{PL::GateOutputGrid, PV::Type}}}},
            {{1, 2, -1, 1, 2}},
            type, dx, -300, Stacking::Front, PL::GateIndexGrid};
}

}  // namespace

const Footprint *gateFootprint(int type)
{
    static const std::array<Footprint, 8> gates{makeGate(1), makeGate(2), makeGate(3), makeGate(4),
                                                makeGate(5), makeGate(6), makeGate(7), makeGate(8)};
    if (type < 1 || type > 8)
        return nullptr;
    return &gates[type - 1];
}

const Footprint &ledFootprint()
{
    static const Footprint led{Kind::Led,
                               {{0, 0, LD::Right, {{PL::LedGrid, PV::Index}}},
                                {2, 0, LD::Left, {{PL::LedRightPinGrid, PV::Index}}}},
                               {{1, 1, 0, 0, 2}},
                               9, 110, -150, Stacking::Front, PL::LedGrid};
    return led;
}

const Footprint &vccFootprint()
{
    static const Footprint vcc{Kind::Vcc,
                               {{0, 0, LD::Up, {{PL::VccGrid, PV::Index}}}},
                               {{0, 0, -1, -1, 4}},
                               25, -135, -350, Stacking::Back, PL::VccGrid};
    return vcc;
}

const Footprint &groundFootprint()
{
    static const Footprint ground{Kind::Ground,
                                  {{0, 0, LD::Down, {{PL::GroundGrid, PV::Index}, {PL::GroundMarkGrid, PV::Index}}}},
                                  {{0, 0, 1, 1, 5}},
                                  26, -150, 40, Stacking::Back, PL::GroundGrid};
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
