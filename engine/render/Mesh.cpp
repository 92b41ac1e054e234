/*
 * Stores the geometry and keeps one rule between its lists: every triangle index refers to an
 * existing vertex. SetTriangles checks new indices against the current vertices, and SetVertices
 * checks a new vertex count against the indices already held, so positions go in before the
 * triangles that use them. Geometry setters raise m_version, while the id stays fixed for the
 * object's life.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace varno::engine {
namespace {

// Counts up from 1, so 0 is not handed out. The atomic increment gives meshes built on different
// threads different ids.
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{0};
    return ++next;
}

void CheckChannel(int channel) {
    if (channel < 0 || channel >= Mesh::kMaxUvChannels)
        throw std::out_of_range(fmt::format("UV channel {} does not exist (0 to {})", channel, Mesh::kMaxUvChannels - 1));
}

}  // namespace

Mesh::Mesh(std::string name) : m_name(std::move(name)), m_uvs(kMaxUvChannels), m_subMeshes(1), m_id(NextMeshId()) {}

// The version starts again at 0 and the backend slot stays empty, so the copy does not share the
// original's GPU buffers.
Mesh::Mesh(const Mesh& other)
    : m_name(other.m_name),
      m_vertices(other.m_vertices),
      m_normals(other.m_normals),
      m_colors(other.m_colors),
      m_uvs(other.m_uvs),
      m_subMeshes(other.m_subMeshes),
      m_bounds(other.m_bounds),
      m_id(NextMeshId()) {}

// The check comes before any change, so a throw leaves the mesh as it was. With a highest index of
// 3, four vertices pass and three throw. Without triangles the highest is -1, and even an empty
// list is accepted. To swap in smaller geometry, call Clear or shrink the triangles first.
void Mesh::SetVertices(std::vector<Vector3> vertices) {
    int highest = HighestIndex();
    if (highest >= static_cast<int>(vertices.size()))
        throw std::invalid_argument(fmt::format("Mesh '{}': {} vertices, but the triangles use index {}", m_name,
                                                vertices.size(), highest));
    m_vertices = std::move(vertices);
    RecalculateBounds();
    ++m_version;
}

void Mesh::SetNormals(std::vector<Vector3> normals) {
    m_normals = std::move(normals);
    ++m_version;
}

void Mesh::SetColors(std::vector<Color> colors) {
    m_colors = std::move(colors);
    ++m_version;
}

const std::vector<Vector4>& Mesh::GetUVs(int channel) const {
    CheckChannel(channel);
    return m_uvs[static_cast<std::size_t>(channel)];
}

void Mesh::SetUVs(int channel, std::vector<Vector4> uvs) {
    CheckChannel(channel);
    m_uvs[static_cast<std::size_t>(channel)] = std::move(uvs);
    ++m_version;
}

// Widens each pair to (x, y, 0, 0), the one layout stored, and leaves the channel check and
// version step to the other overload.
void Mesh::SetUVs(int channel, const std::vector<Vector2>& uvs) {
    std::vector<Vector4> wide;
    wide.reserve(uvs.size());
    for (const Vector2& uv : uvs) wide.emplace_back(uv.x, uv.y, 0.0f, 0.0f);
    SetUVs(channel, std::move(wide));
}

void Mesh::SetSubMeshCount(int count) {
    m_subMeshes.resize(static_cast<std::size_t>(std::max(count, 0)));
    ++m_version;
}

const std::vector<int>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount())
        throw std::out_of_range(fmt::format("Mesh '{}' has no sub-mesh {}", m_name, subMesh));
    return m_subMeshes[static_cast<std::size_t>(subMesh)];
}

void Mesh::SetTriangles(std::vector<int> triangles, int subMesh) {
    if (subMesh < 0) throw std::out_of_range(fmt::format("Mesh '{}' has no sub-mesh {}", m_name, subMesh));
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument(
            fmt::format("Mesh '{}': {} indices do not make whole triangles", m_name, triangles.size()));
    // One pass for the range (it vectorises; combined meshes have a great many indices),
    // and the first bad index looked for only when there is one.
    const int count = vertexCount();
    // These starting values let an empty list pass, even on a mesh without vertices: 0 is not
    // below 0, and -1 is not at or above a count of 0.
    int lowest = 0, highest = -1;
    for (int index : triangles) {
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    if (lowest < 0 || highest >= count)
        for (int index : triangles)
            if (index < 0 || index >= count)
                throw std::out_of_range(fmt::format("Mesh '{}': index {} is outside its {} vertices", m_name, index, count));
    // Grows only after all checks, so a rejected list adds no sub-meshes. Setting sub-mesh 3 on a
    // new mesh makes four, with 1 and 2 left empty.
    if (subMesh >= subMeshCount()) m_subMeshes.resize(static_cast<std::size_t>(subMesh) + 1);
    m_subMeshes[static_cast<std::size_t>(subMesh)] = std::move(triangles);
    ++m_version;
}

std::vector<int> Mesh::triangles() const {
    std::vector<int> all;
    for (const auto& sub : m_subMeshes) all.insert(all.end(), sub.begin(), sub.end());
    return all;
}

void Mesh::RecalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = Bounds();
        return;
    }
    // Starts from a real vertex, not from zero, which would pull the origin into the box: x values
    // from 5 to 7 must give 5 to 7, not 0 to 7.
    Vector3 lo = m_vertices.front(), hi = m_vertices.front();
    for (const Vector3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds = Bounds::MinMax(lo, hi);
}

// Indexes the vertices unchecked, relying on the rule that SetVertices and SetTriangles keep. Sums
// run across sub-meshes, so a vertex used by two of them is smoothed over both.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> normals(m_vertices.size(), Vector3(0.0f));
    for (const auto& sub : m_subMeshes)
        for (std::size_t i = 0; i + 2 < sub.size(); i += 3) {
            const Vector3& a = m_vertices[static_cast<std::size_t>(sub[i])];
            const Vector3& b = m_vertices[static_cast<std::size_t>(sub[i + 1])];
            const Vector3& c = m_vertices[static_cast<std::size_t>(sub[i + 2])];
            // The cross product's length is twice the area: larger faces weigh more.
            Vector3 face = glm::cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) normals[static_cast<std::size_t>(sub[i + k])] += face;
        }
    // A vertex that no triangle uses, or whose faces cancel out, has a sum near zero. It keeps
    // that sum, since normalising it would divide by almost nothing.
    for (Vector3& n : normals)
        if (glm::length(n) > 1e-12f) n = glm::normalize(n);
    SetNormals(std::move(normals));
}

void Mesh::Clear() {
    m_vertices.clear();
    m_normals.clear();
    m_colors.clear();
    for (auto& channel : m_uvs) channel.clear();
    // Leaves one empty sub-mesh, as the constructor does, so GetTriangles(0) still works.
    m_subMeshes.assign(1, {});
    m_bounds = Bounds();
    ++m_version;
}

int Mesh::HighestIndex() const {
    int highest = -1;
    for (const auto& sub : m_subMeshes)
        for (int index : sub) highest = std::max(highest, index);
    return highest;
}

}  // namespace varno::engine
