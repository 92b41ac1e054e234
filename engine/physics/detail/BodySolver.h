#pragma once
// Moves the non-kinematic bodies of one step and keeps them out of solid colliders.
//
// Each body: velocity from gravity, forces and drag; rotation from its spin; then its path
// in sub-steps short enough that it cannot pass through anything as thick as itself. After
// each sub-step every penetration is undone along the shortest way out, the velocity into
// the surface is removed (no bounce) and friction takes tangential speed in proportion to
// that normal impulse, so a body that lands stays where it landed. Two moving bodies share
// the correction by their masses. Internal to engine/physics.
#include "engine/physics/detail/ColliderProxy.h"

#include <vector>

namespace varno::engine::detail {

class BodySolver {
public:
    static constexpr int kMaxSubsteps = 16;
    static constexpr int kIterations = 4;

    // Velocities (before any body moves, so the order of bodies does not matter).
    static void Integrate(std::vector<MovingBody>& bodies, const Vector3& gravity, float dt);
    // Moves every body along its velocity, resolving contacts with `pairs` (grouped by body,
    // in body order); updates the shapes and bounds of the bodies' proxies and their Transforms.
    void Move(std::vector<MovingBody>& bodies, std::vector<ColliderProxy>& proxies, const std::vector<int>& proxyIndex,
              const std::vector<SolidPair>& pairs, float dt);

private:
    void MoveBody(MovingBody& body, std::vector<MovingBody>& bodies, std::vector<ColliderProxy>& proxies,
                  const std::vector<int>& proxyIndex, const SolidPair* pairsBegin, const SolidPair* pairsEnd, float dt);
};

}  // namespace varno::engine::detail
