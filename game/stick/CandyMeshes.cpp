#include "game/stick/CandyMeshes.h"

#include "engine/render/PrimitiveMeshes.h"
#include "techart/geometry/EvenSphereDistribution.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace zaffle {
namespace {

constexpr int kPuffs = 24;          // lumps round the ball
constexpr float kPuffWidth = 0.45f;  // how far (in radians) a lump spreads
constexpr float kPuffHeight = 0.07f;  // how far a lump swells, as a share of the radius

std::shared_ptr<engine::Mesh> MakePuff() {
    auto mesh = std::make_shared<engine::Mesh>(*engine::PrimitiveMesh(engine::PrimitiveType::Sphere));
    mesh->SetName("CottonPuff");
    std::vector<engine::Vector3> centres;
    for (int i = 0; i < kPuffs; ++i) centres.push_back(varno::techart::EvenSphereDistribution::Calculate(kPuffs, i, 1.0f));
    std::vector<engine::Vector3> vertices = mesh->vertices();
    for (engine::Vector3& v : vertices) {
        const float length = glm::length(v);
        if (length <= 0.0f) continue;
        const engine::Vector3 dir = v / length;
        // The strongest nearby lump, plus a little of the others, so lumps merge softly.
        float swell = 0.0f;
        for (const engine::Vector3& c : centres) {
            const float angle = std::acos(std::clamp(glm::dot(dir, c), -1.0f, 1.0f));
            const float k = std::exp(-(angle * angle) / (kPuffWidth * kPuffWidth));
            swell = std::max(swell, k) + 0.15f * k;
        }
        v = dir * (0.5f * (1.0f - kPuffHeight + kPuffHeight * std::min(swell, 1.6f)));
    }
    mesh->SetVertices(vertices);
    mesh->RecalculateNormals();
    // The ball's seam and poles repeat positions; their normals are shared, so the puff
    // shows no crease there.
    std::vector<engine::Vector3> normals = mesh->normals();
    std::map<std::tuple<float, float, float>, engine::Vector3> sums;
    for (std::size_t i = 0; i < vertices.size(); ++i) sums[{vertices[i].x, vertices[i].y, vertices[i].z}] += normals[i];
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3 sum = sums[{vertices[i].x, vertices[i].y, vertices[i].z}];
        if (glm::dot(sum, sum) > 0.0f) normals[i] = glm::normalize(sum);
    }
    mesh->SetNormals(std::move(normals));
    return mesh;
}

}  // namespace

std::shared_ptr<engine::Mesh> CottonPuffMesh() {
    static const std::shared_ptr<engine::Mesh> mesh = MakePuff();
    return mesh;
}

}  // namespace zaffle
