#pragma once
// MaterialProgram: a linked program with the table of the uniforms a material feeds by
// name - every uniform it declares but the renderer's own (u_...) and the base colour, main
// texture and its tiling (_Color, _MainTex, _MainTex_ST), which every material has.
#include "engine/gl/GlProgram.h"

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

namespace varno::engine::gl {

struct MaterialUniform {
    std::string name;
    GLint location = -1;
    GLenum type = 0;
    int globalId = 0;  // the name's shader property identifier, for the global values
};

struct MaterialProgram {
    std::unique_ptr<GlProgram> program;
    std::vector<MaterialUniform> uniforms;

    // Throws std::runtime_error with the compiler's or linker's message.
    static MaterialProgram Build(const std::string& name, const std::string& vertexSource,
                                 const std::string& fragmentSource);
};

}  // namespace varno::engine::gl
