/*
 * Feeds a material's values to the shader through glUniform calls, which write to the program in
 * use, so the caller must make it current first. Base colour, main texture and tiling go first by
 * fixed name; the program's uniform table then drives the rest. Each declared sampler takes the
 * next texture unit, and small helpers settle which source supplies a value.
 */
#include "engine/gl/MaterialBinding.h"

#include "engine/gl/ColorSpace.h"
#include "engine/gl/GlTextures.h"
#include "engine/gl/MaterialProgram.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace varno::engine::gl {
namespace {

float DefaultFloat(const std::string& name) { return name == "_Glossiness" || name == "_Smoothness" ? 0.25f : 0.0f; }

// Takes the first source that is set: live texture, name, global, white. A name wins over the
// global even when it resolves to nothing, because Named still answers with a white texture.
void BindTexture(int unit, const MaterialTexture& texture, const std::shared_ptr<Texture>& global,
                 GlTextures& textures) {
    if (texture.texture)
        textures.Bind(unit, *texture.texture);
    else if (!texture.name.empty())
        GlTextures::Bind(unit, textures.Named(texture.name).texture);
    else if (global)
        textures.Bind(unit, *global);
    else
        GlTextures::Bind(unit, textures.white());
}

// A colour comes before a vector when the material holds both under one name. Narrower uniforms
// use the leading components, so a vec2 gets x and y.
Vector4 VectorValue(const MaterialUniform& u, const Material& material, const ShaderGlobals* globals) {
    if (material.HasColor(u.name)) return ToVector(material.GetColor(u.name));
    if (material.HasVector(u.name)) return material.GetVector(u.name);
    if (globals && globals->HasVector(u.globalId)) return globals->GetVector(u.globalId);
    return Vector4(0.0f);
}

}  // namespace

void BindMaterial(const MaterialProgram& program, const Material& material, const ShaderGlobals* globals,
                  int firstUnit, GlTextures& textures) {
    const GlProgram& g = *program.program;
    int unit = firstUnit;
    g.Set("_Color", ToVector(material.color()));
    // A unit is spent only when the shader declares _MainTex; otherwise the table's first sampler
    // takes firstUnit. No global is passed, so an unset main texture is white.
    if (GLint l = g.Location("_MainTex"); l >= 0) {
        BindTexture(unit, material.mainTexture(), nullptr, textures);
        glUniform1i(l, unit++);
    }
    g.Set("_MainTex_ST", material.HasVector("_MainTex_ST") ? material.GetVector("_MainTex_ST") : Vector4(1, 1, 0, 0));

    static const MaterialTexture kNoTexture;
    // Defaults are written too, not skipped: a program keeps its uniform values between draws, so
    // a value left out would be the previous material's.
    for (const MaterialUniform& u : program.uniforms) {
        switch (u.type) {
            case GL_SAMPLER_2D: {
                auto it = material.textures().find(u.name);
                BindTexture(unit, it != material.textures().end() ? it->second : kNoTexture,
                            globals ? globals->GetTexture(u.globalId) : nullptr, textures);
                glUniform1i(u.location, unit++);
                break;
            }
            case GL_FLOAT: {
                const float v = material.HasFloat(u.name)                   ? material.GetFloat(u.name)
                                : globals && globals->HasFloat(u.globalId) ? globals->GetFloat(u.globalId)
                                                                            : DefaultFloat(u.name);
                glUniform1f(u.location, v);
                break;
            }
            case GL_INT: {
                // The cast cuts towards zero, so 2.9 gives 2 and -2.9 gives -2.
                const int v = material.HasFloat(u.name)                 ? static_cast<int>(material.GetFloat(u.name))
                              : globals && globals->HasInt(u.globalId) ? globals->GetInt(u.globalId)
                                                                        : 0;
                glUniform1i(u.location, v);
                break;
            }
            case GL_FLOAT_VEC2: {
                const Vector4 v = VectorValue(u, material, globals);
                glUniform2f(u.location, v.x, v.y);
                break;
            }
            case GL_FLOAT_VEC3: {
                const Vector4 v = VectorValue(u, material, globals);
                glUniform3f(u.location, v.x, v.y, v.z);
                break;
            }
            case GL_FLOAT_VEC4: {
                const Vector4 v = VectorValue(u, material, globals);
                glUniform4f(u.location, v.x, v.y, v.z, v.w);
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace varno::engine::gl
