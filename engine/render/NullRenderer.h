#pragma once
// NullRenderer: the backend of headless runs and tests. It draws no geometry; it counts
// frames and camera passes, and keeps render textures as CPU images - a camera that clears
// to a solid colour fills its texture with that colour, so code that reads a texture back
// finds a real image of the right size.
#include "engine/render/IRenderer.h"

#include <cstdint>

namespace varno::engine {

class NullRenderer final : public IRenderer {
public:
    void BeginFrame(std::int64_t frameCount) override;
    void Render(const RenderFrame& frame) override;
    void EndFrame() override;
    // A texture's CPU image (transparent black until a camera drew into it); empty for
    // the screen, which has no image headless.
    std::vector<std::uint8_t> ReadPixels(RenderTexture* target) override;

    // Frames ended so far, and camera passes drawn so far.
    std::int64_t FramesRendered() const { return m_frames; }
    std::int64_t CameraPasses() const { return m_cameraPasses; }
    // The frame count of the last BeginFrame.
    std::int64_t LastFrameCount() const { return m_lastFrameCount; }

private:
    std::int64_t m_frames = 0;
    std::int64_t m_cameraPasses = 0;
    std::int64_t m_lastFrameCount = 0;
};

}  // namespace varno::engine
