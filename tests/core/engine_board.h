/*
 * Test helpers for the engine. EngineView records what the engine shows, and TestBoard places
 * wires, gates, LEDs, symbols, packages and displays by filling the circuit's layers and leads
 * itself. Each placing method draws a 1-based index through next and then marks the holes and
 * leads the engine walks; no placement rule is consulted. evaluate runs one truth-table
 * combination on such a board.
 */
#pragma once
// Small boards for the engine tests, written straight into the layers the
// way the placing routines write them (footprints, leads, wires).

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "board/circuit.h"
#include "editing/tool_codes.h"
#include "editing/wires.h"
#include "engine/circuit_checks.h"
#include "engine/engine.h"
#include "recording_view.h"

// A recording view that also keeps markers, label widths, lit segments and
// the errors reported.
class EngineView : public RecordingView {
public:
    struct Marker {
        int left = 0, top = 0, colour = 0;
    };
    // Keyed by image kind and index, so showing a marker again overwrites its position and colour,
    // and removing it forgets it.
    std::map<std::pair<gvl::ImageKind, int>, Marker> markers;
    std::map<int, int> nameWidths;
    std::map<std::pair<int, int>, int> segments;  // (display index, segment) -> picture
    std::vector<std::pair<std::string, std::string>> errors;  // title, text
    std::vector<std::pair<int, int>> ledPictures;              // (LED index, picture) in order

    void markerShown(gvl::ImageKind k, int index, int left, int top, int colour) override
    {
        markers[{k, index}] = {left, top, colour};
    }
    void markerRemoved(gvl::ImageKind k, int index) override { markers.erase({k, index}); }
    void labelWidthSet(gvl::LabelKind k, int index, int width) override
    {
        // Only widths of NomSor labels are kept; other label kinds are dropped.
        if (k == gvl::LabelKind::NomSor)
            nameWidths[index] = width;
    }
    void errorReported(const std::string &title, const std::string &text) override { errors.emplace_back(title, text); }
    void imagePicture(gvl::ImageKind k, int index, int picture) override
    {
        // The base view records the picture first, so the plain recording stays complete.
        RecordingView::imagePicture(k, index, picture);
        if (k == gvl::ImageKind::Diode)
            ledPictures.emplace_back(index, picture);
        // Segment images are numbered eight per display: index 11, for example, is display 1,
        // segment 3.
        if (k == gvl::ImageKind::Segment)
            segments[{index / 8, index % 8}] = picture;
    }
};

class TestBoard {
public:
    gvl::Circuit c{1};
    EngineView view;

    explicit TestBoard(int inputs = 2)
    {
        c.setView(&view);
        c.setInputs(inputs);
    }

    // Bumps the kind's count and serial together and stores the anchor under the new serial, so
    // the first part of a kind gets index 1.
    int next(gvl::Kind k, int col, int row)
    {
        auto &s = c.kind(k);
        ++s.count;
        const int i = ++s.serial;
        s.anchor[i] = {col, row};
        return i;
    }

