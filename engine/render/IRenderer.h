#pragma once
// IRenderer: the backend that turns the render model into pixels. The RenderSystem calls it
// once per frame with BeginFrame, then Render for each camera in drawing order, then
// EndFrame. The null renderer serves headless runs and tests; the desktop program installs
// an OpenGL one.
//
// Render textures: a backend draws a frame whose target is set into that texture (making
// its GPU object on first use; it may keep it in the texture's backend slot) and answers
// ReadPixels with the texture's colour.
//
// Render-pass commands (CommandBuffer.h) reach the backend already resolved: Blit copies
// `source` into `dest` (nullptr: the screen) through a material's shader or plainly, and
// BeginSample/EndSample bracket named profiling sections. The default Blit works on the
// textures' CPU copies (see CpuBlit.h), which is what the null renderer uses.
#include "engine/math/Math.h"
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace varno::engine {

class Material;
class RenderTexture;

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // False: the backend wants no camera drawn this frame; the render system then calls only
    // BeginFrame and EndFrame.
    virtual bool VisitsCameras() const { return true; }

    virtual void BeginFrame(std::int64_t /*frameCount*/) {}
    virtual void Render(const RenderFrame& frame) = 0;
    virtual void EndFrame() {}

    // The colour of `target` (nullptr: the screen) as RGBA8, rows from the bottom up; a
    // texture's CPU copy is brought up to date as well. Empty when the backend has no image.
    virtual std::vector<std::uint8_t> ReadPixels(RenderTexture* target) = 0;

    // `pass` chooses the shader pass of the material (0 for one-pass shaders).
    virtual void Blit(RenderTexture* source, RenderTexture* dest, const Material* material, int pass,
                      const RenderFrame& frame);
    // Clears a render texture's colour (not its depth) to `color`, outside any camera.
    // The default fills the texture's CPU copy, which is what the null renderer keeps.
    virtual void ClearTarget(RenderTexture* target, const Color& color);
    virtual void BeginSample(std::string_view /*name*/) {}
    virtual void EndSample(std::string_view /*name*/) {}
};

}  // namespace varno::engine
