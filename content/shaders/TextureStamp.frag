#version 330 core
// Stamps _RenderTex, tinted by _Color, over the image so far (_BlendTex) at the place
// _Texture_ST gives: xy the stamp's centre offset from the image's centre and zw its size,
// both as shares of the image. Outside the stamp the image stays as it was.
in vec2 v_uv;
uniform sampler2D _BlendTex;
uniform sampler2D _RenderTex;
uniform vec4 _Texture_ST;
uniform vec4 _Color;
out vec4 fragColor;
void main() {
    vec4 below = texture(_BlendTex, v_uv);
    vec2 local = (v_uv - 0.5 - _Texture_ST.xy) / max(_Texture_ST.zw, vec2(1e-6)) + 0.5;
    vec4 stamp = vec4(0.0);
    if (all(greaterThanEqual(local, vec2(0.0))) && all(lessThanEqual(local, vec2(1.0))))
        stamp = texture(_RenderTex, local) * _Color;
    fragColor = vec4(mix(below.rgb, stamp.rgb, stamp.a), max(below.a, stamp.a));
}
