/*
 * Builds one quad per segment into a SimpleMesh and hands the finished mesh to the filter. Build
 * is const and works from the public values alone, so it can run without a filter; UpdateMesh
 * needs one, which Reset can look up. Changed values show only after UpdateMesh runs again.
 */
#include "techart/geometry/GasFireGenerator.h"

#include "engine/debug/Log.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace varno::techart {
namespace {

constexpr float kPi = 3.14159265f;

// The template flame: a unit quad standing on the origin, facing forward.
const engine::Vector3 kQuadVertices[4] = {{-0.5f, 1, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 1, 0}};
const int kQuadTriangles[6] = {0, 2, 1, 0, 3, 2};
const engine::Vector4 kQuadUv0[4] = {{0, 1, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}};

}  // namespace

void GasFireGenerator::Reset() {
    meshFilter = GetComponent<engine::MeshFilter>();
    meshRenderer = GetComponent<engine::MeshRenderer>();
}

SimpleMesh GasFireGenerator::Build() const {
    SimpleMesh mesh("Gas fire");
    const engine::Vector3 scale(size.x, size.y, 0.0f);
    for (int i = 0; i < segments; ++i) {
        // With 5 segments the flames stand 72 degrees apart, the first on +z because sine drives
        // x. Zero or fewer segments skip the loop and leave an empty mesh.
        const float angle = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * kPi;
        const engine::Vector3 place(std::sin(angle) * radius, 0.0f, std::cos(angle) * radius);
        const engine::Matrix4 m = glm::scale(glm::translate(engine::Matrix4(1.0f), place), scale);
        engine::Vector3 vertices[4], normals[4];
        engine::Vector4 uv1[4];
        for (int v = 0; v < 4; ++v) {
            // Only scaled, not moved: the quads all overlap at the origin until the shader places
            // them.
            vertices[v] = kQuadVertices[v] * scale;
            // The flat scale along z makes these zero: the flame shader faces the camera and
            // is unlit, so it reads no normal.
            normals[v] = engine::Vector3(m * engine::Vector4(0.0f, 0.0f, 1.0f, 0.0f));
            // Transforming the origin leaves just the translation, so the four corners share one
            // place.
            uv1[v] = m * engine::Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        }
        // Must come before AddVertices, since the index offset is the vertex count so far.
        mesh.AddTris(kQuadTriangles);
        mesh.AddVertices(vertices);
        mesh.AddNormals(normals);
        mesh.AddUV(kQuadUv0, 0);
        mesh.AddUV(uv1, 1);
    }
    return mesh;
}

void GasFireGenerator::UpdateMesh() {
    engine::MeshFilter* filter = meshFilter.Get();
    if (!filter) {
        engine::Log::Warning("GasFireGenerator on '{}' has no mesh filter to fill", name());
        return;
    }
    filter->SetSharedMesh(Build().ToMesh());
}

}  // namespace varno::techart
