/*
 * Shows a mesh's normals as thin geometry on a child object. Lines pairs world-space start and end
 * points, Spikes turns them into one mesh, and Refresh puts that mesh on a new child with an unlit
 * green material. The child is a snapshot: after a change to the mesh, the size or the show flag,
 * Refresh has to run again. The component keeps a reference to the child so that Refresh and
 * OnDestroy can remove it.
 */
#include "techart/debug/MeshNormals.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectLifetime.h"

namespace varno::techart {
namespace {

// Spikes are this share of their length wide, so they read as lines at any size.
constexpr float kWidthShare = 0.03f;

// Accepts normals only if there is one per vertex, because Lines uses the same index for both. The
// pointer leads into the mesh and is valid as long as the mesh is.
const std::vector<engine::Vector3>* StoredNormals(const engine::Mesh& mesh) {
    return mesh.normals().size() == mesh.vertices().size() && !mesh.normals().empty() ? &mesh.normals() : nullptr;
}

}  // namespace

std::vector<std::pair<engine::Vector3, engine::Vector3>> MeshNormals::Lines() const {
    std::vector<std::pair<engine::Vector3, engine::Vector3>> lines;
    const auto* filter = GetComponent<engine::MeshFilter>();
    const auto mesh = filter ? filter->sharedMesh() : nullptr;
    const auto* normals = mesh ? StoredNormals(*mesh) : nullptr;
    // No filter, no mesh or no usable normals all end here with an empty list, from which Spikes
    // makes an empty mesh.
    if (!normals) return lines;
    lines.reserve(normals->size());
    for (std::size_t i = 0; i < normals->size(); ++i) {
        const engine::Vector3 from = transform().TransformPoint(mesh->vertices()[i]);
        lines.emplace_back(from, from + (*normals)[i] * size);
    }
    return lines;
}

std::shared_ptr<engine::Mesh> MeshNormals::Spikes() const {
    auto mesh = std::make_shared<engine::Mesh>("Normals");
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    for (const auto& [from, to] : Lines()) {
        const engine::Vector3 along = to - from;
        // A line without length has no direction, and normalizing it would give NaN corners.
        if (glm::dot(along, along) <= 0.0f) continue;
        // Two crossed slivers, so a spike shows from every side.
        const engine::Vector3 dir = glm::normalize(along);
        // The helper must not be nearly parallel to the line, or the cross product below would
        // come close to zero. A steep line therefore uses x instead of y.
        const engine::Vector3 helper = std::abs(dir.y) < 0.9f ? engine::Vector3(0, 1, 0) : engine::Vector3(1, 0, 0);
        const engine::Vector3 a = glm::normalize(glm::cross(dir, helper)), b = glm::cross(dir, a);
        // The offset is applied to both sides: a line of length 2 gives w = 0.06 and a sliver 0.12
        // across.
        const float w = glm::length(along) * kWidthShare;
        for (const engine::Vector3& side : {a, b}) {
            const int base = static_cast<int>(vertices.size());
            // The corners were worked out in world space and are stored in this object's local
            // space.
            for (const engine::Vector3& p : {from - side * w, from + side * w, to + side * w, to - side * w})
                vertices.push_back(transform().InverseTransformPoint(p));
            // Two triangles and the same two with reversed winding, so a sliver is not culled from
            // behind. One line adds 8 vertices and 24 indices over its two slivers.
            triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3, base, base + 2,
                                               base + 1, base, base + 3, base + 2});
        }
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

void MeshNormals::Refresh() {
    if (engine::GameObject* old = m_spikes.Get()) engine::Destroy(old);
    // Cleared before the test of show, so that hiding leaves no reference to the destroyed child.
    m_spikes.Reset();
    if (!show) return;
    auto* spikes = engine::GameObject::Create("Normals", &transform());
    spikes->AddComponent<engine::MeshFilter>().SetSharedMesh(Spikes());
    auto& renderer = spikes->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("Normals", engine::Color{0.1f, 0.9f, 0.2f, 1.0f});
    material->SetShader("Unlit/Color");
    renderer.SetSharedMaterial(material);
    renderer.SetCastShadows(false);
    m_spikes = spikes;
}

void MeshNormals::OnDestroy() {
    if (engine::GameObject* spikes = m_spikes.Get()) engine::Destroy(spikes);
}

}  // namespace varno::techart
