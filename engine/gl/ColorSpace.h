#pragma once
// Colours as the shaders take them: authored in display space, lit in linear space with a
// gamma of 2 (see GlShaderSources.cpp), and as plain vectors for vec4 uniforms.
#include "engine/math/Math.h"

namespace varno::engine::gl {

inline Vector3 ToLinear(const Color& c) { return {c.r * c.r, c.g * c.g, c.b * c.b}; }
inline Vector4 ToVector(const Color& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace varno::engine::gl
