#include "engine/output_discovery.h"

#include "board/palette.h"
#include "engine/wire_walk.h"
#include "engine/work_list.h"

namespace gvl {

const char *const kTooManyOutputsMessage =
    " Gravelune ne peut pas gérer plus de 15 sorties !\n\n Veuillez effectuer les modifications nécessaires !";
const char *const kErrorTitle = "GRAVELUNE - Erreur";

namespace {

constexpr int kLegendTop = 7760;
constexpr int kOutputNameTop = 7700;
constexpr int kWideNameWidth = 350;

// Extra legend spacing from output 12 on.
int legendSpread(int n) { return n < 12 ? 0 : 80 * (n - 11); }

// Gives the next output number to the output point (c, r) and shows its
// name label and its two markers.
void numberOutput(Circuit &circuit, Hole h, OutputDiscovery &result)
{
    BoardView &view = circuit.view();
    if (circuit.outputCount >= kMaxOutputs) {
        result.messages.emplace_back(kTooManyOutputsMessage);
        view.errorReported(kErrorTitle, kTooManyOutputsMessage);
        return;
    }
    const int n = ++circuit.outputCount;

    if (n > 9)
        view.labelWidthSet(LabelKind::NomSor, n, kWideNameWidth);
    if (circuit.outputNames[n].empty())
        circuit.outputNames[n] = "S" + std::to_string(n - 1);
    view.labelShown(LabelKind::NomSor, n, circuit.outputNames[n], outputNameLeft(n), kOutputNameTop, kBlack);

    const int colour = circuit.outputColourIndex++;
    const Point centre = holeCentre(h.col, h.row);
    view.markerShown(ImageKind::Repere, n, centre.x - 20, centre.y - 30, colour);
    view.markerShown(ImageKind::Legend, n, legendLeft(n), kLegendTop, colour);

    circuit.outputPoint[n] = h;
    circuit.outputNumberGrid.set(h.col, h.row, n);
}

// The walk back from one ground G, breadth-first along the wires that arrive
// at each hole from the left, from above, from below and from the right.
void walkBackFrom(Circuit &circuit, Hole g, OutputDiscovery &result)
{
    // LEDs refused in this walk: a loop of wires can bring the walk back to
    // the same LED many times, and its message is given once per walk.
    Layer33 refused;
    WorkList list;
    list.clear();
    list.append(g);

    struct Arrival {
        const Layer33 Circuit::*endLayer;
        Direction way;
    };
    static constexpr Arrival arrivals[] = {
        {&Circuit::wireEndRight, Direction::Right},  // drawn rightward: arrives from the left
        {&Circuit::wireEndDown, Direction::Down},    // arrives from above
        {&Circuit::wireEndUp, Direction::Up},        // arrives from below
        {&Circuit::wireEndLeft, Direction::Left},    // arrives from the right
    };

    for (int k = 0; k < WorkList::kSlots; ++k) {
        if (!list.filled(k))
            continue;
        const Hole h = list.at(k);
        for (const Arrival &a : arrivals) {
            if ((circuit.*a.endLayer)(h.col, h.row) > 0) {
                const Hole f = wireFirstEnd(circuit, h, a.way);
                list.append(f);
                circuit.groundMarkGrid.set(f.col, f.row, circuit.groundMarkGrid(h.col, h.row));
            }
        }
        if (circuit.displayGroundPin(h.col, h.row) > 0)
            result.outputFound = true;
        if (circuit.ledRightPinGrid(h.col, h.row) > 0) {
            result.outputFound = true;
            const Hole anode{h.col - 2, h.row};
            if (circuit.outputNumberGrid(anode.col, anode.row) == 0 && refused(anode.col, anode.row) == 0) {
                numberOutput(circuit, anode, result);
                if (circuit.outputNumberGrid(anode.col, anode.row) == 0)
                    refused.set(anode.col, anode.row, 1);
            }
            circuit.groundMarkGrid.set(h.col, h.row, circuit.groundMarkGrid(g.col, g.row));
        }
    }
    if (list.overflowed())
        result.workListFull = true;
}

}  // namespace

int legendLeft(int n) { return 500 * n + legendSpread(n) + 480; }
int outputNameLeft(int n) { return 500 * n + legendSpread(n) + 580; }

OutputDiscovery findOutputs(Circuit &circuit)
{
    OutputDiscovery result;
    BoardView &view = circuit.view();
    for (int n = 1; n <= circuit.outputCount && n <= kMaxOutputs; ++n) {
        view.labelRemoved(LabelKind::NomSor, n);
        view.markerRemoved(ImageKind::Legend, n);
        view.markerRemoved(ImageKind::Repere, n);
    }
    circuit.outputCount = 0;
    circuit.outputColourIndex = 0;

    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r) {
            circuit.outputNumberGrid.set(c, r, 0);
            if (circuit.groundGrid(c, r) == 0)
                circuit.groundMarkGrid.set(c, r, 0);
        }

    for (int c = 0; c < kColumns; ++c)
        for (int r = 0; r < kRows; ++r)
            if (circuit.groundGrid(c, r) > 0)
                walkBackFrom(circuit, {c, r}, result);
    return result;
}

}  // namespace gvl
