#include "engine/core/BlockPool.h"

#include <array>
#include <mutex>
#include <new>

namespace engine::BlockPool {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::array<std::size_t, 5> kClassSizes = {64, 128, 256, 512, 1024};
constexpr std::size_t kBlocksPerSlab = 32;

struct FreeBlock {
    FreeBlock* next;
};

class Pool {
public:
    Pool() {
        for (std::size_t c = 0; c < kClassSizes.size(); ++c) Refill(c);
    }
    void* Take(std::size_t c) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!free_[c]) Refill(c);
        FreeBlock* block = free_[c];
        free_[c] = block->next;
        return block;
    }
    void Give(void* block, std::size_t c) noexcept {
        const std::lock_guard<std::mutex> lock(mutex_);
        auto* b = static_cast<FreeBlock*>(block);
        b->next = free_[c];
        free_[c] = b;
    }

private:
    // Slabs are never returned: their blocks live on in the free lists.
    void Refill(std::size_t c) {
        const std::size_t size = kClassSizes[c];
        char* slab = static_cast<char*>(::operator new(size * kBlocksPerSlab));
        for (std::size_t i = kBlocksPerSlab; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(slab + i * size);
            b->next = free_[c];
            free_[c] = b;
        }
    }

    std::mutex mutex_;
    std::array<FreeBlock*, kClassSizes.size()> free_{};
};

// Never destroyed: objects held by other statics may be released after it would have gone.
Pool& ThePool() {
    static Pool* pool = new Pool;
    return *pool;
}

// The smallest class that holds `size`, or the number of classes when none does.
std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0;
    while (c < kClassSizes.size() && size > kClassSizes[c]) ++c;
    return c;
}

}  // namespace

void* Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!kPooled || c == kClassSizes.size()) return ::operator new(size);
    return ThePool().Take(c);
}

void Release(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(size);
    if (!kPooled || c == kClassSizes.size()) {
        ::operator delete(block);
        return;
    }
    ThePool().Give(block, c);
}

}  // namespace engine::BlockPool
