#include "engine/tween/TweenPool.h"

#include <new>

#include <sanitizer/asan_interface.h>

namespace varno::engine::detail {

// Under the address sanitizer, blocks that are not handed out are poisoned, so a tween used
// after its end is reported as it would be on the heap (the macros do nothing otherwise).
namespace {
void Poison(void* block, std::size_t bytes) { ASAN_POISON_MEMORY_REGION(block, bytes); }
void Unpoison(void* block, std::size_t bytes) { ASAN_UNPOISON_MEMORY_REGION(block, bytes); }
}  // namespace

TweenPool::~TweenPool() {
    for (auto& slab : m_slabs) Unpoison(slab.get(), kSlabBytes);
}

void TweenPool::Leave() {
    m_ownerLeft = true;
    if (m_live == 0) delete this;
}

void* TweenPool::Allocate(std::size_t bytes) {
    const std::size_t cls = ClassOf(bytes);
    void* block = nullptr;
    if (cls >= kClasses) {
        block = ::operator new(bytes);
    } else if (FreeBlock* free = m_free[cls]) {
        Unpoison(free, (cls + 1) * kGrain);
        m_free[cls] = free->next;
        block = free;
    } else {
        const std::size_t size = (cls + 1) * kGrain;
        if (static_cast<std::size_t>(m_end - m_next) < size) {
            // What is left of the old slab stays unused: it is less than one block.
            m_slabs.push_back(std::make_unique<std::byte[]>(kSlabBytes));
            m_next = m_slabs.back().get();
            m_end = m_next + kSlabBytes;
            Poison(m_next, kSlabBytes);
        }
        block = m_next;
        Unpoison(block, size);
        m_next += size;
    }
    ++m_live;
    return block;
}

void TweenPool::Deallocate(void* block, std::size_t bytes) {
    const std::size_t cls = ClassOf(bytes);
    if (cls >= kClasses)
        ::operator delete(block);
    else {
        m_free[cls] = ::new (block) FreeBlock{m_free[cls]};
        Poison(block, (cls + 1) * kGrain);
    }
    if (--m_live == 0 && m_ownerLeft) delete this;
}

}  // namespace varno::engine::detail