    // A wire from (c1, r1) to (c2, r2), layers and leads as drawn by the wire tool.
    int wire(int c1, int r1, int c2, int r2)
    {
        using gvl::Direction;
        // The wire index is the pre-incremented serial, as in next.
        const int w = ++c.kind(gvl::Kind::Wire).serial;
        ++c.kind(gvl::Kind::Wire).count;
        // Both ends are marked as occupied and as passed by a wire; interior holes below get only
        // the pass mark.
        c.holeState.set(c1, r1, 1);
        c.holeState.set(c2, r2, 1);
        c.wirePassGrid.set(c1, r1, 1);
        c.wirePassGrid.set(c2, r2, 1);
        // For wire(0, 1, 4, 1), right is true: (0, 1) gets wireStartRight and wireSpanRight, (4,
        // 1) gets wireEndRight and wireSpanLeft, and holes 1 to 3 get both spans.
        if (r1 == r2) {
            const bool right = c2 > c1;
            (right ? c.wireStartRight : c.wireStartLeft).set(c1, r1, w);
            (right ? c.wireSpanRight : c.wireSpanLeft).set(c1, r1, w);
            (right ? c.wireEndRight : c.wireEndLeft).set(c2, r2, w);
            (right ? c.wireSpanLeft : c.wireSpanRight).set(c2, r2, w);
            for (int x = std::min(c1, c2) + 1; x < std::max(c1, c2); ++x) {
                c.wireSpanLeft.set(x, r1, w);
                c.wireSpanRight.set(x, r1, w);
                c.wirePassGrid.set(x, r1, 1);
            }
            // The start's lead carries 10 and the end's lead 12; that value is the only difference
            // between the two ends' leads.
            c.addLead(c1, r1, right ? Direction::Right : Direction::Left, 10);
            c.addLead(c2, r2, right ? Direction::Left : Direction::Right, 12);
        } else {
            // Any wire whose rows differ is handled as vertical, and its interior holes are
            // written in column c1, so callers pass c1 == c2.
            const bool down = r2 > r1;
            (down ? c.wireStartDown : c.wireStartUp).set(c1, r1, w);
            (down ? c.wireSpanBelow : c.wireSpanAbove).set(c1, r1, w);
            (down ? c.wireEndDown : c.wireEndUp).set(c2, r2, w);
            (down ? c.wireSpanAbove : c.wireSpanBelow).set(c2, r2, w);
            for (int y = std::min(r1, r2) + 1; y < std::max(r1, r2); ++y) {
                c.wireSpanAbove.set(c1, y, w);
                c.wireSpanBelow.set(c1, y, w);
                c.wirePassGrid.set(c1, y, 1);
            }
            c.addLead(c1, r1, down ? Direction::Down : Direction::Up, 10);
            c.addLead(c2, r2, down ? Direction::Up : Direction::Down, 12);
        }
        // The wire record keeps both ends and the direction computed from them.
        c.wire(w) = {{c1, r1}, {c2, r2}, gvl::wireDirectionOf({c1, r1}, {c2, r2}), 0};
        return w;
    }

    // A chain of wires through the given holes, each drawn from one to the next.
    void chain(std::initializer_list<gvl::Hole> holes)
    {
        // prev points into the initializer list, which lives until the loop ends, so each wire
        // starts where the last one stopped.
        const gvl::Hole *prev = nullptr;
        for (const gvl::Hole &h : holes) {
            if (prev)
                wire(prev->col, prev->row, h.col, h.row);
            prev = &h;
        }
    }

    // Inputs sit at (col, row) and, for a two-input type, at (col, row + 2); the output is three
    // columns right, on the middle row for two inputs. gate(10, 10, 1) gives inputs (10, 10) and
    // (10, 12) and output (13, 11).
    int gate(int col, int row, int type)
    {
        const int i = next(gvl::Kind::Gate, col, row);
        c.gateTypeOf[i] = static_cast<std::int16_t>(type);
        const auto pin = [&](int x, int y) {
            c.gateGrid.set(x, y, type);
            c.gateIndexGrid.set(x, y, i);
            c.holeState.set(x, y, 1);
            c.addLead(x, y, gvl::Direction::Right, 0);
        };
        pin(col, row);
        const int outRow = gvl::isTwoInputGate(type) ? row + 1 : row;
        if (gvl::isTwoInputGate(type))
            pin(col, row + 2);
        // The output gets its own grid and a leftward lead but no gateIndexGrid entry.
        c.gateOutputGrid.set(col + 3, outRow, type);
        c.holeState.set(col + 3, outRow, 1);
        c.addLead(col + 3, outRow, gvl::Direction::Left, 0);
        return i;
    }

