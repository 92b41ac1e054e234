#pragma once
// Convexer: the convex hull of a small point set as a flat-shaded mesh, found by brute
// force - every triangle of points that has no point in front of its plane is a hull face.
// The cost grows with the fourth power of the number of points: meant for tens of points
// (a prop's corners, a handful of mesh pieces), not for dense meshes.
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <span>
#include <vector>

namespace varno::engine {
class MeshFilter;
}

namespace varno::techart {

namespace engine = varno::engine;

class Convexer {
public:
    // The hull of every vertex of the filters' meshes, in world space.
    static std::shared_ptr<engine::Mesh> Execute(std::span<engine::MeshFilter* const> filters);
    static std::shared_ptr<engine::Mesh> Execute(std::span<const engine::Vector3> vertices);
};

}  // namespace varno::techart
