#pragma once
// The oscilloscope probe of a test: a small picture "Oscillo" on the board
// that shows the level of the hole or the wire under the mouse pointer, high
// (picture 24) or low (picture 23), and that the user can drag anywhere on
// the board. It only reads the engine's levelGrid; it changes no level.

#include <QPointF>
#include <QPointer>
#include <optional>

#include "board/circuit.h"
#include "board/circuit_window.h"
#include "engine/test_session.h"

namespace gvl {
class Engine;
}

namespace gvl::gui {

class CircuitWindow;
class MainWindow;
class PictureItem;

inline constexpr int kProbeLeft = 4000;
inline constexpr int kProbeTop = 5000;
// The probe's pictures and pointers, what it shows at a hole and where it
// can measure are the core's (engine/test_session.h).
using gvl::kProbeLowPicture;
using gvl::kProbeHighPicture;
using gvl::kMeasurePointer;
using gvl::kNoMeasurePointer;
using gvl::probePictureAt;
using gvl::ProbeSpot;
using gvl::probeSpotAt;

extern const char *const kProbeHint;

// Whether the probe dropped on what lies under the pointer moves there: the
// board itself, the probe and the part pictures take it; a 1-bit adder, a
// switch, its button and the labels do not.
struct BoardHit;
bool takesProbeDrop(const BoardHit &hit);

class Probe {
public:
    Probe(MainWindow &window, gvl::Engine &engine);

    bool shown() const { return shown_; }
    // The command "Oscillloscope" (F9) and the toolbar button "Sonde".
    void toggle();
    void turnOn();
    void turnOff();

    // The probe follows the pointer (the tool is 20).
    bool following() const;
    // A mouse move over the board of the window under test at a board point.
    void onBoardMove(CircuitWindow &window, QPointF twips);
    // Reads the level of a hole into the probe picture.
    void readAt(CircuitWindow &window, int c, int r);

    // Dragging the probe picture: a press on it starts a drag, the release
    // drops it on whatever lies under the pointer.
    bool dragging() const { return dragging_; }
    bool startDrag(CircuitWindow &window, QPointF twips);
    void drop(CircuitWindow &window, QPointF twips);

    PictureItem *picture(const CircuitWindow &window) const;

    // The hole the probe read last while shown (what it measures for the
    // chronogram); none once it is turned off.
    std::optional<gvl::Hole> lastHole() const { return shown_ ? lastHole_ : std::nullopt; }

private:
    PictureItem *pictureFor(CircuitWindow &window);
    void setPointers(CircuitWindow &window);

    MainWindow &window_;
    gvl::Engine &engine_;
    bool shown_ = false;
    bool dragging_ = false;
    QPointer<CircuitWindow> shownIn_;
    std::optional<gvl::Hole> lastHole_;
};

}  // namespace gvl::gui
