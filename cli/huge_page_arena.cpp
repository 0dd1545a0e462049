#include "huge_page_arena.h"

#include <sys/mman.h>

#include <cstdint>

namespace gvl {

HugePageArena::HugePageArena(std::size_t bytes)
{
    const std::size_t span = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (span == 0)
        return;
    // One huge page more than the span, so that an aligned span fits in it.
    mappingBytes_ = span + kHugePageBytes;
    void *m = mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (m == MAP_FAILED) {
        mappingBytes_ = 0;
        return;
    }
    mapping_ = static_cast<char *>(m);
    const auto address = reinterpret_cast<std::uintptr_t>(mapping_);
    begin_ = mapping_ + ((kHugePageBytes - address % kHugePageBytes) % kHugePageBytes);
    next_ = begin_;
    end_ = begin_ + span;
    // Without huge pages (a kernel that has them off) the span still works,
    // page by page.
    madvise(begin_, span, MADV_HUGEPAGE);
}

HugePageArena::~HugePageArena()
{
    if (mapping_)
        munmap(mapping_, mappingBytes_);
}

void *HugePageArena::allocate(std::size_t size, std::size_t alignment)
{
    if (!next_)
        return nullptr;
    if (size == 0)
        size = 1;  // every block has an address of its own
    const auto at = reinterpret_cast<std::uintptr_t>(next_);
    const std::size_t pad = (alignment - at % alignment) % alignment;
    const std::size_t room = static_cast<std::size_t>(end_ - next_);
    if (pad > room || size > room - pad)
        return nullptr;
    char *p = next_ + pad;
    next_ = p + size;
    return p;
}

bool HugePageArena::owns(const void *p) const
{
    const auto *c = static_cast<const char *>(p);
    return begin_ && c >= begin_ && c < end_;
}

}  // namespace gvl
