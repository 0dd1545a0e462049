/*
 * Circuits live in a vector indexed by circuit index, with slot 0 left empty. Closing only resets
 * a slot, so indices never shift and are never handed out again.
 */
#include "board/workspace.h"

namespace gvl {

namespace {
constexpr int kMaxCircuitIndex = 32767;
}

Workspace::Workspace() : circuits_(1) {}

int Workspace::createCircuit()
{
    const int index = lastCircuitIndex() + 1;
    if (index > kMaxCircuitIndex)
        return 0;
    circuits_.push_back(std::make_unique<Circuit>(index));
    return index;
}

void Workspace::closeCircuit(int index)
{
    if (index > 0 && index < static_cast<int>(circuits_.size()))
        circuits_[index].reset();
    if (activeCircuit == index)
        activeCircuit = 0;
}

Circuit *Workspace::circuit(int index)
{
    if (index <= 0 || index >= static_cast<int>(circuits_.size()))
        return nullptr;
    return circuits_[index].get();
}

const Circuit *Workspace::circuit(int index) const
{
    // The const overload goes through the non-const one, so both share the same bounds checks.
    return const_cast<Workspace *>(this)->circuit(index);
}

}  // namespace gvl
