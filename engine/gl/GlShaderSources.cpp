/*
 * Holds the shader text for meshes, shadow depth, particles, UI and blits as strings compiled at
 * run time. A vertex stage and its fragment stage meet through the v_ variables, whose names and
 * types must match in both. The header has to stay included: its extern declarations give these
 * const strings external linkage, which they would otherwise lack. They are built during static
 * initialisation, so static initialisers in other source files must not read them.
 */
#include "engine/gl/GlShaderSources.h"

namespace varno::engine::gl::shaders {

// _MainTex_ST scales by xy, then shifts by zw: with (2, 2, 0.5, 0), the uv (0.25, 0.5) becomes (1,
// 1). The normal is not unit length after interpolation, so kLitFragment normalises it again.
const std::string kMeshVertex = R"(#version 330 core
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
in vec4 a_uv;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat4 u_normalMatrix;
uniform mat4 u_lightViewProj;
uniform vec4 _MainTex_ST;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
out vec2 v_uv;
out vec4 v_shadowPos;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(u_normalMatrix) * a_normal;
    v_color = a_color;
    v_uv = a_uv.xy * _MainTex_ST.xy + _MainTex_ST.zw;
    v_shadowPos = u_lightViewProj * world;
    gl_Position = u_projection * u_view * world;
}
)";

// GLSL has no #include, so the three chunks must be put in, and the VARNO_ switches defined,
// before this reaches the driver. u_lightDir points away from the light, hence -l. The step term
// removes highlights on faces turned away from it. With gloss 0.5 the highlight's power is 52 and
// its strength 0.24. The rim grows with the cube of `facing`: 0.18 at the silhouette, 0.0225 at
// half.
const std::string kLitFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadowPos;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _Glossiness;
uniform vec4 _EmissionColor;
uniform vec3 u_cameraPos;
out vec4 fragColor;
#include "Colour"
#include "Lights"
#include "Shadow"

// A software rasteriser runs both sides of every branch, even one on a uniform, so what a
// draw does not need is left out when the program is built (ShaderFeatures.h): the main
// texture's read, the shadow taps, the point lights' loop.

void main() {
    vec4 base = _Color * v_color;
#if VARNO_MAIN_TEXTURE
    base *= texture(_MainTex, v_uv);
#endif
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(v_normal);
    vec3 v = normalize(u_cameraPos - v_world);

    vec3 light = Ambient(n);
    vec3 specular = vec3(0.0);
    float gloss = clamp(_Glossiness, 0.0, 1.0);
    if (u_hasLight != 0) {
        vec3 l = normalize(u_lightDir);
        float ndl = dot(n, -l);
        float shadow = Shadow(v_shadowPos, ndl);
        light += u_lightColor * Wrapped(ndl) * shadow;
        vec3 h = normalize(-l + v);
        float power = mix(8.0, 96.0, gloss);
        specular += u_lightColor * pow(max(dot(n, h), 0.0), power) * (0.04 + 0.4 * gloss) * shadow * step(0.0, ndl);
    }
#if VARNO_POINT_LIGHTS
    light += PointLights(v_world, n);
#endif
    // A faint rim lifts silhouettes off the background.
    float facing = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = facing * facing * facing * 0.18;
    vec3 color = albedo * light + specular + rim * (albedo * 0.6 + u_ambient * 0.4) + ToLinear(_EmissionColor.rgb);
    fragColor = vec4(ToGamma(color), base.a);
}
)";

// Multiplies the colours as they are stored, with no trip through linear space, so an unlit
// material shows its authored colour.
const std::string kUnlitFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_uv;
uniform vec4 _Color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = _Color * texture(_MainTex, v_uv) * v_color; }
)";

// Applies the model matrix and then u_lightViewProj, as kMeshVertex does for v_shadowPos, so
// stored and compared depths agree.
const std::string kDepthVertex = R"(#version 330 core
in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_lightViewProj;
void main() { gl_Position = u_lightViewProj * u_model * vec4(a_position, 1.0); }
)";

// Empty because depth is written without any help from the fragment stage.
const std::string kDepthFragment = R"(#version 330 core
void main() {}
)";

// No model matrix: positions must arrive in world space. a_uv.xy carries the offset from the
// particle's centre, and kParticleFragment fades from radius 0.55 to nothing at 1.
const std::string kParticleVertex = R"(#version 330 core
in vec3 a_position;
in vec4 a_color;
in vec4 a_uv;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec4 v_color;
out vec2 v_corner;
void main() {
    v_color = a_color;
    v_corner = a_uv.xy;
    gl_Position = u_projection * u_view * vec4(a_position, 1.0);
}
)";

// Round, soft-edged particles: no texture needed for splashes, puffs and confetti dots.
const std::string kParticleFragment = R"(#version 330 core
in vec4 v_color;
in vec2 v_corner;
out vec4 fragColor;
void main() {
    float r = length(v_corner);
    float a = v_color.a * (1.0 - smoothstep(0.55, 1.0, r));
    if (a <= 0.002) discard;
    fragColor = vec4(v_color.rgb, a);
}
)";

// Positions are in pixels from the bottom left: on an 800 x 600 screen, (0, 0) maps to (-1, -1)
// and (400, 300) to the centre. The fixed locations must match the vertex layout of the drawing
// code. An i_shape.w of 10 means a blur of 8, so kUiFragment fades the shadow from 4 pixels inside
// the edge to 8 outside it.
const std::string kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 i_position;
layout(location = 1) in vec2 i_uv;
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec2 i_local;
layout(location = 4) in vec4 i_shape;
uniform vec2 u_screenSize;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_local;
out vec4 v_shape;
void main() {
    v_uv = i_uv;
    v_color = i_color;
    v_local = i_local;
    v_shape = i_shape;
    gl_Position = vec4(i_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// shape: x, y half size in pixels (0: no shape), z corner radius, w mode: 0 colour texture,
// 1 coverage mask of a font atlas, 2 + blur a soft shadow of the rounded shape fading out
// over `blur` pixels.
const std::string kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in vec2 v_local;
in vec4 v_shape;
uniform sampler2D u_texture;
out vec4 fragColor;
float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
void main() {
    vec4 c = v_color;
    if (v_shape.w > 1.5) {
        float blur = max(v_shape.w - 2.0, 1.0);
        float d = RoundedBox(v_local, v_shape.xy, v_shape.z);
        c.a *= 1.0 - smoothstep(-blur * 0.5, blur, d);
        if (c.a <= 0.002) discard;
        fragColor = c;
        return;
    }
    vec4 tex = texture(u_texture, v_uv);
    if (v_shape.w > 0.5) c.a *= tex.r; else c *= tex;
    if (v_shape.x > 0.0) {
        float d = RoundedBox(v_local, v_shape.xy, v_shape.z);
        c.a *= clamp(0.5 - d, 0.0, 1.0);
    }
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Vertices 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), hence corners (-1, -1), (3, -1) and (-1,
// 3). The part inside the screen has v_uv running from 0 to 1, with no diagonal seam as two
// triangles would have.
const std::string kBlitVertex = R"(#version 330 core
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is copied along with colour, which is why blending has to be off for a plain copy.
const std::string kBlitCopyFragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, v_uv); }
)";

}  // namespace varno::engine::gl::shaders
