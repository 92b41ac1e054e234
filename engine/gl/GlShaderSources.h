#pragma once
// The GLSL of the built-in programs.
//
// Mesh programs ("Standard" and "Unlit", and programs registered by game code) read the
// attributes a_position, a_normal, a_color, a_uv and the renderer's uniforms:
//   u_model, u_view, u_projection, u_normalMatrix (mat4), u_cameraPos,
//   u_lightDir (where the light travels), u_lightColor (linear, times intensity), u_hasLight,
//   u_ambient (linear), u_shadowMap (sampler2DShadow), u_lightViewProj, u_shadowStrength,
//   u_receiveShadows, u_shadowTexel, u_pointCount, u_pointPosRange[4], u_pointColor[4],
//   u_spotDirCos[4];
// and, by their own names, every material value and global shader value (_Color and
// _MainTex are the material's base colour and main texture).
//
// Colours are authored in display (gamma) space; lighting happens in linear space and
// the result is encoded back, which keeps lit gradients soft without an sRGB pipeline.
#include <string>

namespace varno::engine::gl::shaders {

extern const std::string kMeshVertex;
extern const std::string kLitFragment;
extern const std::string kUnlitFragment;
extern const std::string kDepthVertex;
extern const std::string kDepthFragment;
extern const std::string kParticleVertex;
extern const std::string kParticleFragment;
extern const std::string kUiVertex;
extern const std::string kUiFragment;
// Blits: a full-screen triangle from gl_VertexID (no attributes) passing v_uv, and the
// plain copy of "_MainTex".
extern const std::string kBlitVertex;
extern const std::string kBlitCopyFragment;

}  // namespace varno::engine::gl::shaders
