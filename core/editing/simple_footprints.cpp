/*
 * Builds the footprint tables for gates, the LED, Vcc and ground as function-local statics, so
 * each table is built once on its first call and then handed out by pointer or reference to the
 * placing and removal routines. A gate's layout depends only on whether its type has two inputs.
 * Each pin lists the layers it writes, and PinValue picks whether a layer gets the gate type or
 * the part's control index.
 */
#include "editing/simple_footprints.h"

#include <array>

#include "editing/tool_codes.h"

namespace gvl {

namespace {

using LD = Direction;
using PV = PinValue;

// Input pins write the type to gateGrid and the index to gateIndexGrid. The output pin writes only
// the type, to gateOutputGrid.
Footprint makeGate(int type)
{
    // The inverting types sit 30 twips further left than their plain twins.
    const int dx = type % 2 == 1 ? 90 : 60;
    // Two-input gate: the inputs lead right from rows 0 and 2, and the output leads left from
    // column 3, row 1. The body fills columns 1 to 2 over rows 0 to 2 between them.
    if (isTwoInputGate(type)) {
        const std::vector<PinWrite> input{{&Circuit::gateGrid, PV::Type}, {&Circuit::gateIndexGrid, PV::Index}};
        return {.kind = Kind::Gate,
                .pins = {{.dc = 0, .dr = 0, .lead = LD::Right, .writes = input},
                         {.dc = 0, .dr = 2, .lead = LD::Right, .writes = input},
                         {.dc = 3, .dr = 1, .lead = LD::Left, .writes = {{&Circuit::gateOutputGrid, PV::Type}}}},
                .body = {{.dc0 = 1, .dc1 = 2, .dr0 = 0, .dr1 = 2, .code = kHoleBody}},
                .picture = type,
                .imageDx = dx,
                .imageDy = -100,
                .stacking = Stacking::Front,
                .anchorLayer = &Circuit::gateIndexGrid};
    }
    // One-input gate: input and output share the anchor row, so the body spans rows -1 to 1 and
    // the image starts 200 further up (-300 against -100).
    return {.kind = Kind::Gate,
            .pins = {{.dc = 0, .dr = 0, .lead = LD::Right,
                      .writes = {{&Circuit::gateGrid, PV::Type}, {&Circuit::gateIndexGrid, PV::Index}}},
                     {.dc = 3, .dr = 0, .lead = LD::Left, .writes = {{&Circuit::gateOutputGrid, PV::Type}}}},
            .body = {{.dc0 = 1, .dc1 = 2, .dr0 = -1, .dr1 = 1, .code = kHoleBody}},
            .picture = type,
            .imageDx = dx,
            .imageDy = -300,
            .stacking = Stacking::Front,
            .anchorLayer = &Circuit::gateIndexGrid};
}

}  // namespace

const Footprint *gateFootprint(int type)
{
    // Entry type-1 holds type `type`, so type 1 is gates[0] and type 8 is gates[7]. The range test
    // below uses kGateTypeCount, so these 8 entries must cover it.
    static const std::array<Footprint, 8> gates{makeGate(1), makeGate(2), makeGate(3), makeGate(4),
                                                makeGate(5), makeGate(6), makeGate(7), makeGate(8)};
    // Types 0 or 9, for example, give null, and callers then place or remove nothing.
    if (type < 1 || type > kGateTypeCount)
        return nullptr;
    return &gates[type - 1];
}

const Footprint &ledFootprint()
{
    // The anchor pin writes the index to ledGrid, and the right pin two columns on writes it to
    // ledRightPinGrid. The single body hole lies between them.
    static const Footprint led{.kind = Kind::Led,
                               .pins = {{.dc = 0, .dr = 0, .lead = LD::Right, .writes = {{&Circuit::ledGrid, PV::Index}}},
                                        {.dc = 2, .dr = 0, .lead = LD::Left,
                                         .writes = {{&Circuit::ledRightPinGrid, PV::Index}}}},
                               .body = {{.dc0 = 1, .dc1 = 1, .dr0 = 0, .dr1 = 0, .code = kHoleBody}},
                               .picture = 9,
                               .imageDx = 110,
                               .imageDy = -150,
                               .stacking = Stacking::Front,
                               .anchorLayer = &Circuit::ledGrid};
    return led;
}

const Footprint &vccFootprint()
{
    // One pin with its lead going up, and the symbol hole one row above it. The image is stacked
    // behind the others.
    static const Footprint vcc{.kind = Kind::Vcc,
                               .pins = {{.dc = 0, .dr = 0, .lead = LD::Up, .writes = {{&Circuit::vccGrid, PV::Index}}}},
                               .body = {{.dc0 = 0, .dc1 = 0, .dr0 = -1, .dr1 = -1, .code = kHoleVccSymbol}},
                               .picture = 25,
                               .imageDx = -135,
                               .imageDy = -350,
                               .stacking = Stacking::Back,
                               .anchorLayer = &Circuit::vccGrid};
    return vcc;
}

const Footprint &groundFootprint()
{
    // The single pin writes the index to both groundGrid and groundMarkGrid. Its lead goes down,
    // and the symbol hole is one row below.
    static const Footprint ground{
        .kind = Kind::Ground,
        .pins = {{.dc = 0, .dr = 0, .lead = LD::Down,
                  .writes = {{&Circuit::groundGrid, PV::Index}, {&Circuit::groundMarkGrid, PV::Index}}}},
        .body = {{.dc0 = 0, .dc1 = 0, .dr0 = 1, .dr1 = 1, .code = kHoleGroundSymbol}},
        .picture = 26,
        .imageDx = -150,
        .imageDy = 40,
        .stacking = Stacking::Back,
        .anchorLayer = &Circuit::groundGrid};
    return ground;
}

}  // namespace gvl
