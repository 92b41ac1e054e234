#pragma once
// Pieces of GLSL that several programs share - the colour encoding, the lights and the
// shadow taps - taken into a source by a line `#include "Name"` before it is compiled
// (GLSL 3.30 has no includes of its own). A `#line` after each piece keeps the compiler's
// line numbers those of the source. The pieces:
//   "Colour"  ToLinear, ToGamma;
//   "Lights"  the renderer's light uniforms, Ambient(n), Wrapped(ndl) and, with
//             VARNO_POINT_LIGHTS, PointLights(world, n);
//   "Shadow"  the shadow map's uniforms and Shadow(shadowPos, ndl), 1 without VARNO_SHADOWS.
#include <string>

namespace varno::engine::gl {

// Throws std::runtime_error on a piece that does not exist.
std::string ResolveIncludes(const std::string& source);

}  // namespace varno::engine::gl
