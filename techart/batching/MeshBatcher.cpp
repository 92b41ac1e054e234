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
    const engine::Transform& piece = filter.transform();
    return Batch(settings, simpleMesh, PlacedMesh{filter.sharedMesh(), nullptr, piece.localToWorldMatrix(), piece.rotation()},
                 submeshIndex, parent);
}

bool MeshBatcher::Batch(const BatchSettings& settings, SimpleMesh& simpleMesh, const PlacedMesh& piece,
                        int submeshIndex, const engine::Transform& parent) {
    const engine::Mesh* mesh = piece.Mesh.get();
    if (!mesh || submeshIndex < 0 || submeshIndex >= mesh->subMeshCount()) return false;
    if (simpleMesh.VCount() + mesh->vertexCount() > kMaxVertices) return false;
    // A piece without normals gets smooth ones, so the combined mesh lights it at all.
    std::unique_ptr<engine::Mesh> lit;
    if (mesh->normals().size() != mesh->vertices().size()) {
        lit = std::make_unique<engine::Mesh>(*mesh);
        lit->RecalculateNormals();
        mesh = lit.get();
    }

    const engine::Matrix4 toParent = parent.worldToLocalMatrix() * piece.LocalToWorld;
    // Directions into the combined object's space go through its inverse, so batches stay
    // lit right when the combined objects are turned.
    const engine::Quaternion intoParent = glm::inverse(parent.rotation());
    const engine::Quaternion turn = piece.Rotation;
    simpleMesh.AddTris(mesh->GetTriangles(submeshIndex));
    // The matrix applied to (v, 1) in three lanes, not four: the same sums in the same order
    // (so the same bits), without the fourth row nobody reads.
    const engine::Vector3 x(toParent[0]), y(toParent[1]), z(toParent[2]), offset(toParent[3]);
    simpleMesh.AddVertices(mesh->vertices(),
                           [&](const engine::Vector3& v) { return (x * v.x + y * v.y) + (z * v.z + offset); });
    // Combined objects are mostly unturned, and then the second turn is skipped (turning by
    // the identity changes no bit).
    if (intoParent == engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f))
        simpleMesh.AddNormals(mesh->normals(), [&](const engine::Vector3& n) { return turn * n; });
    else
        simpleMesh.AddNormals(mesh->normals(), [&](const engine::Vector3& n) { return intoParent * (turn * n); });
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
        const engine::Vector3 p = parent.InverseTransformPoint(piece.Position());
        const std::vector<engine::Vector4> pivots(mesh->vertices().size(), engine::Vector4(p, 0.0f));
        simpleMesh.AddUV(pivots, settings.Pivots.UVIndex);
    }
    return true;
}

}  // namespace varno::techart
