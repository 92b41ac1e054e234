#version 330 core
// Broad, flat-coloured ground (the meadow): lit once a vertex instead of once a pixel. Its
// cells are flat colours whose light changes only from cell to cell, so the interpolated
// light looks the same, and a plane that covers much of the screen costs a software
// rasteriser a fraction of the standard shading. What stays a pixel's work is the shadow,
// whose edges cross the cells. No main texture is read: ground that has one draws with the
// standard shader.
in vec3 a_position;
in vec3 a_normal;
in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view;
uniform mat4 u_projection;
uniform mat4 u_normalMatrix;
uniform mat4 u_lightViewProj;
uniform vec4 _Color;
uniform float _Glossiness;
uniform vec4 _EmissionColor;
uniform vec3 u_cameraPos;
out vec3 v_unshadowed;  // linear: ambient, rim, emission
out vec3 v_sunlit;      // linear: the main light's diffuse and specular, before the shadow
out float v_ndl;
out float v_alpha;
out vec4 v_shadowPos;
#include "Colour"
#include "Lights"

void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    vec4 base = _Color * a_color;
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(mat3(u_normalMatrix) * a_normal);
    vec3 v = normalize(u_cameraPos - world.xyz);

    vec3 light = Ambient(n);
#if VARNO_POINT_LIGHTS
    light += PointLights(world.xyz, n);
#endif
    float facing = 1.0 - clamp(dot(n, v), 0.0, 1.0);
    float rim = facing * facing * facing * 0.18;
    v_unshadowed = albedo * light + rim * (albedo * 0.6 + u_ambient * 0.4) + ToLinear(_EmissionColor.rgb);
    v_sunlit = vec3(0.0);
    v_ndl = 1.0;
    if (u_hasLight != 0) {
        vec3 l = normalize(u_lightDir);
        float ndl = dot(n, -l);
        float gloss = clamp(_Glossiness, 0.0, 1.0);
        vec3 h = normalize(-l + v);
        float specular = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * (0.04 + 0.4 * gloss) * step(0.0, ndl);
        v_sunlit = u_lightColor * (albedo * Wrapped(ndl) + specular);
        v_ndl = ndl;
    }
    v_alpha = base.a;
    v_shadowPos = u_lightViewProj * world;
    gl_Position = u_projection * u_view * world;
}
