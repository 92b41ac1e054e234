#pragma once
// What the physics queries take and give: layer masks, whether triggers count, ray hits.
#include "engine/math/Math.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace varno::engine {

class Collider;
class Rigidbody;
class Transform;

// Bit n of a mask stands for GameObject layer n.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
// Throws std::out_of_range outside 0..31.
inline std::uint32_t LayerBit(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("A layer is 0..31");
    return 1u << static_cast<unsigned>(layer);
}

inline constexpr float kInfiniteDistance = std::numeric_limits<float>::infinity();

// UseGlobal follows PhysicsSettings::queriesHitTriggers (true unless changed).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;

    // The hit collider's body and transform (nullptr when nothing was hit).
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

}  // namespace varno::engine
