/*
 * Forwards calls to whichever PhysicsWorld belongs to the current engine at that moment. It holds
 * no state, so settings changed here are changes to that world, and after another engine becomes
 * current the same calls reach a different world. Every shortcut goes through World() and so
 * throws as it does when there is no engine.
 */
#pragma once
// Physics: static shortcuts to the current engine's PhysicsWorld, for component code that
// has no engine at hand (as Time does for frame time).
#include "engine/physics/PhysicsWorld.h"

namespace varno::engine {

struct Physics {
    // The world of Engine::Current() (made on first use). Throws std::logic_error without an engine.
    static PhysicsWorld& World();

    static Vector3 gravity() { return World().gravity(); }
    static void SetGravity(const Vector3& gravity) { World().SetGravity(gravity); }
    // `ignore` defaults to true; pass false to let the pair interact again.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        World().IgnoreLayerCollision(layerA, layerB, ignore);
    }
    static bool GetIgnoreLayerCollision(int layerA, int layerB) {
        return World().GetIgnoreLayerCollision(layerA, layerB);
    }

    // With UseGlobal, whether triggers are reported follows the world's queriesHitTriggers
    // setting.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfiniteDistance, std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
    }
    // For callers that need only a yes or no. A float as the third argument selects this overload,
    // since it cannot bind to RaycastHit&.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfiniteDistance,
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().Raycast(origin, direction, maxDistance, layerMask, triggers);
    }
    // The caller owns the returned vector but not the colliders in it, so the pointers should not
    // be kept beyond the colliders' lifetime.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                std::uint32_t layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().OverlapSphere(center, radius, layerMask, triggers);
    }
    // Takes half sizes, not full ones: a box 2 units wide is passed as 1. The layer mask comes
    // fourth here, after the orientation, not third as in OverlapSphere.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = IdentityRotation(),
                                             std::uint32_t layerMask = kAllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return World().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
    }
};

}  // namespace varno::engine
