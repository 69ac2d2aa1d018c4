/*
 * Checks that blocks held at the same time never overlap and that a released block is handed out
 * again for a request of the same class. The caller passes the size to Release, as the blocks are
 * tracked here with their sizes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "engine/core/BlockPool.h"

namespace {

namespace BlockPool = engine::BlockPool;

// Blocks of every class (and past the largest) are distinct while held and hold what is written.
TEST(BlockPool, BlocksHeldTogetherAreDistinctAndWholeWhateverTheSize) {
    std::vector<std::pair<unsigned char*, std::size_t>> held;
    for (std::size_t size : {1u, 8u, 64u, 65u, 200u, 512u, 1000u, 1024u, 1025u, 5000u})
        for (int i = 0; i < 40; ++i) {  // more than one slab of each class
            auto* block = static_cast<unsigned char*>(BlockPool::Allocate(size));
            // Fills each block with its index modulo 256, so block 300 holds 44. Checking starts
            // only after all 400 are filled, so a block that ran into an earlier one would show.
            std::memset(block, static_cast<int>(held.size() & 0xFF), size);
            held.emplace_back(block, size);
        }
    std::set<unsigned char*> distinct;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto [block, size] = held[i];
        distinct.insert(block);
        for (std::size_t b = 0; b < size; ++b) ASSERT_EQ(block[b], i & 0xFF) << "block " << i << " of " << size;
    }
    EXPECT_EQ(distinct.size(), held.size());
    for (const auto& [block, size] : held) BlockPool::Release(block, size);
    // Releasing null must be accepted and do nothing harmful.
    BlockPool::Release(nullptr, 64);
}

TEST(BlockPool, ABlockGivenBackServesTheNextRequestOfItsClass) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "sanitizer builds take every block from the heap";
#else
    void* first = BlockPool::Allocate(100);
    BlockPool::Release(first, 100);
    void* again = BlockPool::Allocate(120);  // the same class
    EXPECT_EQ(again, first);
    BlockPool::Release(again, 120);
#endif
}

}  // namespace
