#pragma once
// What one physics step knows about each collider and each moving body. The world rebuilds
// these from the scene at the start of every step, in vectors it keeps, so a step in a
// steady scene allocates nothing. Internal to engine/physics.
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
    Collider* collider = nullptr;
    std::uint32_t id = 0;  // registration order: ties and reports follow it
    ColliderShape shape;
    Aabb bounds;                // around `shape`
    Aabb sweep;                 // what the broad phase sorts: grown over a moving body's path
    Rigidbody* body = nullptr;  // the attached body (kinematic or not), or none
    int movingBody = -1;        // index in the step's moving bodies, or -1 (static, kinematic)
    const GameObject* object = nullptr;
    int layer = 0;
    float friction = 0.6f;
    bool trigger = false;
    bool unchanged = false;  // shape, layer, trigger flag and body as at the last step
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
