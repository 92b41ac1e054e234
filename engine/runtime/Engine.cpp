#include "engine/runtime/Engine.h"

#include <stdexcept>
#include <vector>

namespace varno::engine {
namespace {
// Every live engine, oldest first. Engines need not die in reverse order of making (a test
// may keep an older one around), so each one leaves from wherever it stands.
std::vector<Engine*>& LiveEngines() {
    static std::vector<Engine*> engines;
    return engines;
}
}  // namespace

Engine::Engine(std::unique_ptr<IClock> clock) : m_loop(std::move(clock)) {
    LiveEngines().push_back(this);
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
    std::erase(LiveEngines(), this);
}

Engine& Engine::Current() {
    Engine* current = TryCurrent();
    if (!current) throw std::logic_error("No engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    const auto& engines = LiveEngines();
    return engines.empty() ? nullptr : engines.back();
}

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
