#pragma once
// The footprints of the four simple kinds (gates, LEDs, Vcc, ground) as
// data: their pins with what each holds and the lead each draws, their body
// holes, their picture and where it sits. The generic placing and removal
// routines read nothing else.

#include <vector>

#include "board/board_view.h"
#include "board/circuit.h"
#include "board/grid_layers.h"

namespace gvl {

// What a pin layer receives: the gate type or the part's control index.
enum class PinValue { Type, Index };

struct PinWrite {
    LayerMember layer;  // one of the layers of the kind
    PinValue value;
};

struct FootprintPin {
    int dc, dr;               // from the anchor
    Direction lead;           // the part's own lead, drawn from this pin
    std::vector<PinWrite> writes;
};

// Body holes: columns dc0..dc1, rows dr0..dr1 from the anchor, given a
// holeState code (kHoleBody, kHoleVccSymbol, kHoleGroundSymbol).
struct BodyBlock {
    int dc0, dc1, dr0, dr1;
    int code;
};

struct Footprint {
    Kind kind;
    std::vector<FootprintPin> pins;  // in the order their leads are drawn
    std::vector<BodyBlock> body;
    int picture;                     // picture of the image list
    int imageDx, imageDy;            // image top-left from the anchor's centre
    Stacking stacking;
    LayerMember anchorLayer;         // non-zero at the anchor while the part is there
};

// The footprint of a gate of type 1..8 (null outside), of an LED, a Vcc and
// a ground.
const Footprint *gateFootprint(int type);
const Footprint &ledFootprint();
const Footprint &vccFootprint();
const Footprint &groundFootprint();

}  // namespace gvl
