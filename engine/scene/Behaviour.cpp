/*
 * Connects a Behaviour to the engine: enabling, stopping all routines and trigger reports go
 * through detail::Lifecycle, while single routines are started and stopped on the manager's
 * routine runner, tied to the behaviour's lifetime token.
 */
#include "engine/scene/Behaviour.h"

#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/detail/Lifecycle.h"

namespace varno::engine {

// m_isBehaviour is set again because Component's copy constructor takes over no fields; the
// awoken, started and routine flags likewise begin at their defaults in the copy.
Behaviour::Behaviour(const Behaviour& other) : Component(other), m_enabled(other.m_enabled) { m_isBehaviour = true; }

void Behaviour::Update() { m_noUpdate = true; }
void Behaviour::LateUpdate() { m_noLateUpdate = true; }

void Behaviour::SetEnabled(bool enabled) { detail::Lifecycle::SetEnabled(*this, enabled); }

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject().activeInHierarchy() && !IsDestroying();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Error("Routine not started on {} of '{}': the object is not active", TypeName(*this), name());
        return {};
    }
    m_hasRoutines = true;
    return gameObject().manager().routines().Start(std::move(routine), LifetimeToken());
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle) gameObject().manager().routines().Stop(handle);
}

void Behaviour::StopAllRoutines() { detail::Lifecycle::StopRoutines(*this); }

void Behaviour::InvokeTriggerEnter(Collider& other) {
    // IsDestroying also reads the object's flag, so destroying the whole object silences this
    // report too.
    if (!IsDestroying()) detail::Lifecycle::Invoke(*this, "OnTriggerEnter", [&] { OnTriggerEnter(other); });
}

void Behaviour::InvokeTriggerExit(Collider& other) {
    if (!IsDestroying()) detail::Lifecycle::Invoke(*this, "OnTriggerExit", [&] { OnTriggerExit(other); });
}

}  // namespace varno::engine
