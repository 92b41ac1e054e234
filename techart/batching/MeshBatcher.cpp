#include "techart/batching/MeshBatcher.h"

#include "engine/render/MeshFilter.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace varno::techart {
namespace {

void AppendChannel(SimpleMesh& simpleMesh, const engine::Mesh& mesh, int channel) {
    const auto& uvs = mesh.GetUVs(channel);
    if (uvs.empty()) {
        const std::vector<engine::Vector4> zeros(static_cast<std::size_t>(mesh.vertexCount()), engine::Vector4(0.0f));
        simpleMesh.AddUV(zeros, channel);
    } else {
        simpleMesh.AddUV(uvs, channel);
    }
}

}  // namespace

bool MeshBatcher::Batch(const BatchSettings& settings, SimpleMesh& simpleMesh, const engine::MeshFilter& filter,
                        int submeshIndex, const engine::Transform& parent) {
    const std::shared_ptr<engine::Mesh> shared = filter.sharedMesh();
    if (!shared || submeshIndex < 0 || submeshIndex >= shared->subMeshCount()) return false;
    if (simpleMesh.VCount() + shared->vertexCount() > kMaxVertices) return false;
    const engine::Mesh* mesh = shared.get();
    // A piece without normals gets smooth ones, so the combined mesh lights it at all.
    std::unique_ptr<engine::Mesh> lit;
    if (mesh->normals().size() != mesh->vertices().size()) {
        lit = std::make_unique<engine::Mesh>(*mesh);
        lit->RecalculateNormals();
        mesh = lit.get();
    }

    const engine::Transform& piece = filter.transform();
    const engine::Matrix4 toParent = parent.worldToLocalMatrix() * piece.localToWorldMatrix();
    std::vector<engine::Vector3> vertices, normals;
    vertices.reserve(mesh->vertices().size());
    normals.reserve(mesh->vertices().size());
    for (const engine::Vector3& v : mesh->vertices()) vertices.emplace_back(toParent * engine::Vector4(v, 1.0f));
    // Directions into the combined object's space go through its inverse, so batches stay
    // lit right when the combined objects are turned. (Both turns are taken once, not per
    // normal: each asks the whole chain of parents.)
    const engine::Quaternion pieceTurn = piece.rotation();
    const engine::Quaternion intoParent = glm::inverse(parent.rotation());
    for (const engine::Vector3& n : mesh->normals()) normals.push_back(intoParent * (pieceTurn * n));

    simpleMesh.AddTris(mesh->GetTriangles(submeshIndex));
    simpleMesh.AddVertices(vertices);
    simpleMesh.AddNormals(normals);
    if (settings.UV0) AppendChannel(simpleMesh, *mesh, 0);
    if (settings.UV1) AppendChannel(simpleMesh, *mesh, 1);
    if (settings.Colors) {
        if (mesh->colors().size() == mesh->vertices().size()) {
            simpleMesh.AddColors(mesh->colors());
        } else {
            // Pieces without colours count as white, so later pieces' colours stay on their
            // own vertices.
            const std::vector<engine::Color> white(mesh->vertices().size(), engine::Color{});
            simpleMesh.AddColors(white);
        }
    }
    if (settings.Pivots.Write) {
        const engine::Vector3 p = parent.InverseTransformPoint(piece.position());
        const std::vector<engine::Vector4> pivots(mesh->vertices().size(), engine::Vector4(p, 0.0f));
        simpleMesh.AddUV(pivots, settings.Pivots.UVIndex);
    }
    return true;
}

}  // namespace varno::techart
