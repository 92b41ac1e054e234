#pragma once
// Mesh: triangle geometry - vertex positions with optional normals, colours and up to eight
// UV channels, and index lists per sub-mesh (a renderer draws sub-mesh i with its
// material i). The box around the vertices follows every change of the positions.
//
// Meshes are shared between filters; MeshFilter::mesh() gives a filter its own copy.
// A backend keeps its GPU buffers in the backend slot and remakes them when version()
// changes.
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace varno::engine {

class Mesh {
public:
    static constexpr int kMaxUvChannels = 8;

    explicit Mesh(std::string name = "");
    // A copy of all data under a new identity.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    // --- vertices ---
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    const std::vector<Vector3>& vertices() const { return m_vertices; }
    // Fewer positions than the triangles use throws std::invalid_argument.
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<Vector3>& normals() const { return m_normals; }
    void SetNormals(std::vector<Vector3> normals);
    const std::vector<Color>& colors() const { return m_colors; }
    void SetColors(std::vector<Color> colors);
    // Channels 0..7 (std::out_of_range otherwise); an unset channel is empty.
    const std::vector<Vector4>& GetUVs(int channel) const;
    void SetUVs(int channel, std::vector<Vector4> uvs);
    void SetUVs(int channel, const std::vector<Vector2>& uvs);

    // --- triangles ---
    int subMeshCount() const { return static_cast<int>(m_subMeshes.size()); }
    // Fewer sub-meshes drop the last ones; more add empty ones.
    void SetSubMeshCount(int count);
    // Throws std::out_of_range for a sub-mesh that does not exist.
    const std::vector<int>& GetTriangles(int subMesh = 0) const;
    // Three indices per triangle. Grows the sub-mesh count to reach `subMesh`. A count not
    // divisible by three throws std::invalid_argument, an index outside the vertices
    // std::out_of_range.
    void SetTriangles(std::vector<int> triangles, int subMesh = 0);
    // Every sub-mesh's indices, in sub-mesh order.
    std::vector<int> triangles() const;

    // --- derived data ---
    // In the mesh's own space; zero for a mesh without vertices.
    const Bounds& bounds() const { return m_bounds; }
    void RecalculateBounds();
    // Smooth normals: each vertex gets the normalised sum of its triangles' area-weighted
    // face normals, cross(b - a, c - a). Front faces wind clockwise as seen from the front
    // (+X right, +Y up, +Z into the screen), so those normals point towards the viewer.
    void RecalculateNormals();

    // Removes all geometry (the name stays).
    void Clear();

    std::uint64_t id() const { return m_id; }
    std::uint64_t version() const { return m_version; }
    const std::shared_ptr<void>& backendData() const { return m_backendData; }
    void SetBackendData(std::shared_ptr<void> data) { m_backendData = std::move(data); }

private:
    int HighestIndex() const;

    std::string m_name;
    std::vector<Vector3> m_vertices;
    std::vector<Vector3> m_normals;
    std::vector<Color> m_colors;
    std::vector<std::vector<Vector4>> m_uvs;  // kMaxUvChannels entries
    std::vector<std::vector<int>> m_subMeshes;
    Bounds m_bounds;
    std::uint64_t m_id = 0;
    std::uint64_t m_version = 0;
    std::shared_ptr<void> m_backendData;
};

}  // namespace varno::engine
