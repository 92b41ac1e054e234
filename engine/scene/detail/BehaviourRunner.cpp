#include "engine/scene/detail/BehaviourRunner.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/detail/Lifecycle.h"
#include "engine/runtime/FrameLoop.h"

#include <algorithm>

namespace varno::engine::detail {

BehaviourRunner::BehaviourRunner(FrameLoop& loop) {
    m_updateHook = loop.AddScopedHook(FramePhase::Update, "behaviour updates", [this] { RunUpdate(); });
    m_lateUpdateHook = loop.AddScopedHook(FramePhase::LateUpdate, "behaviour late updates", [this] { RunLateUpdate(); });
}

void BehaviourRunner::Register(Behaviour& behaviour) {
    if (behaviour.m_runnerSlot >= 0) return;
    behaviour.m_runnerSlot = static_cast<std::ptrdiff_t>(m_list.size());
    m_list.push_back(&behaviour);
    if (!behaviour.m_started) {
        ++m_unstarted;
        m_waiting.push_back(&behaviour);
    }
}

void BehaviourRunner::Unregister(Behaviour& behaviour) {
    if (behaviour.m_runnerSlot < 0) return;
    m_list[static_cast<std::size_t>(behaviour.m_runnerSlot)] = nullptr;
    behaviour.m_runnerSlot = -1;
    ++m_vacant;
    if (!behaviour.m_started) {
        --m_unstarted;
        std::replace(m_waiting.begin(), m_waiting.end(), &behaviour, static_cast<Behaviour*>(nullptr));
    }
}

bool BehaviourRunner::Runs(const Behaviour& behaviour) { return behaviour.m_enableCalled && !behaviour.IsDestroying(); }

void BehaviourRunner::RunUpdate() {
    Compact();
    ++m_iterating;
    // Only those present when the phase began: a behaviour woken now starts next frame.
    const std::size_t count = m_list.size();
    const std::size_t waiting = m_waiting.size();
    for (std::size_t i = 0; m_unstarted > 0 && i < waiting; ++i) {
        Behaviour* b = m_waiting[i];
        if (!b || b->m_started || !Runs(*b)) continue;
        b->m_started = true;
        --m_unstarted;
        m_waiting[i] = nullptr;
        Lifecycle::Invoke(*b, "Start", [b] { b->Start(); });
    }
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_list[i];
        if (b && !b->m_noUpdate && b->m_started && Runs(*b)) Lifecycle::Invoke(*b, "Update", [b] { b->Update(); });
    }
    --m_iterating;
}

void BehaviourRunner::RunLateUpdate() {
    ++m_iterating;
    const std::size_t count = m_list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = m_list[i];
        if (!b || !b->m_started) continue;
        // Started, and both per-frame calls turned out to be the empty base ones: nothing
        // is left to call, so it leaves the list (it was registered once, when it woke).
        if (b->m_noUpdate && b->m_noLateUpdate) {
            Unregister(*b);
            continue;
        }
        if (!b->m_noLateUpdate && Runs(*b)) Lifecycle::Invoke(*b, "LateUpdate", [b] { b->LateUpdate(); });
    }
    --m_iterating;
}

void BehaviourRunner::Compact() {
    if (m_iterating > 0) return;
    if (m_waiting.size() > m_unstarted) std::erase(m_waiting, nullptr);
    if (m_vacant == 0) return;
    std::erase(m_list, nullptr);
    for (std::size_t i = 0; i < m_list.size(); ++i) m_list[i]->m_runnerSlot = static_cast<std::ptrdiff_t>(i);
    m_vacant = 0;
}

}  // namespace varno::engine::detail
