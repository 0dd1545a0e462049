// The command-line tool's operator new and delete: blocks come from a
// huge-page arena (huge_page_arena.h) while it has room, then from malloc.
// Linked into gravelune-cli alone; a delete of an arena block does nothing.

#include <cstdlib>
#include <new>

#include "huge_page_arena.h"

namespace {

// 64 MiB of address space; a table run uses well under one huge page.
constexpr std::size_t kArenaBytes = std::size_t{64} << 20;

gvl::HugePageArena &arena()
{
    // Built at the first allocation, which may come before main; never
    // destroyed, since blocks may still be deleted while the process ends.
    static gvl::HugePageArena *const a = new (std::malloc(sizeof(gvl::HugePageArena))) gvl::HugePageArena(kArenaBytes);
    return *a;
}

void *allocate(std::size_t size, std::size_t alignment)
{
    if (void *p = arena().allocate(size, alignment))
        return p;
    if (alignment <= alignof(std::max_align_t)) {
        if (void *p = std::malloc(size == 0 ? 1 : size))
            return p;
    } else if (void *p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) {
        return p;
    }
    throw std::bad_alloc();
}

void release(void *p) noexcept
{
    if (p && !arena().owns(p))
        std::free(p);
}

}  // namespace

void *operator new(std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void *operator new[](std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void *operator new(std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }
void *operator new[](std::size_t size, std::align_val_t a) { return allocate(size, static_cast<std::size_t>(a)); }

void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    try {
        return allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { release(p); }
void operator delete(void *p, std::size_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t) noexcept { release(p); }
void operator delete(void *p, std::align_val_t) noexcept { release(p); }
void operator delete[](void *p, std::align_val_t) noexcept { release(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { release(p); }
