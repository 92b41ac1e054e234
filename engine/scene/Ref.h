#pragma once
// Ref<T>: a weak handle to a GameObject or a component. It reads as none once the target
// is really gone: after the destruction phase of the frame in which Destroy was called (at
// once for DestroyImmediate and for objects of an unloaded scene). From the moment Destroy
// is called, the target's IsDestroying() already says so. Anything else that says when it
// is gone (a LifetimeToken(), as a Lifetime gives) can be held by a Ref as well.
#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace varno::engine {

// The lifetime of an object that is not a component (an animator's state behaviour, say):
// its token expires when the object goes, so callbacks that fire later can hold a Ref to it.
// A copy has a lifetime of its own.
class Lifetime {
public:
    std::weak_ptr<const void> LifetimeToken() const { return m_token; }

protected:
    Lifetime() = default;
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    ~Lifetime() = default;

private:
    std::shared_ptr<const void> m_token = std::make_shared<char>(0);
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target) {
        if (target) m_token = target->LifetimeToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return m_token.expired() ? nullptr : m_target; }
    // Throws std::logic_error on a handle that reads as none.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    // Two handles are equal when they read the same target (or both none).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T& Checked() const {
        T* target = Get();
        if (!target) throw std::logic_error("Ref: the object is gone or was never set");
        return *target;
    }

    T* m_target = nullptr;
    std::weak_ptr<const void> m_token;
};

}  // namespace varno::engine
