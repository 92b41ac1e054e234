#version 330 core
// Merges the ditch camera's new image (_MainTex) into the mask so far (_PrevTex): a texel
// once covered stays covered, so the mask remembers every place the candy has dipped.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform sampler2D _PrevTex;
out vec4 fragColor;
void main() { fragColor = max(texture(_MainTex, v_uv), texture(_PrevTex, v_uv)); }
