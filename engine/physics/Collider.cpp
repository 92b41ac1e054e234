/*
 * Links a collider to the physics world and tells that world when a setting changes. Enabling adds
 * the collider to the engine's PhysicsWorld and disabling removes it; in between, setters report
 * through Changed, which does nothing while no world is linked.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeRaycast.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

#include <algorithm>

namespace varno::engine {

// The shape revision and world link are left at their defaults, so a copy starts outside the world
// even when its source is registered.
Collider::Collider(const Collider& other)
    : Behaviour(other), m_isTrigger(other.m_isTrigger), m_friction(other.m_friction) {}

void Collider::SetFriction(float friction) {
    m_friction = std::clamp(friction, 0.0f, 1.0f);
    Changed();
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) return;
    m_isTrigger = trigger;
    Changed();
}

void Collider::ShapeChanged() {
    // Raised before the notice goes out, so the world already sees the new revision when it is
    // told.
    ++m_shapeRevision;
    Changed();
}

void Collider::Changed() {
    if (m_link.world) m_link.world->ColliderChanged(*this);
}

// Searches this object first and then each parent, on every call. A disabled or inactive body is
// passed over, so one further up can be returned.
Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const GameObject& object = t->gameObject();
        for (std::size_t i = 0; i < object.componentCount(); ++i)
            if (auto* body = dynamic_cast<Rigidbody*>(&object.GetComponentAt(i)); body && body->isActiveAndEnabled())
                return body;
    }
    return nullptr;
}

bool Collider::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance) const {
    // A near-zero direction cannot be normalised and counts as a miss. `hit` is written only on
    // success.
    if (glm::dot(direction, direction) < 1e-12f) return false;
    // With a unit direction, maxDistance and the reported distance are in world units whatever
    // length the caller passed.
    auto found = RaycastShape(WorldShape(), origin, glm::normalize(direction), maxDistance);
    if (!found) return false;
    hit = RaycastHit{const_cast<Collider*>(this), found->point, found->normal, found->distance};
    return true;
}

void Collider::OnEnable() { gameObject().manager().engine().Get<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() {
    if (m_link.world) m_link.world->Remove(*this);
}

// Looked up when asked, so it reflects the bodies enabled now and is null for a static collider.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace varno::engine
