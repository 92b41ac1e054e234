#pragma once
// The live engine: the frame loop, its clock, the main-thread dispatcher and the engine
// facilities (scenes, routines, timers, tweens, physics, ...). Facilities are created on
// first use with `Get<T>()` and torn down in reverse order of creation, so each test can
// make an Engine of its own and find a fresh world.
//
// A facility is any class constructible from `Engine&`; it registers its frame hooks
// in its constructor and removes them in its destructor.
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThreadDispatcher.h"

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace varno::engine {

class Engine {
public:
    explicit Engine(std::unique_ptr<IClock> clock = std::make_unique<SimulatedClock>());
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made most recently and still alive. Throws std::logic_error when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    FrameLoop& Loop() { return m_loop; }
    const FrameTime& Time() const { return m_loop.Time(); }
    MainThreadDispatcher& Dispatcher() { return m_dispatcher; }

    template <typename T>
    T& Get() {
        auto key = std::type_index(typeid(T));
        if (auto it = m_facilities.find(key); it != m_facilities.end()) return *static_cast<T*>(it->second);
        auto holder = std::make_unique<Holder<T>>(*this);
        holder->key = key;
        T* raw = &holder->value;
        m_facilities.emplace(key, raw);
        m_order.push_back(std::move(holder));
        return *raw;
    }
    template <typename T>
    T* TryGet() {
        auto it = m_facilities.find(std::type_index(typeid(T)));
        return it == m_facilities.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Frame running helpers.
    void Tick() { m_loop.Tick(); }
    void RunFrames(std::int64_t frames);
    void RunSeconds(double seconds);
    // Ticks until `done` holds or `maxFrames` pass; returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, std::int64_t maxFrames = 100000);

    void RequestQuit() { m_quitRequested = true; }
    bool QuitRequested() const { return m_quitRequested; }

private:
    struct HolderBase {
        virtual ~HolderBase() = default;
        std::type_index key = typeid(void);
    };
    template <typename T>
    struct Holder final : HolderBase {
        explicit Holder(Engine& e) : value(e) {}
        T value;
    };

    FrameLoop m_loop;
    MainThreadDispatcher m_dispatcher;
    std::unordered_map<std::type_index, void*> m_facilities;
    std::vector<std::unique_ptr<HolderBase>> m_order;
    HookId m_dispatchHook = 0;
    bool m_quitRequested = false;
};

// Static access to the current frame's time, for component code.
struct Time {
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double RealtimeSinceStartup();
    static std::int64_t FrameCount();
};

}  // namespace varno::engine
