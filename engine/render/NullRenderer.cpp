/*
 * Stands in for a graphics backend by counting passes and frames and touching only the CPU images
 * of render textures.
 */
#include "engine/render/NullRenderer.h"

#include "engine/render/RenderTexture.h"

namespace varno::engine {

void NullRenderer::BeginFrame(std::int64_t frameCount) { m_lastFrameCount = frameCount; }

void NullRenderer::Render(const RenderFrame& frame) {
    // Counted before the target check, so passes to the screen count too.
    ++m_cameraPasses;
    if (!frame.target) return;
    if (frame.clearFlags == CameraClearFlags::SolidColor)
        frame.target->Fill(ToColor32(frame.clearColor));
    else
        frame.target->WritablePixels();  // the image exists from the first pass on
}

void NullRenderer::EndFrame() { ++m_frames; }

std::vector<std::uint8_t> NullRenderer::ReadPixels(RenderTexture* target) {
    if (!target) return {};
    return target->WritablePixels();
}

}  // namespace varno::engine
