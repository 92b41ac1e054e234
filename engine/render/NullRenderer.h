#pragma once
// NullRenderer: the backend of headless runs and tests. It draws no geometry; it counts
// frames and camera passes, and keeps render textures as CPU images - a camera that clears
// to a solid colour fills its texture with that colour, so code that reads a texture back
// finds a real image of the right size, and render-pass blits combine those images (see
// CpuBlit.h).
//
// Visiting cameras costs a pass over every renderer and target texture each frame. A
// headless game reads no image back, so it turns that off (SetVisitsCameras(false)): the
// render system then only begins and ends frames, and no camera, pass or blit runs.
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

    bool VisitsCameras() const override { return m_visitsCameras; }
    void SetVisitsCameras(bool visits) { m_visitsCameras = visits; }

    // Frames ended so far, and camera passes drawn so far.
    std::int64_t FramesRendered() const { return m_frames; }
    std::int64_t CameraPasses() const { return m_cameraPasses; }
    // The frame count of the last BeginFrame.
    std::int64_t LastFrameCount() const { return m_lastFrameCount; }

private:
    std::int64_t m_frames = 0;
    std::int64_t m_cameraPasses = 0;
    std::int64_t m_lastFrameCount = 0;
    bool m_visitsCameras = true;
};

}  // namespace varno::engine
