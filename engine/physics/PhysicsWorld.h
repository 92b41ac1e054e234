#pragma once
// PhysicsWorld: the engine facility that simulates rigid bodies and reports trigger
// contacts. Get it with `engine.Get<PhysicsWorld>()` (colliders and bodies join it on their
// own when enabled); component code may use the static shortcuts in engine/physics/Physics.h.
//
// Stepping: in FramePhase::Physics the world adds the frame's scaled delta time to an
// accumulator and runs one step per whole fixed time step in it (settings().fixedDeltaTime,
// 0.02 s unless changed), so the same frame times always give the same steps and results.
// A step: look again at the colliders that changed since the last one (their Transforms tell
// the world when their pose moves) and at those carried by moving bodies, integrate the
// moving bodies, resolve their solid contacts (BodySolver), write their Transforms, then
// report triggers. Colliders that do not move on their own sit in a bounding-volume tree
// that changes only when they do; only pairs with a side that moved or changed are tested
// again, the others keep their contact state, so what stands still costs nothing per step.
//
// Trigger rule: a pair of colliders is in contact while their world shapes overlap (touching
// counts) and
//   - at least one of them is a trigger,
//   - both are enabled, active in hierarchy and not being destroyed,
//   - the collision matrix lets their layers interact,
//   - they are on different objects and not carried by the same rigidbody.
// No rigidbody is needed on either side: a trigger volume moved by its Transform (or a
// collider moved past one) reports like any other. Static pairs are tested as well, so two
// trigger volumes placed overlapping report one enter at the first step.
// At each step an exit is sent for every contact that ended and then an enter for every new
// one, to every Behaviour of both objects (and of the object of the rigidbody that carries
// the collider, when that is a parent) through Behaviour::InvokeTriggerEnter/Exit with the
// other side's collider. A collider that is disabled, deactivated or destroyed ends its
// contacts at that moment: the other side hears the exit from inside that call (a deferred
// Destroy ends them at the next step, since a collider being destroyed takes no part).
//
// Queries read the colliders' shapes from their Transforms at the time of the call; rays
// that start inside a collider do not hit it.
#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/QueryTypes.h"
#include "engine/physics/detail/BodySolver.h"
#include "engine/physics/detail/AabbTree.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/TriggerTracker.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace varno::engine {

class Collider;
class Engine;
class GameObject;
class Rigidbody;

class PhysicsWorld final : public PoseWatcher {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    PhysicsSettings& settings() { return m_settings; }
    const PhysicsSettings& settings() const { return m_settings; }
    // Shortcuts to the settings.
    const Vector3& gravity() const { return m_settings.gravity(); }
    void SetGravity(const Vector3& gravity) { m_settings.SetGravity(gravity); }
    float fixedDeltaTime() const { return m_settings.fixedDeltaTime(); }
    void SetFixedDeltaTime(float seconds) { m_settings.SetFixedDeltaTime(seconds); }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true) {
        m_settings.IgnoreLayerCollision(layerA, layerB, ignore);
    }
    bool GetIgnoreLayerCollision(int layerA, int layerB) const {
        return m_settings.GetIgnoreLayerCollision(layerA, layerB);
    }

    // Runs one step of `seconds` now, outside the frame loop (tests, tools, manual stepping
    // with autoSimulation off). Refused with an error from inside a step's callback.
    void Simulate(float seconds);

    // --- queries ---
    // The nearest collider along the ray; `direction` need not be unit length (zero: no hit).
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = kInfiniteDistance, std::uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfiniteDistance,
                 std::uint32_t layerMask = kAllLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Colliders overlapping the sphere or box, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                      const Quaternion& orientation = IdentityRotation(),
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The same into a caller's vector (cleared first), for per-frame callers; returns the count.
    std::size_t OverlapSphereNonAlloc(const Vector3& center, float radius, std::vector<Collider*>& results,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // --- state, for tools and tests ---
    std::size_t colliderCount() const { return m_colliders.size(); }
    std::size_t rigidbodyCount() const { return m_bodies.size(); }
    std::size_t triggerContactCount() const { return m_triggers.contactCount(); }
    std::int64_t stepCount() const { return m_stepCount; }

private:
    friend class Collider;
    friend class Rigidbody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    void OnPoseChanged(Transform& transform) override;
    void ColliderChanged(Collider& collider);
    void MarkPending(int slot);
    void RelinkObject(Transform& transform);

    void OnFrame();
    void Step(float dt);
    void BuildMovingBodies();
    void Refresh(float dt);
    void RefreshProxy(int slot, bool recheckAll);
    void Activate(int slot);
    void GroupMovingProxies();
    void CollectPairs();
    void ConsiderPair(int i, int j);
    void ReportTriggers();
    Rigidbody* BodyCarrying(const GameObject& object) const;
    void RefreshBodyIndex();
    bool QueryAccepts(const Collider& collider, std::uint32_t layerMask, QueryTriggerInteraction triggers) const;
    std::size_t Overlap(const ColliderShape& shape, std::vector<Collider*>& results, std::uint32_t layerMask,
                        QueryTriggerInteraction triggers) const;

    Engine& m_engine;
    PhysicsSettings m_settings;
    // Both in the order they joined (ascending ids), which is the order of every report.
    std::vector<Collider*> m_colliders;
    std::vector<Rigidbody*> m_bodies;
    std::uint32_t m_nextColliderId = 0;
    std::uint32_t m_nextBodyId = 0;
    // Objects that carry a body, sorted by address, rebuilt when bodies come or go.
    std::vector<std::pair<const GameObject*, Rigidbody*>> m_bodyIndex;
    bool m_bodyIndexDirty = true;
    std::uint64_t m_bodyIndexGeneration = 0;  // moves on with every rebuild of the index

    // One slot per collider in the world (Collider::m_link.slot), reused once it leaves.
    std::vector<detail::ColliderProxy> m_proxies;
    std::vector<int> m_freeSlots;
    std::vector<int> m_pending;   // slots to look at again at the next step
    std::vector<int> m_carried;   // slots of colliders carried by a body, by id
    bool m_carriedSorted = true;
    detail::AabbTree m_tree;      // the colliders not carried by a moving body
    std::uint64_t m_structureStamp = 0;       // ChangeStamp::Structure at the last step
    std::uint64_t m_seenBodyGeneration = 0;  // of the body index at the last step
    std::uint64_t m_stepSerial = 0;

    // Per-step working sets, kept between steps so that a steady scene allocates nothing.
    std::vector<int> m_active;       // slots not on a moving body whose pairs are tested again
    std::vector<int> m_movingSlots;  // slots carried by moving bodies, by id
    std::vector<detail::MovingBody> m_moving;
    std::vector<int> m_movingProxyIndex;
    std::vector<detail::SolidPair> m_solidPairs;
    std::vector<std::pair<int, int>> m_triggerPairs;
    detail::BodySolver m_solver;
    detail::TriggerTracker m_triggers;

    std::uint64_t m_matrixGeneration = 0;  // of the matrix at the last step
    double m_accumulator = 0.0;
    std::int64_t m_stepCount = 0;
    bool m_stepping = false;
    Subscription m_hook;
};

}  // namespace varno::engine
