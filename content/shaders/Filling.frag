#version 330 core
// A platform's filling, lit like the standard surfaces, with the trail the candy has
// pulled through it: where the ditch mask is set the filling is carved - darker, with a
// soft rim along the trail's edge.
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
uniform vec3 u_cameraPos;
uniform vec3 u_lightDir;
uniform vec3 u_lightColor;
uniform int u_hasLight;
uniform vec3 u_ambient;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowStrength;
uniform int u_receiveShadows;
uniform vec2 u_shadowTexel;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return c * c; }
vec3 ToGamma(vec3 c) { return sqrt(max(c, vec3(0.0))); }

float Shadow(vec3 n, vec3 l) {
    if (u_receiveShadows == 0 || u_shadowStrength <= 0.0) return 1.0;
    vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float bias = mix(0.0015, 0.004, 1.0 - clamp(dot(n, -l), 0.0, 1.0));
    float ref = p.z - bias;
    vec2 o = u_shadowTexel;
    float lit = 0.25 * (texture(u_shadowMap, vec3(p.xy + vec2(-o.x, -o.y), ref)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(o.x, -o.y), ref)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(-o.x, o.y), ref)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(o.x, o.y), ref)));
    return mix(1.0, lit, u_shadowStrength);
}

// How much of the trail covers this point: 0 outside the mask's rectangle and while no
// mask is published (an unset texture reads as a 1x1 white one).
float Trail(vec3 world) {
    if (DitchWorldSpace.z <= 0.0 || DitchWorldSpace.w <= 0.0) return 0.0;
    if (textureSize(DitchMask, 0).x <= 1) return 0.0;
    vec2 uv = vec2(1.0 - (world.x - DitchWorldSpace.x) / DitchWorldSpace.z,
                   (world.z - DitchWorldSpace.y) / DitchWorldSpace.w);
    if (uv.x < 0.0 || uv.x > 1.0 || uv.y < 0.0 || uv.y > 1.0) return 0.0;
    return texture(DitchMask, uv).a;
}

void main() {
    vec4 base = _Color * texture(_MainTex, v_uv) * v_color;
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(v_normal);

    float trail = Trail(v_world);
    float darkness = _TrailDarkness > 0.0 ? _TrailDarkness : 0.35;
    // The carved floor is darker; its edge (where the mask fades) catches a little light.
    float edge = trail * (1.0 - trail) * 4.0;
    albedo *= mix(1.0, 1.0 - darkness, smoothstep(0.2, 0.8, trail));
    albedo += albedo * edge * 0.25;

    vec3 light = u_ambient * (0.8 + 0.35 * n.y);
    if (u_hasLight != 0) {
        vec3 l = normalize(u_lightDir);
        float wrapped = clamp((dot(n, -l) + 0.35) / 1.35, 0.0, 1.0);
        light += u_lightColor * wrapped * Shadow(n, l);
    }
    fragColor = vec4(ToGamma(albedo * light), base.a);
}