    // The anode at col goes in ledGrid and the cathode at col + 2 in ledRightPinGrid, each with a
    // lead pointing inward; no hole state is set.
    int led(int col, int row)
    {
        const int i = next(gvl::Kind::Led, col, row);
        c.ledGrid.set(col, row, i);
        c.ledRightPinGrid.set(col + 2, row, i);
        c.addLead(col, row, gvl::Direction::Right, 0);
        c.addLead(col + 2, row, gvl::Direction::Left, 0);
        return i;
    }

    int vcc(int col, int row)
    {
        const int i = next(gvl::Kind::Vcc, col, row);
        c.vccGrid.set(col, row, i);
        c.addLead(col, row, gvl::Direction::Up, 0);
        return i;
    }

    int ground(int col, int row)
    {
        const int i = next(gvl::Kind::Ground, col, row);
        // A ground fills both ground layers at its hole and gets a downward lead.
        c.groundGrid.set(col, row, i);
        c.groundMarkGrid.set(col, row, i);
        c.addLead(col, row, gvl::Direction::Down, 0);
        return i;
    }

    // A packaged part: its index at every input pin of its input column.
    int package(gvl::Kind k, int col, int row)
    {
        const int i = next(k, col, row);
        gvl::Layer33 *grid = nullptr;
        int pins = 0;
        // Pins fill one column from row downward; for kinds not listed, nothing is marked and 0 is
        // returned.
        switch (k) {
        case gvl::Kind::ChipEt3: grid = &c.chipEt3Grid; pins = 9; break;
        case gvl::Kind::ChipOu3: grid = &c.chipOu3Grid; pins = 9; break;
        case gvl::Kind::ChipEt4: grid = &c.chipEt4Grid; pins = 8; break;
        case gvl::Kind::ChipOu4: grid = &c.chipOu4Grid; pins = 8; break;
        case gvl::Kind::Adder1: grid = &c.adder1Grid; pins = 3; break;
        case gvl::Kind::Adder2: grid = &c.adder2Grid; pins = 5; break;
        case gvl::Kind::Adder4: grid = &c.adder4Grid; pins = 9; break;
        case gvl::Kind::Decoder: grid = &c.decoderGrid; pins = 5; break;
        default: return 0;
        }
        for (int p = 0; p < pins; ++p) {
            grid->set(col, row + p, i);
            c.packagePinGrid.set(col, row + p, 1);
            c.holeState.set(col, row + p, 1);
            c.addLead(col, row + p, gvl::Direction::Right, 0);
        }
        return i;
    }

    // A 7-segment display anchored at (col, row) (pin f).
    int display(int col, int row)
    {
        // Only the ground pin, at (col + 2, row + 5), gets a lead; the segment pins are marked in
        // their layers alone.
        const int i = next(gvl::Kind::Display, col, row);
        c.displayGrid.set(col, row, i);
        c.displaySegA.set(col + 2, row - 1, i);
        c.displaySegB.set(col + 4, row, i);
        c.displaySegC.set(col + 4, row + 2, i);
        c.displaySegD.set(col + 4, row + 4, i);
        c.displaySegE.set(col, row + 4, i);
        c.displaySegF.set(col, row, i);
        c.displaySegG.set(col, row + 2, i);
        c.displayGroundPin.set(col + 2, row + 5, i);
        c.addLead(col + 2, row + 5, gvl::Direction::Up, 0);
        return i;
    }

    // Input i (1-based) hole.
    static gvl::Hole in(int i) { return gvl::inputHole(i); }
};

// What the truth table does for one combination: the checks (which mark the
// sources), the levels of the inputs, both resets, one run.
inline gvl::PropagationResult evaluate(TestBoard &b, gvl::Engine &e, std::initializer_list<int> levels)
{
    // inputLevels is filled from index 1, so the first listed level belongs to input 1.
    gvl::runChecks(b.c, e);
    int i = 1;
    for (int l : levels)
        e.inputLevels[i++] = l;
    e.resetLevels(b.c);
    e.resetExpressions(b.c);
    return e.propagateLevels(b.c);
}
