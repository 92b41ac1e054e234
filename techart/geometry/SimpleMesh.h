#pragma once
// SimpleMesh: a mesh under construction - plain lists of vertices, normals, triangle
// indices, colours and UV channels that tools append to piece by piece and finally turn
// into an engine Mesh.
//
// Triangles may be added before the vertices they use: AddTris offsets each index by the
// vertex count at that moment (unless the indices are absolute), so a piece adds its
// triangles and then its vertices.
#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace varno::techart {

namespace engine = varno::engine;

class SimpleMesh {
public:
    explicit SimpleMesh(std::string name = "") : name(std::move(name)) {}

    // Read-only copies.
    std::vector<engine::Vector3> Vertices() const { return vertices; }
    std::vector<engine::Vector3> Normals() const { return normals; }
    std::vector<int> Tris() const { return tris; }
    int VCount() const { return static_cast<int>(vertices.size()); }
    // A copy of UV channel `index` (std::out_of_range for a channel that does not exist).
    std::vector<engine::Vector4> GetUV(int index) const;
    int UVChannelCount() const { return static_cast<int>(uvs.size()); }
    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    void AddTris(std::span<const int> t, bool absoluteIndex = false);
    void AddVertices(std::span<const engine::Vector3> v);
    void AddNormals(std::span<const engine::Vector3> n);
    // The same with each value put through `map` on its way in (a piece carried into this
    // mesh's space), so it is written once, where it stays.
    template <typename Map>
    void AddVertices(std::span<const engine::Vector3> v, Map map) {
        for (const engine::Vector3& x : v) vertices.push_back(map(x));
    }
    template <typename Map>
    void AddNormals(std::span<const engine::Vector3> n, Map map) {
        for (const engine::Vector3& x : n) normals.push_back(map(x));
    }
    // Room for this many vertices (in every list kept per vertex, channels made later
    // included) and triangle indices, so a mesh whose size is known up front is written
    // without its lists growing and being copied on the way.
    void Reserve(int vertexCount, int indexCount);
    void AddColors(std::span<const engine::Color> c);
    // Appends to channel `index`, adding channels up to it when there are fewer.
    void AddUV(std::span<const engine::Vector4> uv, int index);

    // Writes everything into `mesh` (cleared first) or a new mesh: the name, vertices,
    // sub-mesh 0's triangles, normals, colours when there are any, then each UV channel.
    std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh = nullptr) const&;
    // The same, handing the arrays over instead of copying them (a combined mesh of a few
    // megabytes is then never held twice); this mesh is left empty.
    std::shared_ptr<engine::Mesh> ToMesh(std::shared_ptr<engine::Mesh> mesh = nullptr) &&;

private:
    std::string name;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector3> normals;
    std::vector<int> tris;
    std::vector<engine::Color> colors;
    std::vector<std::vector<engine::Vector4>> uvs;
};

}  // namespace varno::techart
