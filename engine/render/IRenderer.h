#pragma once
// IRenderer: the backend that turns the render model into pixels. The RenderSystem calls it
// once per frame with BeginFrame, then Render for each camera in drawing order, then
// EndFrame. The null renderer serves headless runs and tests; the desktop program installs
// an OpenGL one.
//
// Render textures: a backend draws a frame whose target is set into that texture (making
// its GPU object on first use; it may keep it in the texture's backend slot) and answers
// ReadPixels with the texture's colour.
#include "engine/render/RenderFrame.h"

#include <cstdint>
#include <vector>

namespace varno::engine {

class RenderTexture;

class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual void BeginFrame(std::int64_t /*frameCount*/) {}
    virtual void Render(const RenderFrame& frame) = 0;
    virtual void EndFrame() {}

    // The colour of `target` (nullptr: the screen) as RGBA8, rows from the bottom up; a
    // texture's CPU copy is brought up to date as well. Empty when the backend has no image.
    virtual std::vector<std::uint8_t> ReadPixels(RenderTexture* target) = 0;
};

}  // namespace varno::engine
