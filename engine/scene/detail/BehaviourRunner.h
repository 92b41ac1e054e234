#pragma once
// The per-frame calls: Start (once) and Update in FramePhase::Update, LateUpdate in
// FramePhase::LateUpdate, for every awoken behaviour that is active and enabled, in wake
// order. Behaviours join when they wake and leave when destroyed. Each pass walks a list of
// its own that holds only the enabled behaviours whose call is not known to be the empty
// base one (Behaviour.h), so what is inactive, disabled or has nothing to do each frame costs
// nothing. A behaviour that wakes during a pass waits for the next frame; one that is
// enabled during a pass and comes later in wake order is still called in it. Internal to
// engine/scene.
#include "engine/runtime/Disposable.h"

#include <cstddef>
#include <cstdint>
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
    // Its OnEnable is due, or its OnDisable: it joins or leaves the per-frame lists.
    void Enabled(Behaviour& behaviour);
    void Disabled(Behaviour& behaviour);

private:
    void RunUpdate();
    void RunLateUpdate();
    template <typename Call>
    void Walk(std::vector<Behaviour*>& list, Call&& call);
    void Insert(std::vector<Behaviour*>& list, Behaviour& behaviour);
    void Erase(std::vector<Behaviour*>& list, Behaviour& behaviour);
    static bool Runs(const Behaviour& behaviour);
    static bool EarlierWake(const Behaviour* behaviour, std::uint64_t order);
    static bool LaterWake(std::uint64_t order, const Behaviour* behaviour);

    std::uint64_t m_lastOrder = 0;       // the wake order given last (Behaviour::m_wakeOrder)
    std::uint64_t m_listChanges = 0;     // moves on with each change of a list below
    // Each by wake order, of the enabled behaviours only: not started yet; Update not known
    // to be empty; LateUpdate likewise. A behaviour woken disabled may wait for its Start
    // for ever without costing anything each frame.
    std::vector<Behaviour*> m_starts;
    std::vector<Behaviour*> m_updates;
    std::vector<Behaviour*> m_lates;
    Subscription m_updateHook;
    Subscription m_lateUpdateHook;
};

}  // namespace varno::engine::detail
