#pragma once
// PlaneGenerator: a flat, subdivided ground plane for the object's mesh filter - `size` in
// x and z, cut into cells of `segmentSize` (the last row and column take what is left),
// centred on the object and facing up, with UVs running 0..1 over it.
//
// With `randomizeVertices` each inner vertex moves by up to `value` cells towards +x and
// +z (away from the camera's far edge), by the run's random sequence or, with
// `usePerlinNoise`, by smooth noise of the vertex's place; `flatEdge` keeps the border
// straight so planes can sit edge to edge.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "techart/geometry/SimpleMesh.h"

#include <memory>

namespace varno::techart {

class PlaneGenerator final : public engine::Behaviour {
public:
    engine::Vector2 size{10.0f, 10.0f};
    engine::Vector2 segmentSize{1.0f, 1.0f};
    bool randomizeVertices = false;
    bool flatEdge = true;
    float value = 0.5f;
    bool usePerlinNoise = false;
    float perlinNoiseScale = 1.0f;
    float perlinNoiseOffset = 0.0f;

    // After a value was changed: unusable sizes become (1, 1), then the plane is made again.
    void OnValidate();
    // Builds the plane and gives it to the object's mesh filter (added when missing).
    std::shared_ptr<engine::Mesh> Generate();
    // The plane as Generate builds it, without touching the object.
    SimpleMesh Build() const;

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<PlaneGenerator>(*this); }
};

}  // namespace varno::techart
