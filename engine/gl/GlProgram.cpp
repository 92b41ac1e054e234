/*
 * Builds a GL program from two sources, then lists its active uniforms so that values can be set
 * by name without asking the driver again. Construction either yields a linked program or throws
 * with the driver's log, releasing the GL objects made so far. The setters write to whichever
 * program is in use, so this one must be made current before they are called.
 */
#include "engine/gl/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <fmt/format.h>

#include <stdexcept>

namespace varno::engine::gl {
namespace {

// The caller owns the returned shader. On failure the shader is deleted before the throw, after
// its log has been read; logs longer than the buffer are cut.
GLuint Compile(const std::string& programName, GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("shader '{}' ({}) does not compile: {}", programName,
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource)
    : m_name(std::move(name)) {
    GLuint vs = Compile(m_name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    // A fragment shader that fails to compile would otherwise leak the vertex shader.
    try {
        fs = Compile(m_name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    m_id = glCreateProgram();
    glAttachShader(m_id, vs);
    glAttachShader(m_id, fs);
    // Attribute slots take effect only at link time, so they are bound before it. Fixed slots let
    // one vertex array serve different programs.
    glBindAttribLocation(m_id, kPosition, "a_position");
    glBindAttribLocation(m_id, kNormal, "a_normal");
    glBindAttribLocation(m_id, kColor, "a_color");
    glBindAttribLocation(m_id, kUv, "a_uv");
    glLinkProgram(m_id);
    // The program keeps attached shaders alive until it is deleted itself, so these calls only
    // give up our hold on them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(m_id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(m_id, sizeof log, nullptr, log);
        // The destructor does not run for a constructor that throws, so the program is deleted
        // here.
        glDeleteProgram(m_id);
        throw std::runtime_error(fmt::format("shader '{}' does not link: {}", m_name, log));
    }
    GLint count = 0;
    glGetProgramiv(m_id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char buffer[256] = {};
        GlUniform u;
        glGetActiveUniform(m_id, static_cast<GLuint>(i), sizeof buffer, nullptr, &u.size, &u.type, buffer);
        u.name = buffer;
        // GL reports an array as "name[0]"; it is filed as "name", so callers pass the bare name.
        if (auto bracket = u.name.find('['); bracket != std::string::npos) u.name.resize(bracket);
        u.location = glGetUniformLocation(m_id, buffer);
        if (u.location < 0) continue;  // members of uniform blocks
        m_locations.emplace(u.name, u.location);
        m_uniforms.push_back(std::move(u));
    }
}

GlProgram::~GlProgram() {
    if (m_id) glDeleteProgram(m_id);
}

// -1 stands for a name the program lacks or the linker removed as unused; the setters skip it, so
// callers can set values a variant does not have.
GLint GlProgram::Location(std::string_view name) const {
    auto it = m_locations.find(name);
    return it == m_locations.end() ? -1 : it->second;
}

void GlProgram::Set(std::string_view name, float value) const {
    if (GLint l = Location(name); l >= 0) glUniform1f(l, value);
}
void GlProgram::Set(std::string_view name, int value) const {
    if (GLint l = Location(name); l >= 0) glUniform1i(l, value);
}
void GlProgram::Set(std::string_view name, const Vector2& value) const {
    if (GLint l = Location(name); l >= 0) glUniform2fv(l, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vector3& value) const {
    if (GLint l = Location(name); l >= 0) glUniform3fv(l, 1, glm::value_ptr(value));
}
void GlProgram::Set(std::string_view name, const Vector4& value) const {
    if (GLint l = Location(name); l >= 0) glUniform4fv(l, 1, glm::value_ptr(value));
}
// glm stores matrices by column as GL expects, hence no transpose.
void GlProgram::Set(std::string_view name, const Matrix4& value) const {
    if (GLint l = Location(name); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(value));
}
// `values` must point to at least `count` matrices; they fill the array from its first element.
void GlProgram::Set(std::string_view name, const Matrix4* values, int count) const {
    if (GLint l = Location(name); l >= 0) glUniformMatrix4fv(l, count, GL_FALSE, glm::value_ptr(values[0]));
}

}  // namespace varno::engine::gl
