#pragma once
// GlMesh: a mesh's vertex and index buffers on the GPU, kept in the mesh's backend slot and
// made again when the mesh changes (its version) or the context is new. A mesh without
// normals is given smooth ones here, so imported geometry still lights.
#include "engine/gl/GlContext.h"

#include <GL/glew.h>

#include <vector>

namespace varno::engine {
class Mesh;
}

namespace varno::engine::gl {

struct GlMesh final : GlObject {
    GLuint vao = 0, vbo = 0, ebo = 0;
    struct Range {
        GLsizei offset = 0;  // in indices
        GLsizei count = 0;
    };
    std::vector<Range> subMeshes;

    // The buffers of `mesh`, uploaded now if needed; nullptr for a mesh with nothing to draw.
    static GlMesh* Of(Mesh& mesh);
    void Draw(int subMesh) const;
};

}  // namespace varno::engine::gl
