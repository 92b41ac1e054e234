#pragma once
// Collider: the shape an object has for the physics world. BoxCollider, SphereCollider and
// CapsuleCollider give the shape in the object's local space; the world shape follows the
// object's Transform (position, rotation, lossy scale) whenever it is read.
//
// A collider takes part while it is enabled and its object is active in hierarchy: it joins
// the world (engine.Get<PhysicsWorld>()) in OnEnable and leaves in OnDisable, which also
// runs when its object is deactivated or destroyed. Leaving ends its trigger contacts at
// once: both sides hear OnTriggerExit (see PhysicsWorld.h for the trigger rules).
//
// A solid (non-trigger) collider stops the rigidbodies that fall onto it; a trigger reports
// contacts and stops nothing.
#include "engine/physics/Aabb.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/QueryTypes.h"
#include "engine/scene/Behaviour.h"

#include <cstddef>
#include <cstdint>

namespace varno::engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Behaviour {
public:
    static constexpr float kDefaultFriction = 0.6f;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger);

    // How much of a sliding body's motion a contact takes away (0 ice, 1 grips at once);
    // a contact uses the mean of both colliders. Clamped to 0..1.
    float friction() const { return m_friction; }
    void SetFriction(float friction);

    // The body that carries this collider: the nearest active and enabled Rigidbody on this
    // object or one of its parents, or nullptr (a static collider, moved only by its Transform).
    Rigidbody* attachedRigidbody() const;

    // The shape in world space from the Transform as it is now.
    virtual ColliderShape WorldShape() const = 0;
    Aabb worldBounds() const { return BoundsOf(WorldShape()); }

    // Casts against this collider alone (whether or not it takes part in the world).
    // Returns false when the ray misses or starts inside it.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfiniteDistance) const;

    // Whether it is in the world now.
    bool isRegistered() const { return m_link.world != nullptr; }

protected:
    Collider() = default;
    Collider(const Collider& other);

    // Subclasses call this when a setting that WorldShape reads changes: the world keeps
    // each collider's world shape between steps while it and its Transform stay put.
    void ShapeChanged();

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;

    // Where the world keeps it; never copied.
    struct WorldLink {
        PhysicsWorld* world = nullptr;
        std::uint32_t id = 0;
        int slot = -1;
        WorldLink() = default;
        WorldLink(const WorldLink&) {}
        WorldLink& operator=(const WorldLink&) { return *this; }
    };

    void Changed();

    bool m_isTrigger = false;
    float m_friction = kDefaultFriction;
    std::uint64_t m_shapeRevision = 0;
    WorldLink m_link;
};

}  // namespace varno::engine
