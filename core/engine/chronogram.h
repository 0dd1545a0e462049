#pragma once
// The timing diagram of a switch change followed a step at a time: the
// inputs, every output (numbered LED outputs, then the segments of each
// display in a..g order) and the probe's hole when the probe is on the board,
// each with its level at every step since the change. The chronogram window
// draws it; the SVG, CSV and VCD writers (chronogram_export.h) write it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/circuit.h"

namespace gvl {

class StepRun;

struct ChronogramSignal {
    enum class Role { Input, Output, Segment, Probe };
    std::string name;
    Role role = Role::Input;
    Hole hole;
    std::uint8_t before = 0;           // the level just before the change
    std::vector<std::uint8_t> levels;  // at steps 0 .. lastStep
};

struct Chronogram {
    std::vector<ChronogramSignal> waves;
    int lastStep = 0;  // the step shown last
    bool settled = false;
    bool oscillating = false;

    // "Niveaux stables après 3 étapes.", the oscillation message, or the
    // step reached while the run goes on ("Étape 2 : la suite au pas suivant.").
    std::string status() const;
    // The first step at which a signal changed, -1 when it never did.
    static int firstChange(const ChronogramSignal &s);
};

// The signals of `run` up to its current step. The probe's hole, when the
// probe is on the board, is named "Sonde (c, r)"; an output named as an
// input "Z (sortie)".
Chronogram chronogramOf(const Circuit &circuit, const StepRun &run, std::optional<Hole> probe = std::nullopt);

// The name of a display segment signal: "A1.a".
std::string segmentSignalName(int displayNumber, int segment);

}  // namespace gvl
