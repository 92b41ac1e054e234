#pragma once
// GasFireGenerator: a ring of `segments` flame quads of `size` around the object at
// `radius` (a gas burner's flames). Every quad is built at the origin; its place on the
// ring travels in UV channel 1 (x, y, z, 1), where the flame material's shader moves it,
// so the flames can face the camera and flicker each about its own centre.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "techart/geometry/SimpleMesh.h"

#include <memory>

namespace varno::engine {
class MeshFilter;
class MeshRenderer;
}  // namespace varno::engine

namespace varno::techart {

class GasFireGenerator final : public engine::Behaviour {
public:
    int segments = 5;
    float radius = 1.0f;
    engine::Vector2 size{1.0f, 1.0f};
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    // Takes the filter and renderer of its own object.
    void Reset();
    // Builds the ring into `meshFilter` (after any edit of the values as well).
    void UpdateMesh();
    SimpleMesh Build() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<GasFireGenerator>(*this); }
};

}  // namespace varno::techart
