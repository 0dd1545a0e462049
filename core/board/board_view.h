#pragma once
// What the board model reports to whoever draws it. The core changes state and
// tells the view what to show; the desktop program draws it with graphics
// items, tests record it. Every call has an empty default so a view only
// implements what it cares about.

#include <string>

namespace gvl {

// The image arrays of a circuit window, by their names on the board.
enum class ImageKind {
    Porte,         // logic gate
    Diode,         // LED
    Co,            // wire
    Afficheur,     // 7-segment display frame
    Segment,       // one segment image of a display (index = display index * 8 + segment 1..7)
    Decodeur,      // BCD decoder
    Adition1,      // 1-bit adder
    Adition2,      // 2-bit adder
    Adition4,      // 4-bit adder
    Vcc,           // logic-high source
    Mas,           // ground
    ChipsEt3,      // three 3-input AND gates
    ChipsOu3,      // three 3-input OR gates
    ChipsEt4,      // two 4-input AND gates
    ChipsOu4,      // two 4-input OR gates
    Rond,          // round marker of a decoder
    Repere,        // output marker at the output point
    Legend,        // output marker along the bottom of the board
    LegAffich,     // display marker
    Oscillo,       // probe
};

enum class LabelKind {
    NomEnt,     // input name
    NomSor,     // output name
    Nomaffich,  // display name
};

// Images drawn behind every other image (Vcc, ground) or in front.
enum class Stacking { Front, Back };

struct ImagePlacement {
    int left = 0;    // twips on the board
    int top = 0;
    int width = 0;   // 0: the picture's own size
    int height = 0;
    Stacking stacking = Stacking::Front;
};

class BoardView {
public:
    virtual ~BoardView() = default;

    virtual void imageCreated(ImageKind, int /*index*/, int /*picture*/, const ImagePlacement &) {}
    virtual void imagePicture(ImageKind, int /*index*/, int /*picture*/) {}
    virtual void imageRemoved(ImageKind, int /*index*/) {}

    // A lead line from (x1, y1) to (x2, y2) in twips, in a palette colour.
    virtual void leadCreated(int /*index*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, int /*colour*/) {}
    virtual void leadRecoloured(int /*index*/, int /*colour*/) {}
    virtual void leadRemoved(int /*index*/) {}

    // A text label; left and top in twips, colour a palette code.
    virtual void labelShown(LabelKind, int /*index*/, const std::string & /*text*/, int /*left*/, int /*top*/,
                            int /*colour*/) {}
    virtual void labelRemoved(LabelKind, int /*index*/) {}

    // ---- output markers, lighting and messages (engine)
    // A filled round marker 75 twips across (Repere, Legend), fill and border
    // in a palette colour; left and top in twips. Whether it is visible
    // follows the names-shown state, which the view keeps.
    virtual void markerShown(ImageKind, int /*index*/, int /*left*/, int /*top*/, int /*colour*/) {}
    virtual void markerRemoved(ImageKind, int /*index*/) {}
    // A label's width in twips (output names from number 10 are 350 wide).
    virtual void labelWidthSet(LabelKind, int /*index*/, int /*width*/) {}
    // An error the user must read: message box with this title, error icon, OK.
    virtual void errorReported(const std::string & /*title*/, const std::string & /*text*/) {}
};

}  // namespace gvl
