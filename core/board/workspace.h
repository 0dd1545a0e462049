#pragma once
// All circuits of a running program, by circuit index. Indices start at 1,
// grow by one for every new or opened circuit and are never reused. A closed
// circuit keeps its index; its board state is freed.

#include <memory>
#include <vector>

#include "board/circuit.h"

namespace gvl {

class Workspace {
public:
    Workspace();

    // Hands out the next index (lastCircuitIndex + 1) with a fresh circuit.
    // Returns 0 when the 16-bit index range is spent.
    int createCircuit();

    // Frees a circuit's state; its index stays used.
    void closeCircuit(int index);

    // The circuit with this index, or null when it was never created or is closed.
    Circuit *circuit(int index);
    const Circuit *circuit(int index) const;

    int lastCircuitIndex() const { return static_cast<int>(circuits_.size()) - 1; }

    int activeCircuit = 0;
    Circuit *active() { return circuit(activeCircuit); }

private:
    std::vector<std::unique_ptr<Circuit>> circuits_;  // slot 0 unused
};

}  // namespace gvl
