#pragma once
// Rigidbody: makes its object move under physics. A non-kinematic body is integrated every
// physics step (gravity, forces, drag), moves its Transform and is stopped by the solid
// colliders it meets; its own colliders are those on its object and below it that have no
// nearer body. A kinematic body is moved only by its Transform (by code, tweens, splines):
// gravity, forces and its velocity do not move it, but it pushes non-kinematic bodies.
//
// Velocities are in world space; angular velocity in radians per second about a world axis.
// The body takes part while enabled and active in hierarchy.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace varno::engine {

class PhysicsWorld;
namespace detail {
class BodySolver;
}

enum class ForceMode {
    Force,          // mass-dependent, spread over the next step: dv = F / m * dt
    Acceleration,   // as Force without mass: dv = a * dt
    Impulse,        // mass-dependent, at once: dv = J / m
    VelocityChange  // at once: dv = v
};

// Freezing stops motion along (rotation about) world axes.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) != 0;
}

class Rigidbody final : public Behaviour {
public:
    static constexpr float kMinMass = 1e-7f;
    static constexpr float kDefaultAngularDrag = 0.05f;
    static constexpr float kDefaultMaxAngularVelocity = 7.0f;

    Rigidbody() = default;

    float mass() const { return m_mass; }
    // Raised to kMinMass when smaller; a non-finite mass is refused (std::invalid_argument).
    void SetMass(float mass);

    bool isKinematic() const { return m_isKinematic; }
    // Becoming kinematic drops forces not yet applied.
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool use) { m_useGravity = use; }

    const Vector3& velocity() const { return m_velocity; }
    void SetVelocity(const Vector3& velocity) { m_velocity = velocity; }
    const Vector3& angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Linear and angular damping per second (0 none).
    float drag() const { return m_drag; }
    void SetDrag(float drag) { m_drag = std::max(0.0f, drag); }
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag) { m_angularDrag = std::max(0.0f, drag); }
    // Spin is clamped to this many radians per second.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float limit);

    RigidbodyConstraints constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints) { m_constraints = constraints; }

    // Principal moments in the body's local axes: from the first collider on its object (a
    // solid of that shape and the body's mass) unless set; a sphere of radius 0.5 without one.
    Vector3 inertiaTensor() const;
    void SetInertiaTensor(const Vector3& moments);
    void ResetInertiaTensor() { m_inertiaOverride.reset(); }

    // Ignored by kinematic bodies (they follow their Transform).
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    Vector3 position() const { return transform().position(); }
    Quaternion rotation() const { return transform().rotation(); }

    // Copies the settings (mass, flags, drag, constraints, inertia), not the motion.
    std::unique_ptr<Component> Clone() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class detail::BodySolver;

    struct WorldLink {
        PhysicsWorld* world = nullptr;
        std::uint32_t id = 0;
        int stepIndex = -1;  // its place in the current step's list of moving bodies
        WorldLink() = default;
        WorldLink(const WorldLink&) {}
        WorldLink& operator=(const WorldLink&) { return *this; }
    };

    Rigidbody(const Rigidbody& other);
    Vector3 TorqueToAngularChange(const Vector3& torque) const;

    float m_mass = 1.0f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    Vector3 m_velocity{0.0f};
    Vector3 m_angularVelocity{0.0f};
    float m_drag = 0.0f;
    float m_angularDrag = kDefaultAngularDrag;
    float m_maxAngularVelocity = kDefaultMaxAngularVelocity;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    std::optional<Vector3> m_inertiaOverride;
    // Forces and torques added since the last step, as the velocity change per second they cause.
    Vector3 m_pendingAcceleration{0.0f};
    Vector3 m_pendingAngularAcceleration{0.0f};
    WorldLink m_link;
};

}  // namespace varno::engine
