// The command-line tool's huge-page arena: aligned, distinct blocks while it
// has room, then none, so that the tool's operator new turns to malloc.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "huge_page_arena.h"

using gvl::HugePageArena;
using gvl::kHugePageBytes;

TEST(HugePageArena, BlocksAreAlignedSeparateAndOwned)
{
    // Asking for a single byte gives a whole huge page.
    HugePageArena arena(1);
    ASSERT_EQ(arena.capacity(), kHugePageBytes);  // rounded up to one huge page
    struct Block {
        char *p;
        std::size_t size;
    };
    std::vector<Block> blocks;
    const struct {
        std::size_t size, alignment;
    } requests[] = {{1, 1}, {0, 16}, {0, 16}, {3, 8}, {100, 64}, {5000, 4096}, {17, 16}, {214848, 16}};
    for (const auto &q : requests) {
        auto *p = static_cast<char *>(arena.allocate(q.size, q.alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % q.alignment, 0u) << q.size << " " << q.alignment;
        EXPECT_TRUE(arena.owns(p));
        std::memset(p, 0xA5, q.size);  // the whole block is writable
        // Zero-byte blocks count as one byte, so the overlap check below makes two of them differ.
        blocks.push_back({p, q.size == 0 ? 1 : q.size});
    }
    // Every pair of blocks is checked for overlap.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            EXPECT_TRUE(blocks[i].p + blocks[i].size <= blocks[j].p || blocks[j].p + blocks[j].size <= blocks[i].p)
                << "blocks " << i << " and " << j << " overlap";

    void *elsewhere = std::malloc(16);
    EXPECT_FALSE(arena.owns(elsewhere));
    std::free(elsewhere);
}

TEST(HugePageArena, AFullArenaGivesNothingAndStaysUsableForWhatFits)
{
    // An arena of exactly one huge page.
    HugePageArena arena(kHugePageBytes);
    EXPECT_EQ(arena.allocate(kHugePageBytes + 1, 16), nullptr);
    char *most = static_cast<char *>(arena.allocate(kHugePageBytes - 64, 16));
    ASSERT_NE(most, nullptr);
    // After the large block, 64 bytes remain. A 128-byte request fails, yet the 64-byte request
    // after it still fits.
    EXPECT_EQ(arena.allocate(128, 16), nullptr);
    char *last = static_cast<char *>(arena.allocate(64, 16));
    ASSERT_NE(last, nullptr);
    // The arena's span ends right after the last block.
    EXPECT_TRUE(arena.owns(last + 63));
    EXPECT_FALSE(arena.owns(last + 64));  // one past the span
    // Once the arena is full, even a zero-byte request gets nothing.
    EXPECT_EQ(arena.allocate(0, 1), nullptr);
    EXPECT_EQ(arena.allocate(1, 1), nullptr);
}
