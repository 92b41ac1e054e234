#pragma once
// Components that let an artist try the geometry tools on a scene object: each runs its
// tool on what it is given and shows the result in a mesh filter (or hands the points
// back for a tool to draw).
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <vector>

namespace varno::engine {
class MeshFilter;
}

namespace varno::techart {

namespace engine = varno::engine;

// Triangulates the outline through `transforms` (clockwise in the filter's x/y plane).
class TriangulationTest final : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Transform>> transforms;
    engine::Ref<engine::MeshFilter> filter;

    void Triangulate();
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<TriangulationTest>(*this); }
};

// The hull of the eight corners of a unit cube (`cube`), or of `count` points drawn from
// the run's random sequence inside a unit ball, into `filter`.
class ConvexerTest final : public engine::Behaviour {
public:
    engine::Ref<engine::MeshFilter> filter;
    int count = 16;
    bool cube = false;

    void Build();
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ConvexerTest>(*this); }
};

// `count` evenly spread points on a sphere of `radius` around the object, in world space.
class DistributionTest final : public engine::Behaviour {
public:
    int count = 64;
    float radius = 1.0f;

    std::vector<engine::Vector3> Points() const;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<DistributionTest>(*this); }
};

}  // namespace varno::techart
