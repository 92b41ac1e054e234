/*
 * Links a program and lists the uniforms a material feeds, resolving each name's global identifier
 * once here rather than at every draw.
 */
#include "engine/gl/MaterialProgram.h"

#include "engine/render/Shader.h"

namespace varno::engine::gl {
namespace {

bool IsBuiltInUniform(const std::string& name) {
    // rfind from position 0 tests the prefix alone: u_view matches, menu_x does not.
    return name.rfind("u_", 0) == 0 || name == "_Color" || name == "_MainTex" || name == "_MainTex_ST";
}

}  // namespace

MaterialProgram MaterialProgram::Build(const std::string& name, const std::string& vertexSource,
                                       const std::string& fragmentSource) {
    MaterialProgram p;
    p.program = std::make_unique<GlProgram>(name, vertexSource, fragmentSource);
    for (const GlUniform& u : p.program->Uniforms())
        if (!IsBuiltInUniform(u.name)) p.uniforms.push_back({u.name, u.location, u.type, Shader::PropertyToID(u.name)});
    return p;
}

}  // namespace varno::engine::gl
