#pragma once
// The per-frame calls: Start (once) and Update in FramePhase::Update, LateUpdate in
// FramePhase::LateUpdate, for every awoken behaviour that is active and enabled. Behaviours
// join when they wake and leave when destroyed, or once started when neither Update nor
// LateUpdate is their own (Behaviour.h): they have nothing left to be called for. A
// behaviour that joins during a pass waits for the next frame. Internal to engine/scene.
#include "engine/runtime/Disposable.h"

#include <cstddef>
#include <vector>

namespace varno::engine {
class Behaviour;
class FrameLoop;
}  // namespace varno::engine

namespace varno::engine::detail {

class BehaviourRunner {
public:
    explicit BehaviourRunner(FrameLoop& loop);
    BehaviourRunner(const BehaviourRunner&) = delete;
    BehaviourRunner& operator=(const BehaviourRunner&) = delete;

    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    std::size_t Count() const { return m_list.size() - m_vacant; }

private:
    void RunUpdate();
    void RunLateUpdate();
    void Compact();
    static bool Runs(const Behaviour& behaviour);

    std::vector<Behaviour*> m_list;  // in wake order; a leaving behaviour leaves a null slot
    std::size_t m_vacant = 0;
    std::size_t m_unstarted = 0;  // registered, Start not yet called: no Start pass without them
    // The unstarted ones, also in wake order (a leaving one leaves a null): a behaviour woken
    // disabled may wait for its Start for ever, and the Start pass looks at these only
    // instead of at the whole list every frame.
    std::vector<Behaviour*> m_waiting;
    int m_iterating = 0;
    Subscription m_updateHook;
    Subscription m_lateUpdateHook;
};

}  // namespace varno::engine::detail
