#pragma once
// A pool of reusable items (bullets, coins, floating texts) so a busy effect does not build
// and tear down objects every frame. `T` is the item handle as the caller holds it: a
// std::shared_ptr, a handle to a scene object, or a plain value.
//
//   ObjectPool<std::shared_ptr<Coin>> pool([] { return std::make_shared<Coin>(); },
//                                          [](auto& c) { c->Show(); }, [](auto& c) { c->Hide(); });
//
// Rent takes an idle item (the most recently returned, still warm) or creates one; Return
// puts it back. Items beyond the capacity, and all idle ones on Clear, go to the discard
// hook (which destroys scene objects; plain values simply drop). Returning an item that
// is already idle is a caller error and is not detected.
#include <cstddef>
#include <functional>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

namespace varno::engine {

template <typename T>
class ObjectPool {
public:
    using Create = std::function<T()>;
    using Hook = std::function<void(T&)>;

    explicit ObjectPool(Create create, Hook onRent = {}, Hook onReturn = {})
        : m_create(std::move(create)), m_onRent(std::move(onRent)), m_onReturn(std::move(onReturn)) {
        if (!m_create) throw std::invalid_argument("ObjectPool needs a create function");
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() { Clear(); }

    // Called for each item the pool lets go of.
    void SetOnDiscard(Hook onDiscard) { m_onDiscard = std::move(onDiscard); }
    // Most idle items kept; returns beyond it are discarded. Unlimited by default.
    void SetMaxCount(std::size_t maxCount) {
        m_maxCount = maxCount;
        Shrink(maxCount);
    }

    T Rent() {
        T item = TakeIdle();
        if (m_onRent) m_onRent(item);
        return item;
    }

    void Return(T item) {
        if (m_onReturn) m_onReturn(item);
        if (m_idle.size() >= m_maxCount) {
            Discard(item);
            return;
        }
        m_idle.push_back(std::move(item));
    }

    // Creates idle items until `count` are idle, so the first rents of a level cost nothing.
    // New items get the return hook, so they rest in the same state as returned ones.
    void Preload(std::size_t count) {
        while (m_idle.size() < count && m_idle.size() < m_maxCount) {
            T item = m_create();
            if (m_onReturn) m_onReturn(item);
            m_idle.push_back(std::move(item));
        }
    }

    // Discards idle items until at most `count` remain.
    void Shrink(std::size_t count) {
        while (m_idle.size() > count) {
            T item = std::move(m_idle.front());
            m_idle.erase(m_idle.begin());
            Discard(item);
        }
    }

    void Clear() { Shrink(0); }

    // Idle items in the pool.
    std::size_t Count() const { return m_idle.size(); }

private:
    T TakeIdle() {
        if (m_idle.empty()) return m_create();
        T item = std::move(m_idle.back());
        m_idle.pop_back();
        return item;
    }
    void Discard(T& item) {
        if (m_onDiscard) m_onDiscard(item);
    }

    Create m_create;
    Hook m_onRent;
    Hook m_onReturn;
    Hook m_onDiscard;
    std::size_t m_maxCount = std::numeric_limits<std::size_t>::max();
    std::vector<T> m_idle;
};

}  // namespace varno::engine
