// The world's queries: rays and overlap volumes against the colliders in the world.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeCollision.h"
#include "engine/physics/ShapeRaycast.h"

#include <cmath>

namespace varno::engine {

// Decides whether a query may see a collider at all. A solid one passes on its layer alone; for a
// trigger the caller's choice wins, and UseGlobal falls through to the setting. LayerBit throws
// for a layer outside 0..31.
bool PhysicsWorld::QueryAccepts(const Collider& collider, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) const {
    if (collider.IsDestroying()) return false;
    if ((layerMask & LayerBit(collider.gameObject().layer())) == 0) return false;
    if (!collider.isTrigger()) return true;
    switch (triggers) {
        case QueryTriggerInteraction::Ignore: return false;
        case QueryTriggerInteraction::Collide: return true;
        case QueryTriggerInteraction::UseGlobal: break;
    }
    return m_settings.queriesHitTriggers();
}

// Goes through all colliders and reads their current shapes rather than using the tree, whose
// contents are only as fresh as the last step. On a miss, hit is left as the caller passed it.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    // The squared length is compared, so directions shorter than about 1e-6 are refused before
    // normalize would divide by almost nothing. The negated test also refuses a NaN maxDistance,
    // while zero is allowed.
    if (glm::dot(direction, direction) < 1e-12f || !(maxDistance >= 0.0f)) return false;
    Vector3 unit = glm::normalize(direction);
    bool found = false;
    float nearest = maxDistance;
    for (Collider* c : m_colliders) {
        if (!QueryAccepts(*c, layerMask, triggers)) continue;
        // Passing the nearest distance so far shortens the ray with each hit. The found flag below
        // matters for the first hit, which may lie exactly at maxDistance and must not be dropped
        // as a tie.
        auto shapeHit = RaycastShape(c->WorldShape(), origin, unit, nearest);
        // Strictly nearer: of two at the same distance the one that joined first wins.
        if (!shapeHit || (found && shapeHit->distance >= nearest)) continue;
        found = true;
        nearest = shapeHit->distance;
        hit = RaycastHit{c, shapeHit->point, shapeHit->normal, shapeHit->distance};
    }
    return found;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) const {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

// Shared by the sphere and box queries. Earlier contents of results are discarded even when
// nothing overlaps, and walking m_colliders yields joining order.
std::size_t PhysicsWorld::Overlap(const ColliderShape& shape, std::vector<Collider*>& results, std::uint32_t layerMask,
                                  QueryTriggerInteraction triggers) const {
    results.clear();
    Aabb area = BoundsOf(shape);
    for (Collider* c : m_colliders) {
        if (!QueryAccepts(*c, layerMask, triggers)) continue;
        ColliderShape other = c->WorldShape();
        // The box test spares the exact shape test for colliders that are far away.
        if (area.Intersects(BoundsOf(other)) && Overlaps(shape, other)) results.push_back(c);
    }
    return results.size();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) const {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
    return results;
}

std::size_t PhysicsWorld::OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                                std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    // A negative radius counts by its size, so -2 searches like 2.
    return Overlap(SphereShape{center, std::abs(radius)}, results, layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) const {
    BoxShape box;
    box.center = center;
    // The box's axes are the world axes turned by the orientation: a quarter turn about z sends x
    // to (0, 1, 0) and y to (-1, 0, 0).
    box.axes = {orientation * Vector3(1, 0, 0), orientation * Vector3(0, 1, 0), orientation * Vector3(0, 0, 1)};
    box.halfExtents = glm::abs(halfExtents);
    std::vector<Collider*> results;
    Overlap(box, results, layerMask, triggers);
    return results;
}

}  // namespace varno::engine
