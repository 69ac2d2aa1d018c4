#pragma once
// Memory for the small objects the main loop makes and drops while a race runs (routine frames
// and their bookkeeping, tweens). Each size class keeps the blocks given back for the next
// request and starts with a slab of its own, so a race in progress takes nothing from the heap
// for them. Larger requests go to the heap as usual. Sanitizer builds use the heap throughout, so
// a use after release is still caught there.
#include <cstddef>

namespace engine::BlockPool {

void* Allocate(std::size_t size);
// `size` is the size that was asked for.
void Release(void* block, std::size_t size) noexcept;

}  // namespace engine::BlockPool

namespace engine {

// Gives a class (and the classes derived from it, when its destructor is virtual) its memory
// from the pool.
struct PooledObject {
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Release(block, size); }
};

}  // namespace engine
