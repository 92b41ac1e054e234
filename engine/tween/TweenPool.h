#pragma once
// Where tweens live: blocks of a few fixed sizes carved from large slabs. A frame walks the
// tweens in the order they were made, and fresh blocks are handed out in that order, so the
// walk reads memory front to back instead of jumping across the heap; a block given back by
// a finished tween is reused by the next tween of its size, so making and ending tweens in a
// steady frame allocates nothing.
//
// Handles may outlive the Tweens facility (a weak pointer keeps its control block, which
// lives in a block here): the pool goes only once its owner has left and its last block is
// back. Main thread only, like every tween.
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace varno::engine::detail {

class TweenPool {
public:
    static TweenPool* Create() { return new TweenPool(); }
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    // The owner is done with the pool; it goes when its last block comes back.
    void Leave();
    void* Allocate(std::size_t bytes);
    void Deallocate(void* block, std::size_t bytes);

    // Blocks are aligned as operator new aligns.
    static constexpr std::size_t kAlignment = __STDCPP_DEFAULT_NEW_ALIGNMENT__;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kGrain = kAlignment;
    static constexpr std::size_t kClasses = 32;  // blocks up to 512 bytes; larger ones come from the heap
    static constexpr std::size_t kSlabBytes = std::size_t{64} * 1024;

    TweenPool() = default;
    ~TweenPool();
    static std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain - 1; }

    std::array<FreeBlock*, kClasses> m_free{};
    std::vector<std::unique_ptr<std::byte[]>> m_slabs;
    std::byte* m_next = nullptr;  // the unused rest of the newest slab
    std::byte* m_end = nullptr;
    std::size_t m_live = 0;  // blocks handed out and not yet back
    bool m_ownerLeft = false;
};

// The allocator of std::allocate_shared for tweens: the tween and its control block in one
// pool block.
template <typename T>
struct TweenPoolAllocator {
    using value_type = T;
    static_assert(alignof(T) <= TweenPool::kAlignment);

    explicit TweenPoolAllocator(TweenPool* owner) : pool(owner) {}
    template <typename U>
    TweenPoolAllocator(const TweenPoolAllocator<U>& other) : pool(other.pool) {}

    T* allocate(std::size_t n) { return static_cast<T*>(pool->Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { pool->Deallocate(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const TweenPoolAllocator<U>& other) const { return pool == other.pool; }

    TweenPool* pool;
};

}  // namespace varno::engine::detail
