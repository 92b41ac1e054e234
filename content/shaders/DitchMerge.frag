#version 330 core
// Merges the ditch camera's new image (_MainTex) into the mask so far (_PrevTex): a texel
// once covered stays covered, so the mask remembers every place the candy has dipped.
// The image, the mask and the target written are one size (all made from the camera's
// target), so each texel is read as it is: filtering would cost a software rasteriser
// more than the merge itself and change nothing.
uniform sampler2D _MainTex;
uniform sampler2D _PrevTex;
out vec4 fragColor;
void main() {
    ivec2 texel = ivec2(gl_FragCoord.xy);
    fragColor = max(texelFetch(_MainTex, texel, 0), texelFetch(_PrevTex, texel, 0));
}
