/*
 * Lays out a grid of (nx + 1) by (ny + 1) vertices row by row, then joins them into two triangles
 * per cell. Build does the work from the current values, Generate passes its result to the filter,
 * and OnValidate corrects the stored sizes first. Random jitter draws new numbers on each build,
 * so repeated builds differ, while Perlin jitter repeats for the same values.
 */
#include "techart/geometry/PlaneGenerator.h"

#include "engine/math/Noise.h"
#include "engine/math/Random.h"
#include "engine/render/MeshFilter.h"

#include <fmt/format.h>

#include <cmath>

namespace varno::techart {
namespace {

// A size with a side that is not positive would divide the plane into no or endless
// cells; such a size is treated as (1, 1), the value editing resets it to.
engine::Vector2 Usable(const engine::Vector2& v) { return v.x > 0.0f && v.y > 0.0f ? v : engine::Vector2(1.0f, 1.0f); }

}  // namespace

void PlaneGenerator::OnValidate() {
    size = Usable(size);
    segmentSize = Usable(segmentSize);
    Generate();
}

SimpleMesh PlaneGenerator::Build() const {
    // Checked here as well, because Build can be called before OnValidate has corrected the
    // fields.
    const engine::Vector2 s = Usable(size), cell = Usable(segmentSize);
    // Rounded up so that a remainder gets its own cell: 10 over 3 gives 4 columns, the last 1 wide
    // once the position is capped at the size.
    const int nx = static_cast<int>(std::ceil(s.x / cell.x));
    const int ny = static_cast<int>(std::ceil(s.y / cell.y));
    auto jitter = [&](float x, float y) {
        return usePerlinNoise ? engine::PerlinNoise(perlinNoiseScale * x + perlinNoiseOffset,
                                                    perlinNoiseScale * y + perlinNoiseOffset)
                              : engine::Random::Value();
    };

    SimpleMesh mesh(fmt::format("Plane {:.1f}x{:.1f}", s.x, s.y));
    std::vector<engine::Vector3> vertices, normals;
    std::vector<engine::Vector4> uvs;
    const std::size_t count = static_cast<std::size_t>(nx + 1) * static_cast<std::size_t>(ny + 1);
    vertices.reserve(count);
    normals.reserve(count);
    uvs.reserve(count);
    for (int i = 0; i <= ny; ++i)
        for (int j = 0; j <= nx; ++j) {
            float a = std::min(s.x, cell.x * static_cast<float>(j));
            float b = std::min(s.y, cell.y * static_cast<float>(i));
            if (randomizeVertices) {
                // A flat edge pins only the coordinate across the border, so a vertex on the left
                // side may still slide along it; corners stay put. The second jitter sees the
                // already moved a.
                if (!(flatEdge && (j == 0 || j == nx))) a += value * jitter(a, b) * cell.x;
                if (!(flatEdge && (i == 0 || i == ny))) b += value * jitter(a, b) * cell.y;
            }
            vertices.emplace_back(a - s.x * 0.5f, 0.0f, s.y * 0.5f - b);
            normals.emplace_back(0.0f, 1.0f, 0.0f);
            // Taken from the moved position, so the texture stays undistorted under jitter.
            uvs.emplace_back(a / s.x, b / s.y, 0.0f, 0.0f);
        }
    std::vector<int> triangles;
    triangles.reserve(static_cast<std::size_t>(nx) * ny * 6);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            // Rows are nx + 1 vertices long. With nx = 10, cell i = 2, j = 1 starts at 13 and uses
            // 13, 14, 24 and 25.
            const int v = j * (nx + 1) + i;
            triangles.insert(triangles.end(), {v, v + 1, v + nx + 1, v + 1, v + nx + 2, v + nx + 1});
        }
    mesh.AddTris(triangles);
    mesh.AddVertices(vertices);
    mesh.AddNormals(normals);
    mesh.AddUV(uvs, 0);
    return mesh;
}

std::shared_ptr<engine::Mesh> PlaneGenerator::Generate() {
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<engine::MeshFilter>();
    auto mesh = Build().ToMesh();
    filter->SetSharedMesh(mesh);
    return mesh;
}

}  // namespace varno::techart
