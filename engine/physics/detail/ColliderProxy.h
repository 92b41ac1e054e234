#pragma once
// What the physics world knows about each collider (kept from step to step in a slot of its
// own, looked at again only when the collider or its Transform changed, or when it rides a
// moving body) and about each moving body of a step. Internal to engine/physics.
#include "engine/physics/Aabb.h"
#include "engine/physics/ColliderShape.h"

#include <cstddef>
#include <cstdint>

namespace varno::engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace varno::engine

namespace varno::engine::detail {

struct ColliderProxy {
    Collider* collider = nullptr;  // none: a free slot
    std::uint32_t id = 0;          // registration order: ties and reports follow it
    ColliderShape shape;
    Aabb bounds;                // around `shape`
    Aabb sweep;                 // what the broad phase sorts: grown over a moving body's path
    Rigidbody* body = nullptr;  // the attached body (kinematic or not), or none
    int movingBody = -1;        // index in the step's moving bodies, or -1 (static, kinematic)
    const GameObject* object = nullptr;
    // The next collider of the same object in the world, in component order, or -1: the
    // chain starts at the slot its Transform keeps (Transform::poseWatchKey).
    int nextOnObject = -1;
    int layer = 0;
    float friction = 0.6f;
    bool trigger = false;

    bool excluded = true;  // takes no part (being destroyed, or bounds that are not finite)
    bool pending = false;  // listed to be looked at again at the next step
    int leaf = -1;         // in the tree of colliders that do not move on their own, or -1
    bool hasShape = false;
    std::uint64_t shapeVersion = 0;   // the Transform's worldVersion when `shape` was read
    std::uint64_t shapeRevision = 0;  // the collider's settings when `shape` was read
    std::uint64_t activeStep = 0;     // the last step that tested its pairs again
};

struct MovingBody {
    Rigidbody* body = nullptr;
    std::uint32_t id = 0;
    float inverseMass = 1.0f;
    std::size_t firstProxy = 0;  // its colliders' proxies: proxyIndex[firstProxy .. +proxyCount)
    std::size_t proxyCount = 0;
};

// A solid contact candidate: a collider of a moving body and another solid collider.
struct SolidPair {
    int movingBody = -1;
    int self = -1;   // proxy index of the body's collider
    int other = -1;  // proxy index of the other collider
};

}  // namespace varno::engine::detail
