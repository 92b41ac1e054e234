/*
 * Expands shared GLSL pieces into a source by a single walk over its lines: ResolveIncludes copies
 * ordinary lines, and where a line starts with the include directive it appends the constant text
 * that Piece finds for the quoted name. The pieces test VARNO_ switches themselves, so
 * ShaderLibrary expands a material source first, then looks for switches and defines them.
 * Inserted text is not scanned again, so a piece cannot include another.
 */
#include "engine/gl/ShaderIncludes.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace varno::engine::gl {
namespace {

// Gamma 2 instead of 2.2: indistinguishable in a cartoon palette, and a square and a
// square root cost a software rasteriser far less than pow.
constexpr std::string_view kColour = R"(vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToGamma(vec3 c) { return sqrt(max(c, vec3(0.0))); }
)";

// The arrays hold four lights, so u_pointCount must stay within 4. A spot is told from a point
// light by u_spotDirCos.w: no cosine lies below -1, so a value under -1.5 means no cone. A cone
// cosine of 0.8 fades in from 0.8 to 0.84, a fifth of the way to 1. Wrapped gives 0 at ndl -0.35,
// about 0.26 at 0 and 1 at 1.
constexpr std::string_view kLights = R"(uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform int u_hasLight;
uniform vec3 u_ambient;
uniform int u_pointCount;
uniform vec4 u_pointPosRange[4];
uniform vec4 u_pointColor[4];
uniform vec4 u_spotDirCos[4];
// Soft hemisphere ambient: a little brighter from above.
vec3 Ambient(vec3 n) { return u_ambient * (0.8 + 0.35 * n.y); }
// Wrapped lambert: the terminator falls off gently, as toy-like scenes want.
float Wrapped(float ndl) { return clamp((ndl + 0.35) / 1.35, 0.0, 1.0); }
#if VARNO_POINT_LIGHTS
vec3 PointLights(vec3 world, vec3 n) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < u_pointCount; ++i) {
        vec3 toLight = u_pointPosRange[i].xyz - world;
        float dist = length(toLight);
        vec3 l = toLight / max(dist, 1e-4);
        float att = clamp(1.0 - dist / max(u_pointPosRange[i].w, 1e-4), 0.0, 1.0);
        att *= att;
        if (u_spotDirCos[i].w > -1.5) {
            float c = dot(-l, normalize(u_spotDirCos[i].xyz));
            att *= smoothstep(u_spotDirCos[i].w, mix(u_spotDirCos[i].w, 1.0, 0.2), c);
        }
        light += u_pointColor[i].rgb * max(dot(n, l), 0.0) * att;
    }
    return light;
}
#endif
)";

constexpr std::string_view kShadow = R"(uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform int u_receiveShadows;
uniform vec2 u_shadowTexel;
// How much of the main light reaches a point at `shadowPos` (its place in the light's clip
// space) on a face turned `ndl` towards the light.
float Shadow(vec4 shadowPos, float ndl) {
#if VARNO_SHADOWS
    if (u_receiveShadows == 0 || u_shadowStrength <= 0.0) return 1.0;
    vec3 p = shadowPos.xyz / shadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Slope-scaled bias keeps lit faces free of acne. Four taps, each a hardware-filtered
    // 2x2 comparison, give a soft 4x4 edge; a program that defines SHADOW_ONE_TAP takes the
    // one 2x2 comparison.
    float bias = mix(0.0015, 0.004, 1.0 - clamp(ndl, 0.0, 1.0));
    float ref = p.z - bias;
#ifdef SHADOW_ONE_TAP
    float lit = texture(u_shadowMap, vec3(p.xy, ref));
#else
    vec2 o = u_shadowTexel;
    float lit = 0.25 * (texture(u_shadowMap, vec3(p.xy + vec2(-o.x, -o.y), ref)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(o.x, -o.y), ref)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(-o.x, o.y), ref)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(o.x, o.y), ref)));
#endif
    return mix(1.0, lit, u_shadowStrength);
#else
    return 1.0;
#endif
}
)";

// Names match exactly, case included. Each piece must end in a newline, because a #line directive
// is written straight after it.
std::string_view Piece(std::string_view name) {
    if (name == "Colour") return kColour;
    if (name == "Lights") return kLights;
    if (name == "Shadow") return kShadow;
    throw std::runtime_error(fmt::format("no shader piece named '{}' to include", name));
}

}  // namespace

std::string ResolveIncludes(const std::string& source) {
    constexpr std::string_view kDirective = "#include \"";
    // A source without the directive comes back byte for byte; the loop below would end its last
    // line with a newline.
    if (source.find(kDirective) == std::string::npos) return source;
    std::string out;
    out.reserve(source.size() + 4096);
    int line = 1;
    for (std::size_t at = 0; at < source.size(); ++line) {
        std::size_t end = source.find('\n', at);
        if (end == std::string::npos) end = source.size();
        const std::string_view text(source.data() + at, end - at);
        const std::size_t close = text.rfind('"');
        // The directive must open the line, so an indented one is copied as it stands. Its own
        // quote is at index 9, so a last quote at 10 or later is a closing one: in `#include
        // "Colour"` it is at 16, leaving six characters for the name.
        if (text.rfind(kDirective, 0) == 0 && close >= kDirective.size()) {
            out += Piece(text.substr(kDirective.size(), close - kDirective.size()));
            out += fmt::format("#line {}\n", line + 1);
        } else {
            out.append(text);
            out += '\n';
        }
        at = end + 1;
    }
    return out;
}

}  // namespace varno::engine::gl
