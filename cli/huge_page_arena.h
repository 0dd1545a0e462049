#pragma once
// Memory for a process that lives a few milliseconds. Opening one circuit
// touches about 150 fresh 4 KiB pages (the board's layers, the rebuild's copy
// of the stored ones, the engine), and on a virtual machine each first touch
// costs a page fault of about 9 µs: more than everything else the tool does.
// The arena hands out memory from one span the kernel is asked to back with
// transparent huge pages (2 MiB each, one fault apiece). It only grows; what
// is given back stays where it is until the process ends. When the span is
// used up, or the system gives no such span, the caller falls back to the
// ordinary allocator.

#include <cstddef>

namespace gvl {

class HugePageArena {
public:
    // Reserves `bytes` of address space (rounded up to whole huge pages);
    // nothing is touched until it is handed out.
    explicit HugePageArena(std::size_t bytes);
    ~HugePageArena();
    HugePageArena(const HugePageArena &) = delete;
    HugePageArena &operator=(const HugePageArena &) = delete;

    // `size` bytes aligned to `alignment` (a power of two), or null when the
    // span has no room left or could not be reserved.
    void *allocate(std::size_t size, std::size_t alignment);

    // Whether p lies in the span (memory this arena handed out).
    bool owns(const void *p) const;

    std::size_t capacity() const { return end_ - begin_; }

private:
    char *mapping_ = nullptr;  // what mmap returned
    std::size_t mappingBytes_ = 0;
    char *begin_ = nullptr;  // the huge-page-aligned span
    char *next_ = nullptr;
    char *end_ = nullptr;
};

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

}  // namespace gvl
