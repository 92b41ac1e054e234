/*
 * Turns the particles of a frame's systems into quads on the CPU and draws them with a single
 * call. Draw gathers four vertices per particle, uploads them afresh, lets EnsureIndices extend
 * the index pattern if needed, then draws with depth tested but not written. The constructor
 * records the vertex layout and both buffers in one vertex array, which Draw binds before it
 * touches them.
 */
#include "engine/gl/ParticlePass.h"

#include "engine/gl/GlShaderSources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace varno::engine::gl {
namespace {

constexpr int kFloatsPerVertex = 9;  // position 3, colour 4, corner 2

}  // namespace

ParticlePass::ParticlePass() : m_program("Particles", shaders::kParticleVertex, shaders::kParticleFragment) {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ebo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ebo);
    // Nine floats make a 36 byte stride; colour starts at byte 12 and the corner at byte 28.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(GlProgram::kPosition);
    glVertexAttribPointer(GlProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(GlProgram::kColor);
    glVertexAttribPointer(GlProgram::kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(GlProgram::kUv);
    glVertexAttribPointer(GlProgram::kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
    glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
    glDeleteVertexArrays(1, &m_vao);
    GLuint buffers[2] = {m_vbo, m_ebo};
    glDeleteBuffers(2, buffers);
}

// Expects m_vao to be bound: the index buffer binding belongs to the vertex array, so glBufferData
// would otherwise miss m_ebo.
void ParticlePass::EnsureIndices(std::size_t particles) {
    if (particles <= m_indexedParticles) return;
    // Growth at least doubles, so slowly rising counts seldom rebuild: covering 100 and asked for
    // 120, it builds 200.
    m_indexedParticles = std::max(particles, m_indexedParticles * 2);
    m_indices.clear();
    m_indices.reserve(m_indexedParticles * 6);
    // Two triangles share each quad's diagonal; particle 1 gets 4, 5, 6 and 4, 6, 7.
    for (GLuint i = 0; i < m_indexedParticles; ++i)
        m_indices.insert(m_indices.end(), {i * 4, i * 4 + 1, i * 4 + 2, i * 4, i * 4 + 2, i * 4 + 3});
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_indices.size() * sizeof(GLuint)), m_indices.data(),
                 GL_STATIC_DRAW);
}

int ParticlePass::Draw(const RenderFrame& frame) {
    m_vertices.clear();
    std::size_t count = 0;
    const Matrix4& v = frame.view;
    // The rows of the view's rotation are the camera's right and up axes in world space; glm
    // indexes by column first, so a row is read across v[0], v[1], v[2].
    const Vector3 right(v[0][0], v[1][0], v[2][0]);
    const Vector3 up(v[0][1], v[1][1], v[2][1]);
    static constexpr float kCorners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (ParticleSystem* system : frame.particleSystems) {
        auto particles = system->Particles();
        if (particles.empty()) continue;
        const bool local = system->main().simulationSpace == ParticleSimulationSpace::Local;
        const Matrix4& toWorld = system->transform().localToWorldMatrix();
        for (const Particle& p : particles) {
            // Only the centre is transformed, so the object's scale spreads local particles apart
            // without resizing them.
            const Vector3 centre = local ? Vector3(toWorld * Vector4(p.position, 1.0f)) : p.position;
            // With a lifetime of 4 the fade spans the last 1, so 0.5 remaining gives 0.5. The
            // 0.0001 floor avoids dividing by zero when the lifetime is zero.
            const float fade = std::clamp(p.remainingLifetime / std::max(0.0001f, p.lifetime * 0.25f), 0.0f, 1.0f);
            const Color c = p.color;
            const float half = p.size * 0.5f;
            for (const auto& k : kCorners) {
                const Vector3 pos = centre + (right * k[0] + up * k[1]) * half;
                m_vertices.insert(m_vertices.end(), {pos.x, pos.y, pos.z, c.r, c.g, c.b, c.a * fade, k[0], k[1]});
            }
            ++count;
        }
    }
    if (count == 0) return 0;
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(float)), m_vertices.data(),
                 GL_STREAM_DRAW);
    EnsureIndices(count);
    m_program.Use();
    m_program.Set("u_view", frame.view);
    m_program.Set("u_projection", frame.projection);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT, nullptr);
    // glClear obeys the depth mask, so leaving it off would stop a later depth clear from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return static_cast<int>(count);
}

}  // namespace varno::engine::gl
