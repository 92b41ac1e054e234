/*
 * Keeps a list of animators and drives it from a frame loop hook. Add appends, Remove blanks the
 * slot, and Compact erases the blanks only when no pass is running, so indices hold steady while
 * callbacks add or remove animators in the middle of Update.
 */
#include "engine/anim/Animators.h"

#include "engine/anim/Animator.h"
#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno::engine {

Animators::Animators(Engine& engine)
    : m_loop(engine.Loop()),
      m_hook(engine.Loop().AddScopedHook(FramePhase::Animators, "animators", [this] { Update(); })) {}

void Animators::Add(Animator& animator) {
    if (std::find(m_list.begin(), m_list.end(), &animator) == m_list.end()) m_list.push_back(&animator);
}

void Animators::Remove(Animator& animator) {
    auto it = std::find(m_list.begin(), m_list.end(), &animator);
    if (it == m_list.end()) return;
    *it = nullptr;
    // If A's callback removes B from [A, B, C], the list stays [A, null, C] until the pass ends;
    // Count() gives 3 - 1 = 2 meanwhile.
    ++m_vacant;
    Compact();
}

void Animators::Update() {
    const FrameTime& time = m_loop.Time();
    ++m_iterating;
    // By index: animators enabled by this pass's callbacks join it at the end.
    for (std::size_t i = 0; i < m_list.size(); ++i) {
        Animator* animator = m_list[i];
        if (!animator || !animator->isActiveAndEnabled()) continue;
        float dt = animator->updateMode() == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        SafeInvoke("animator update", [&] { animator->Update(dt); });
    }
    --m_iterating;
    Compact();
}

void Animators::Compact() {
    if (m_iterating > 0 || m_vacant == 0) return;
    std::erase(m_list, nullptr);
    m_vacant = 0;
}

}  // namespace varno::engine
