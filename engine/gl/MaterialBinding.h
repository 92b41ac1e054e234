#pragma once
// Sets a material's values on the program in use: its base colour (_Color), main texture
// (_MainTex) and the main texture's tiling (_MainTex_ST), then every other uniform the shader
// declares, by name, from the material, else from the global shader values, else a default:
//   sampler2D            the material's texture, else the global one, else white
//   float                the material's float, else the global one, else 0 (0.25 for
//                        _Glossiness and _Smoothness)
//   int                  the material's float (whole part), else the global int, else 0
//   vec2, vec3, vec4     the material's colour or vector, else the global vector, else 0
// Textures take units from `firstUnit` on.
namespace varno::engine {
class Material;
class ShaderGlobals;
}  // namespace varno::engine

namespace varno::engine::gl {

class GlTextures;
struct MaterialProgram;

void BindMaterial(const MaterialProgram& program, const Material& material, const ShaderGlobals* globals,
                  int firstUnit, GlTextures& textures);

}  // namespace varno::engine::gl
