#pragma once
// How long a search for a least cover or a minimal sum may run, and a way to
// stop it from another thread. A search past its deadline, or stopped, gives
// the best answer it has found so far and says it is not proven.

#include <atomic>
#include <chrono>

namespace gvl {

struct SearchBudget {
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
    const std::atomic<bool> *cancel = nullptr;

    bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    bool spent() const { return cancelled() || std::chrono::steady_clock::now() >= deadline; }
    bool unbounded() const { return deadline == std::chrono::steady_clock::time_point::max(); }
};

}  // namespace gvl
