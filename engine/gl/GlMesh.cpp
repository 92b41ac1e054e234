/*
 * Packs a mesh's attributes into one interleaved vertex buffer and its sub-meshes' triangles into
 * one index buffer, then draws a sub-mesh as a range of those indices. The result is stored on the
 * mesh with the context and version it was made from, and is reused until either differs.
 * Uploading and drawing need the live context to be current.
 */
#include "engine/gl/GlMesh.h"

#include "engine/gl/GlProgram.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace varno::engine::gl {
namespace {

constexpr int kFloats = 14;  // position 3, normal 3, colour 4, uv 4

// The cross products are left unnormalised, so larger triangles weigh more in a shared vertex's
// normal. Vertices with no usable sum, such as unreferenced ones, point up. Indices must lie
// within the vertex array.
std::vector<Vector3> SmoothNormals(const Mesh& mesh) {
    std::vector<Vector3> normals(mesh.vertices().size(), Vector3(0.0f));
    const auto& v = mesh.vertices();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            Vector3 n = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            normals[t[i]] += n, normals[t[i + 1]] += n, normals[t[i + 2]] += n;
        }
    }
    for (auto& n : normals) n = glm::length(n) > 0.0f ? glm::normalize(n) : Vector3(0, 1, 0);
    return normals;
}

}  // namespace

GlMesh* GlMesh::Of(Mesh& mesh) {
    // An empty range list marks a mesh already found to have nothing to draw, which spares
    // rebuilding it on each call.
    if (auto* existing = SlotAs<GlMesh>(mesh.backendData()); existing && existing->IsCurrent(mesh.version()))
        return existing->subMeshes.empty() ? nullptr : existing;

    auto made = std::make_shared<GlMesh>();
    made->context = LiveContext();
    made->version = mesh.version();
    const auto& positions = mesh.vertices();
    std::vector<int> indices;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        // Sub-meshes of 6 and 9 indices get the ranges {0, 6} and {6, 9}.
        made->subMeshes.push_back(Range{static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(t.size())});
        indices.insert(indices.end(), t.begin(), t.end());
    }
    if (positions.empty() || indices.empty()) {
        made->subMeshes.clear();
        mesh.SetBackendData(made);
        return nullptr;
    }
    const std::vector<Vector3> computed =
        mesh.normals().size() == positions.size() ? std::vector<Vector3>{} : SmoothNormals(mesh);
    // There is at least one position by now, so an empty `computed` means the mesh's own normals
    // match its vertices in number.
    const auto& normals = computed.empty() ? mesh.normals() : computed;
    const auto& colors = mesh.colors();
    const auto& uvs = mesh.GetUVs(0);
    std::vector<float> data(positions.size() * kFloats);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        float* d = &data[i * kFloats];
        d[0] = positions[i].x, d[1] = positions[i].y, d[2] = positions[i].z;
        d[3] = normals[i].x, d[4] = normals[i].y, d[5] = normals[i].z;
        Color c = i < colors.size() ? colors[i] : Color{};
        d[6] = c.r, d[7] = c.g, d[8] = c.b, d[9] = c.a;
        Vector4 uv = i < uvs.size() ? uvs[i] : Vector4(0.0f);
        d[10] = uv.x, d[11] = uv.y, d[12] = uv.z, d[13] = uv.w;
    }

    glGenVertexArrays(1, &made->vao);
    glGenBuffers(1, &made->vbo);
    glGenBuffers(1, &made->ebo);
    glBindVertexArray(made->vao);
    glBindBuffer(GL_ARRAY_BUFFER, made->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while `vao` is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made->ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(int)), indices.data(),
                 GL_STATIC_DRAW);
    // 14 floats make 56 bytes a vertex; the normal, at float 3, starts at byte 12.
    const GLsizei stride = kFloats * sizeof(float);
    auto attribute = [&](GLuint slot, int size, int offset) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(offset * sizeof(float))));
    };
    attribute(GlProgram::kPosition, 3, 0);
    attribute(GlProgram::kNormal, 3, 3);
    attribute(GlProgram::kColor, 4, 6);
    attribute(GlProgram::kUv, 4, 10);
    glBindVertexArray(0);

    // Captures the names by value: holding the shared pointer here would make the object own
    // itself and never be destroyed.
    made->free = [vao = made->vao, vbo = made->vbo, ebo = made->ebo] {
        glDeleteVertexArrays(1, &vao);
        GLuint buffers[2] = {vbo, ebo};
        glDeleteBuffers(2, buffers);
    };
    GlMesh* raw = made.get();
    mesh.SetBackendData(std::move(made));
    return raw;
}

// An index out of range or an empty sub-mesh draws nothing. The vertex array stays bound
// afterwards.
void GlMesh::Draw(int subMesh) const {
    if (subMesh < 0 || subMesh >= static_cast<int>(subMeshes.size()) || subMeshes[subMesh].count == 0) return;
    glBindVertexArray(vao);
    // GL wants the offset in bytes: a range starting at index 6 begins at byte 24.
    glDrawElements(GL_TRIANGLES, subMeshes[subMesh].count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(subMeshes[subMesh].offset) * sizeof(int)));
}

}  // namespace varno::engine::gl
