#pragma once
// ScreenTargets: the image a frame is drawn into before it reaches the window - a colour and
// depth target at the screen's size (multisampled when asked), resolved into a texture that
// render passes can sample, then copied to the window's back buffer,
// scaled when the window's drawable size differs.
#include <GL/glew.h>

#include <cstdint>
#include <vector>

namespace varno::engine::gl {

class ScreenTargets {
public:
    explicit ScreenTargets(int samples) : m_samples(samples) {}
    ~ScreenTargets();
    ScreenTargets(const ScreenTargets&) = delete;
    ScreenTargets& operator=(const ScreenTargets&) = delete;

    // Makes the targets at this size, unless they have it already (a new size drops the
    // finished frame).
    void Ensure(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int samples() const { return m_samples; }
    // Where cameras draw.
    GLuint framebuffer() const { return m_drawFramebuffer; }
    // The image so far, once Resolve has run.
    GLuint resolvedTexture() const { return m_resolvedColor; }

    void Resolve();
    // Resolves the finished frame (when multisampled) and copies it to the window's
    // framebuffer at this size.
    void Present(int width, int height);
    // The last presented frame, rows from the bottom up; empty before the first. Read it
    // before the next frame begins: a single-sampled frame is kept where it was drawn.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Destroy();
    // Where the finished frame is: the resolved image, or the drawn one if single-sampled.
    GLuint FinishedFramebuffer() const;

    int m_samples;
    int m_width = 0, m_height = 0;
    GLuint m_drawFramebuffer = 0, m_drawColor = 0, m_drawDepth = 0;
    GLuint m_resolveFramebuffer = 0, m_resolvedColor = 0;
    bool m_hasFrame = false;
};

}  // namespace varno::engine::gl
