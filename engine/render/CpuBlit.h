#pragma once
// CpuBlit: a blit on the textures' CPU copies, for backends without a GPU (the null
// renderer, test backends). The source is resampled to the destination's size (nearest
// texel). Without a material it is a plain copy. Shaders cannot run here, so a blit
// through a material combines: each destination texel is the per-channel maximum of the
// source texel and the matching texel of every render texture the material holds (for
// example a previous mask under "_PrevTex") - the merge that mask accumulation needs.
// A texture without a CPU copy reads as transparent black; the screen (nullptr) has no
// CPU copy, so a blit into it does nothing and a blit from it reads black.
namespace varno::engine {

class Material;
class RenderTexture;

void CpuBlit(RenderTexture* source, RenderTexture* dest, const Material* material);

}  // namespace varno::engine
