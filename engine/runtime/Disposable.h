#pragma once
// Subscription handles (the frame loop's scoped hooks, events, reactive values and timers
// hand them out). A Subscription releases what it holds when disposed or
// destroyed; it is move-only so a release happens exactly once.
#include <functional>
#include <utility>

namespace varno::engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

class Subscription final : public IDisposable {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> release) : m_release(std::move(release)) {}
    Subscription(Subscription&& other) noexcept : m_release(std::exchange(other.m_release, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            m_release = std::exchange(other.m_release, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() override { Dispose(); }

    void Dispose() override {
        if (auto release = std::exchange(m_release, nullptr)) release();
    }
    bool IsActive() const { return static_cast<bool>(m_release); }
    // Gives up ownership without releasing (the subscription then lives on).
    void Detach() { m_release = nullptr; }

private:
    std::function<void()> m_release;
};

}  // namespace varno::engine
