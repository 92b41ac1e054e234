/*
 * Keeps one ordered hook list per phase and runs them phase by phase in each Tick. The clock
 * advances first, so the frame's hooks share one delta. Adding and removing edit the lists
 * directly, while Tick walks a snapshot of shared entries.
 */
#include "engine/runtime/FrameLoop.h"

#include "engine/debug/Log.h"

#include <algorithm>

namespace varno::engine {

FrameLoop::FrameLoop(std::unique_ptr<IClock> clock) : m_clock(std::move(clock)) {
    if (!m_clock) m_clock = std::make_unique<SimulatedClock>();
}

HookId FrameLoop::AddHook(FramePhase phase, std::string name, Hook hook, int order) {
    auto& list = m_hooks[static_cast<std::size_t>(phase)];
    auto entry = std::make_shared<Entry>(Entry{++m_nextId, order, std::move(name), std::move(hook)});
    // Lands after equal orders, so ties keep insertion order: a new 0 among -100, 0, 5 goes before
    // 5.
    auto pos = std::upper_bound(list.begin(), list.end(), order,
                                [](int o, const std::shared_ptr<Entry>& e) { return o < e->order; });
    list.insert(pos, std::move(entry));
    return m_nextId;
}

void FrameLoop::RemoveHook(HookId id) {
    for (auto& list : m_hooks) {
        auto it = std::find_if(list.begin(), list.end(), [id](const auto& e) { return e->id == id; });
        if (it != list.end()) {
            (*it)->alive = false;
            // A running phase's snapshot may still hold this entry; the cleared flag is what stops
            // it there.
            list.erase(it);
            return;
        }
    }
}

Subscription FrameLoop::AddScopedHook(FramePhase phase, std::string name, Hook hook, int order) {
    HookId id = AddHook(phase, std::move(name), std::move(hook), order);
    // Holds a raw pointer to the loop, so dispose of it before the loop dies.
    return Subscription([this, id] { RemoveHook(id); });
}

void FrameLoop::Tick() {
    double dt = m_clock->Advance();
    m_time.unscaledDeltaTime = static_cast<float>(dt);
    m_time.deltaTime = static_cast<float>(dt * m_time.timeScale);
    m_time.unscaledTime += dt;
    m_time.time += dt * m_time.timeScale;
    m_time.realtimeSinceStartup = m_clock->RealSecondsSinceStart();
    ++m_time.frameCount;

    for (std::size_t p = 0; p < m_hooks.size(); ++p) {
        m_phase = static_cast<FramePhase>(p);
        // Hooks may add or remove hooks while they run, so the phase walks a copy; the copy
        // reuses one buffer, so a steady frame allocates nothing here.
        m_snapshot.assign(m_hooks[p].begin(), m_hooks[p].end());
        // A hook added to this phase meanwhile waits for the next frame; one added to a later
        // phase runs this frame.
        for (auto& entry : m_snapshot)
            if (entry->alive) SafeInvoke(entry->name, entry->hook);
        m_snapshot.clear();
    }
    m_phase = FramePhase::Count;
}

}  // namespace varno::engine
