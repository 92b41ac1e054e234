#include "techart/geometry/SimpleMesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace varno::techart {

std::vector<engine::Vector4> SimpleMesh::GetUV(int index) const {
    if (index < 0 || index >= UVChannelCount())
        throw std::out_of_range(fmt::format("SimpleMesh '{}' has no UV channel {}", name, index));
    return uvs[static_cast<std::size_t>(index)];
}

void SimpleMesh::AddTris(std::span<const int> t, bool absoluteIndex) {
    const int offset = absoluteIndex ? 0 : VCount();
    // Copied whole, then offset in place: one pass each, both of them vectorised (growing
    // the vector its own way; reserving the exact new size on every call copied the whole
    // list again for each piece added).
    const std::size_t start = tris.size();
    tris.insert(tris.end(), t.begin(), t.end());
    if (offset != 0)
        for (std::size_t i = start; i < tris.size(); ++i) tris[i] += offset;
}

void SimpleMesh::AddVertices(std::span<const engine::Vector3> v) { vertices.insert(vertices.end(), v.begin(), v.end()); }

void SimpleMesh::AddNormals(std::span<const engine::Vector3> n) { normals.insert(normals.end(), n.begin(), n.end()); }

void SimpleMesh::Reserve(int vertexCount, int indexCount) {
    const auto count = static_cast<std::size_t>(std::max(vertexCount, 0));
    vertices.reserve(count);
    normals.reserve(count);
    tris.reserve(static_cast<std::size_t>(std::max(indexCount, 0)));
    for (auto& channel : uvs) channel.reserve(count);
}

void SimpleMesh::AddColors(std::span<const engine::Color> c) { colors.insert(colors.end(), c.begin(), c.end()); }

void SimpleMesh::AddUV(std::span<const engine::Vector4> uv, int index) {
    if (index < 0) throw std::out_of_range(fmt::format("SimpleMesh '{}': UV channel {} cannot exist", name, index));
    // Channels in between are made empty, so writing channel 2 of a mesh without UVs
    // lands in channel 2 rather than past the end of the list.
    while (static_cast<int>(uvs.size()) <= index) uvs.emplace_back().reserve(vertices.capacity());
    auto& channel = uvs[static_cast<std::size_t>(index)];
    channel.insert(channel.end(), uv.begin(), uv.end());
}

std::shared_ptr<engine::Mesh> SimpleMesh::ToMesh(std::shared_ptr<engine::Mesh> mesh) const& {
    return SimpleMesh(*this).ToMesh(std::move(mesh));
}

std::shared_ptr<engine::Mesh> SimpleMesh::ToMesh(std::shared_ptr<engine::Mesh> mesh) && {
    // The arrays grew by doubling; the mesh keeps them for the whole level, so without the
    // slack (one array copied at a time).
    vertices.shrink_to_fit();
    normals.shrink_to_fit();
    tris.shrink_to_fit();
    colors.shrink_to_fit();
    for (auto& channel : uvs) channel.shrink_to_fit();
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    mesh->Clear();
    mesh->SetName(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(tris), 0);
    mesh->SetNormals(std::move(normals));
    if (!colors.empty()) mesh->SetColors(std::move(colors));
    for (int channel = 0; channel < UVChannelCount(); ++channel)
        mesh->SetUVs(channel, std::move(uvs[static_cast<std::size_t>(channel)]));
    vertices = {};
    normals = {};
    tris = {};
    colors = {};
    uvs = {};
    return mesh;
}

}  // namespace varno::techart
