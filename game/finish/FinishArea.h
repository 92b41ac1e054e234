#pragma once
// The finish area: the ground the person stands on beyond the last platform, the
// chequered finish line across the end of the track under an arch of candy posts with
// balloons, and the confetti cannons on the posts that fire when the candy wins.
//
// It is built under the level's finish object, whose forward looks back along the track:
// local +z runs towards the arriving stick, and the track's edge is `edgeDistance` ahead.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace zaffle {

namespace engine = varno::engine;

class FinishCelebration final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> m_cannons;

    // Fires every cannon once.
    void Fire();
    bool Firing() const;

    std::unique_ptr<engine::Component> Clone() const override { return nullptr; }
};

FinishCelebration& BuildFinishArea(engine::Transform& finish, float edgeDistance);

}  // namespace zaffle
