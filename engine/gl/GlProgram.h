#pragma once
// GlProgram: a linked GLSL program and the table of its active uniforms, so values can be
// set by name without asking the driver each draw, and so the renderer can feed every
// uniform a shader declares from material values or global shader values of that name.
#include "engine/math/Math.h"

#include <GL/glew.h>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace varno::engine::gl {

struct GlUniform {
    std::string name;  // without a trailing "[0]"
    GLint location = -1;
    GLenum type = 0;
    GLint size = 1;
};

class GlProgram {
public:
    // Attribute slots every mesh program reads.
    static constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3;

    // Throws std::runtime_error with the compiler's or linker's message.
    GlProgram(std::string name, const std::string& vertexSource, const std::string& fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    const std::string& name() const { return m_name; }
    GLuint id() const { return m_id; }
    void Use() const { glUseProgram(m_id); }

    // -1 for a uniform the program does not use.
    GLint Location(std::string_view name) const;
    const std::vector<GlUniform>& Uniforms() const { return m_uniforms; }

    // Setters on the program in use; unknown names are ignored.
    void Set(std::string_view name, float value) const;
    void Set(std::string_view name, int value) const;
    void Set(std::string_view name, const Vector2& value) const;
    void Set(std::string_view name, const Vector3& value) const;
    void Set(std::string_view name, const Vector4& value) const;
    void Set(std::string_view name, const Matrix4& value) const;
    void Set(std::string_view name, const Matrix4* values, int count) const;

private:
    // Looked up by string_view: setting a uniform every draw makes no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::string m_name;
    GLuint m_id = 0;
    std::vector<GlUniform> m_uniforms;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> m_locations;
};

}  // namespace varno::engine::gl
