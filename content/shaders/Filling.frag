#version 330 core
// A platform's filling, lit like the standard surfaces, with the trail the candy has
// pulled through it: where the ditch mask is set the filling is carved - darker, with a
// soft rim along the trail's edge. The VARNO_ switches are set by the renderer for each
// draw: a software rasteriser runs every branch, so what a draw does not need is left out.
//
// DitchWorldSpace = (min x, min z, size x, size z) of the mask's ground rectangle. The
// ditch camera looks up with +z as its image's up, so the mask's u runs towards -x.
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
in vec2 v_uv;
in vec4 v_shadowPos;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform float _TrailDarkness;
uniform sampler2D DitchMask;
uniform vec4 DitchWorldSpace;
out vec4 fragColor;
#include "Colour"
#include "Lights"
#include "Shadow"

// How much of the trail covers this point, and how near it is to the trail's edge: 0
// outside the mask's rectangle and while no mask is published (an unset texture reads as a
// 1x1 white one). The mask is a coarse picture of where the candy has been - read as it
// is, its texels show as steps along the trail, the bigger the more screen pixels one
// texel covers. A tent-filtered read (four taps around the point) gives a smooth field
// whose half-way line is the trail's edge; the trail is cut there and softened over about
// one screen pixel, so the edge is a smooth curve at any window size.
float Trail(vec3 world, out float rim) {
    rim = 0.0;
    if (DitchWorldSpace.z <= 0.0 || DitchWorldSpace.w <= 0.0) return 0.0;
    ivec2 size = textureSize(DitchMask, 0);
    if (size.x <= 1) return 0.0;
    vec2 uv = vec2(1.0 - (world.x - DitchWorldSpace.x) / DitchWorldSpace.z,
                   (world.z - DitchWorldSpace.y) / DitchWorldSpace.w);
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) return 0.0;
    // Four bilinear reads half a texel off the point on each axis weigh the texels around
    // it 1-2-1 (a tent over three texels), and cancel the texel grid's own ripple.
    vec2 o = 0.5 / vec2(size);
    float field = 0.25 * (texture(DitchMask, uv + vec2(-o.x, -o.y)).a + texture(DitchMask, uv + vec2(o.x, -o.y)).a +
                          texture(DitchMask, uv + vec2(-o.x, o.y)).a + texture(DitchMask, uv + vec2(o.x, o.y)).a);
    float soft = max(fwidth(field) * 0.75, 1e-3);
    rim = clamp(1.0 - abs(field - 0.5) * 5.0, 0.0, 1.0);
    return smoothstep(0.5 - soft, 0.5 + soft, field);
}

void main() {
    vec4 base = _Color * v_color;
#if VARNO_MAIN_TEXTURE
    base *= texture(_MainTex, v_uv);
#endif
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(v_normal);

    float edge = 0.0;
    float trail = Trail(v_world, edge);
    float darkness = _TrailDarkness > 0.0 ? _TrailDarkness : 0.35;
    // The carved floor is darker; its rim catches a little light.
    albedo *= mix(1.0, 1.0 - darkness, trail);
    albedo += albedo * edge * 0.25;

    vec3 light = Ambient(n);
    if (u_hasLight != 0) {
        float ndl = dot(n, -normalize(u_lightDir));
        light += u_lightColor * Wrapped(ndl) * Shadow(v_shadowPos, ndl);
    }
    fragColor = vec4(ToGamma(albedo * light), base.a);
}
