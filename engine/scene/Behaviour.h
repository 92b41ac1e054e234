#pragma once
// Behaviour: a component with an enabled flag and the life cycle of a game engine.
//
//   Awake       once, when the object first becomes active in hierarchy (enabled or not)
//   OnEnable    each time it becomes active in hierarchy and enabled
//   Start       once, in the Update phase of the next frame in which it is active and
//               enabled, before its first Update
//   Update      FramePhase::Update, every frame while active and enabled
//   LateUpdate  FramePhase::LateUpdate, likewise (after its Start)
//   OnDisable   when it stops being active and enabled, and before destruction
//   OnDestroy   at destruction, when it had been awoken
//
// Each call is guarded: an exception is logged as an error and the frame goes on. Objects
// marked for destruction get no further Update. Components added or enabled during a frame
// join the per-frame calls from the next frame on.
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>

namespace varno::engine {

class Collider;  // engine/physics reports trigger contacts through InvokeTriggerEnter/Exit

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this behaviour: it stops when the behaviour is destroyed or
    // its object deactivated (not when only the behaviour is disabled). On an object that
    // is not active in hierarchy the routine is not started and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // For the physics step: calls OnTriggerEnter/OnTriggerExit guarded, unless destroying.
    void InvokeTriggerEnter(Collider& other);
    void InvokeTriggerExit(Collider& other);

protected:
    Behaviour() { m_isBehaviour = true; }
    Behaviour(const Behaviour& other);  // copies the enabled flag

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing and tell the frame loop so, which then stops calling
    // them for this behaviour: most behaviours have no per-frame work. An override does
    // its own work and never calls these.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

private:
    friend class detail::Lifecycle;
    friend class detail::BehaviourRunner;

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enableCalled = false;  // between its OnEnable and its OnDisable
    bool m_started = false;
    bool m_destroyCalled = false;
    bool m_hasRoutines = false;   // ever started one: deactivation then has routines to stop
    bool m_noUpdate = false;      // Update is the base's: nothing to call each frame
    bool m_noLateUpdate = false;
    std::uint64_t m_wakeOrder = 0;  // given by the frame loop's runner when it wakes; 0: not there
};

inline Behaviour* Component::AsBehaviour() { return m_isBehaviour ? static_cast<Behaviour*>(this) : nullptr; }

}  // namespace varno::engine
