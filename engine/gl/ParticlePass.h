#pragma once
// ParticlePass: a camera's particles as soft camera-facing quads, blended over the meshes
// and tested against their depth. Particles fade over the last quarter of their life
// instead of popping out. The vertex and index buffers grow to the largest count seen and
// are kept, so a frame allocates nothing once they have.
#include "engine/gl/GlProgram.h"

#include <GL/glew.h>

#include <cstddef>
#include <vector>

namespace varno::engine {
struct RenderFrame;
}

namespace varno::engine::gl {

class ParticlePass {
public:
    // Needs a current context.
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    // Returns how many particles were drawn.
    int Draw(const RenderFrame& frame);

private:
    void EnsureIndices(std::size_t particles);

    GlProgram m_program;
    GLuint m_vao = 0, m_vbo = 0, m_ebo = 0;
    std::size_t m_indexedParticles = 0;  // particles the index buffer covers
    std::vector<float> m_vertices;
    std::vector<GLuint> m_indices;
};

}  // namespace varno::engine::gl
