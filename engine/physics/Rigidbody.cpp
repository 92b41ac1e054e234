/*
 * Holds a body's mass, velocities and accumulated pushes, and ties its enabling and disabling to
 * membership in the PhysicsWorld. Lasting forces gather as pending accelerations, while impulses
 * change the velocities at once. Nothing here moves the object.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <cmath>
#include <stdexcept>

namespace varno::engine {

// Copies the settings only: velocities, pending accelerations and the world link are left out, so
// a clone does not pass for a member of the world.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      m_mass(other.m_mass),
      m_isKinematic(other.m_isKinematic),
      m_useGravity(other.m_useGravity),
      m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag),
      m_maxAngularVelocity(other.m_maxAngularVelocity),
      m_constraints(other.m_constraints),
      m_inertiaOverride(other.m_inertiaOverride) {}

std::unique_ptr<Component> Rigidbody::Clone() const { return std::unique_ptr<Rigidbody>(new Rigidbody(*this)); }

void Rigidbody::SetMass(float mass) {
    // Checked before the clamp, since std::max would let a NaN mass through. Zero and negative
    // masses become kMinMass.
    if (!std::isfinite(mass)) throw std::invalid_argument("A rigidbody's mass must be a finite number");
    m_mass = std::max(mass, kMinMass);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    m_isKinematic = kinematic;
    if (kinematic) {
        // Pushes gathered before the switch must not take effect if the body becomes dynamic
        // again.
        m_pendingAcceleration = Vector3(0.0f);
        m_pendingAngularAcceleration = Vector3(0.0f);
    }
}

// Shortens a spin over the limit but keeps its axis: with a limit of 7, (0, 14, 0) becomes (0, 7,
// 0).
void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    float speed = glm::length(angularVelocity);
    m_angularVelocity =
        speed > m_maxAngularVelocity ? angularVelocity * (m_maxAngularVelocity / speed) : angularVelocity;
}

void Rigidbody::SetMaxAngularVelocity(float limit) {
    m_maxAngularVelocity = std::max(0.0f, limit);
    // Applies the new limit to the current spin.
    SetAngularVelocity(m_angularVelocity);
}

Vector3 Rigidbody::inertiaTensor() const {
    if (m_inertiaOverride) return *m_inertiaOverride;
    if (auto* collider = GetComponent<Collider>()) return InertiaTensorOf(collider->WorldShape(), m_mass, rotation());
    // With no collider, a solid sphere of radius 0.5 stands in: 0.4 * m * 0.25, so mass 2 gives
    // 0.2 on each axis.
    return Vector3(0.4f * m_mass * 0.25f);
}

void Rigidbody::SetInertiaTensor(const Vector3& moments) {
    constexpr float tiny = 1e-9f;
    m_inertiaOverride = glm::max(moments, Vector3(tiny));
}

Vector3 Rigidbody::TorqueToAngularChange(const Vector3& torque) const {
    // Principal moments are about the body's own axes: turn the torque into them and back.
    Quaternion r = rotation();
    Vector3 local = glm::inverse(r) * torque;
    return r * (local / glm::max(inertiaTensor(), Vector3(1e-9f)));
}

// With mass 2, a push of 10 adds 5 to the pending acceleration as Force, or 5 to the velocity as
// Impulse. Kinematic bodies ignore both.
void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: m_pendingAcceleration += force / m_mass; break;
        case ForceMode::Acceleration: m_pendingAcceleration += force; break;
        case ForceMode::Impulse: m_velocity += force / m_mass; break;
        case ForceMode::VelocityChange: m_velocity += force; break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_isKinematic) return;
    switch (mode) {
        case ForceMode::Force: m_pendingAngularAcceleration += TorqueToAngularChange(torque); break;
        case ForceMode::Acceleration: m_pendingAngularAcceleration += torque; break;
        // Goes through SetAngularVelocity so that the speed limit holds.
        case ForceMode::Impulse: SetAngularVelocity(m_angularVelocity + TorqueToAngularChange(torque)); break;
        case ForceMode::VelocityChange: SetAngularVelocity(m_angularVelocity + torque); break;
    }
}

void Rigidbody::OnEnable() { gameObject().manager().engine().Get<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() {
    if (m_link.world) m_link.world->Remove(*this);
}

}  // namespace varno::engine
