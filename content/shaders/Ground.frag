#version 330 core
// The pixel's half of Ground.vert: the shadow over the light the vertices worked out.
in vec3 v_unshadowed;
in vec3 v_sunlit;
in float v_ndl;
in float v_alpha;
in vec4 v_shadowPos;
out vec4 fragColor;
#include "Colour"
#define SHADOW_ONE_TAP 1
#include "Shadow"

void main() { fragColor = vec4(ToGamma(v_unshadowed + v_sunlit * Shadow(v_shadowPos, v_ndl)), v_alpha); }
