#include "techart/geometry/Convexer.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"
#include "techart/geometry/SimpleMesh.h"

#include <algorithm>
#include <array>
#include <set>

namespace varno::techart {
namespace {

// A point this far in front of a candidate face's plane rules the face out.
constexpr float kInFront = 0.001f;

engine::Vector3 FaceNormal(const engine::Vector3& a, const engine::Vector3& b, const engine::Vector3& c) {
    return glm::cross(glm::normalize(b - a), glm::normalize(c - a));
}

}  // namespace

std::shared_ptr<engine::Mesh> Convexer::Execute(std::span<engine::MeshFilter* const> filters) {
    std::vector<engine::Vector3> points;
    for (engine::MeshFilter* filter : filters) {
        if (!filter) continue;
        auto mesh = filter->sharedMesh();
        if (!mesh) continue;
        for (const engine::Vector3& v : mesh->vertices()) points.push_back(filter->transform().TransformPoint(v));
    }
    return Execute(points);
}

std::shared_ptr<engine::Mesh> Convexer::Execute(std::span<const engine::Vector3> input) {
    std::vector<engine::Vector3> points;
    for (const engine::Vector3& v : input)
        if (std::find(points.begin(), points.end(), v) == points.end()) points.push_back(v);
    const int count = static_cast<int>(points.size());

    std::set<std::array<int, 3>> faces;
    std::vector<bool> completed(static_cast<std::size_t>(count), false);
    for (int a = 0; a < count; ++a) {
        bool found = false;
        for (int b = 0; b < count; ++b) {
            if (b == a || completed[b]) continue;
            for (int c = 0; c < count; ++c) {
                if (c == a || c == b || completed[c]) continue;
                const engine::Vector3 n = FaceNormal(points[a], points[b], points[c]);
                // Collinear points give no plane to judge by.
                if (!(glm::dot(n, n) > 0.0f)) continue;
                const bool anyInFront = std::any_of(points.begin(), points.end(), [&](const engine::Vector3& v) {
                    return glm::dot(n, v - points[a]) > kInFront;
                });
                if (anyInFront) continue;
                faces.insert({a, b, c});
                found = true;
            }
        }
        if (found) completed[a] = true;
    }

    SimpleMesh hull("Convex hull");
    for (const auto& [a, b, c] : faces) {
        // The cross product of two unit edges is as long as the sine of their angle; the
        // mesh wants a unit normal, so every face is lit alike.
        const engine::Vector3 n = glm::normalize(FaceNormal(points[a], points[b], points[c]));
        const int corners[3] = {0, 1, 2};
        hull.AddTris(corners);
        const engine::Vector3 vertices[3] = {points[a], points[b], points[c]};
        hull.AddVertices(vertices);
        const engine::Vector3 normals[3] = {n, n, n};
        hull.AddNormals(normals);
    }
    return hull.ToMesh();
}

}  // namespace varno::techart
