#include "engine/runtime/Engine.h"

#include <stdexcept>

namespace varno::engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine(std::unique_ptr<IClock> clock) : m_previous(g_current), m_loop(std::move(clock)) {
    g_current = this;
    m_dispatchHook = m_loop.AddHook(FramePhase::Dispatch, "main-thread dispatcher", [this] { m_dispatcher.Drain(); }, -100);
}

Engine::~Engine() {
    // Facilities go in reverse order: later ones may hold on to earlier ones.
    while (!m_order.empty()) {
        auto last = std::move(m_order.back());
        m_order.pop_back();
        // Forget it before it goes, so a Get from a dying facility's teardown makes a
        // fresh one instead of reaching a destroyed one.
        m_facilities.erase(last->key);
        last.reset();
    }
    m_facilities.clear();
    m_loop.RemoveHook(m_dispatchHook);
    if (g_current == this) g_current = m_previous;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

void Engine::RunFrames(std::int64_t frames) {
    for (std::int64_t i = 0; i < frames && !m_quitRequested; ++i) Tick();
}

void Engine::RunSeconds(double seconds) {
    double end = Time().realtimeSinceStartup + seconds - 1e-9;
    while (Time().realtimeSinceStartup < end && !m_quitRequested) Tick();
}

bool Engine::RunUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (m_quitRequested) return false;
        Tick();
    }
    return done();
}

float Time::DeltaTime() { return Engine::Current().Time().deltaTime; }
float Time::UnscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
double Time::TimeSinceStart() { return Engine::Current().Time().time; }
double Time::RealtimeSinceStartup() { return Engine::Current().Time().realtimeSinceStartup; }
std::int64_t Time::FrameCount() { return Engine::Current().Time().frameCount; }

}  // namespace varno::engine
