/*
 * Owns an off-screen colour and depth target and copies its picture to the window. Ensure comes
 * first and remakes everything when the size changes; Present marks a frame as finished, which is
 * what lets ReadPixels return data. With more than one sample the picture passes through a second,
 * single-sampled framebuffer; otherwise the draw framebuffer itself is the source for both.
 */
#include "engine/gl/ScreenTargets.h"

#include "engine/debug/Log.h"

namespace varno::engine::gl {

ScreenTargets::~ScreenTargets() { Destroy(); }

// Costs almost nothing when the size is unchanged. Remaking discards the old picture and changes
// the framebuffer binding.
void ScreenTargets::Ensure(int width, int height) {
    if (m_drawFramebuffer && width == m_width && height == m_height) return;
    Destroy();
    m_width = width;
    m_height = height;
    // Zero samples asks GL for ordinary single-sampled storage, so the same calls serve both
    // cases.
    const int samples = m_samples > 1 ? m_samples : 0;

    glGenRenderbuffers(1, &m_drawColor);
    glBindRenderbuffer(GL_RENDERBUFFER, m_drawColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, m_width, m_height);
    glGenRenderbuffers(1, &m_drawDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_drawDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, m_width, m_height);
    glGenFramebuffers(1, &m_drawFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_drawFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_drawColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_drawDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("The frame buffer ({}x{}, {} samples) is not complete", m_width, m_height, m_samples);

    glGenTextures(1, &m_resolvedColor);
    glBindTexture(GL_TEXTURE_2D, m_resolvedColor);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter needs mipmaps and this texture has only level 0, so it would be
    // incomplete for sampling without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenFramebuffers(1, &m_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_resolvedColor, 0);
    // The new storage holds no picture yet, so ReadPixels answers empty until the next Present.
    m_hasFrame = false;
}

void ScreenTargets::Destroy() {
    if (!m_drawFramebuffer) return;
    glDeleteFramebuffers(1, &m_drawFramebuffer);
    glDeleteFramebuffers(1, &m_resolveFramebuffer);
    GLuint renderbuffers[2] = {m_drawColor, m_drawDepth};
    glDeleteRenderbuffers(2, renderbuffers);
    glDeleteTextures(1, &m_resolvedColor);
    // Zeroed names make a second Destroy do nothing and make Ensure build again.
    m_drawFramebuffer = m_resolveFramebuffer = m_drawColor = m_drawDepth = m_resolvedColor = 0;
}

void ScreenTargets::Resolve() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_drawFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_resolveFramebuffer);
    // Both rectangles match because a multisampled blit can't scale; Present does any scaling
    // afterwards, from the resolved copy.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, m_width, m_height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

GLuint ScreenTargets::FinishedFramebuffer() const {
    return m_samples > 1 ? m_resolveFramebuffer : m_drawFramebuffer;
}

void ScreenTargets::Present(int width, int height) {
    // A single-sampled frame goes to the window as it is: resolving it first would be one
    // more full-screen copy, which a software rasteriser pays for pixel by pixel.
    if (m_samples > 1) Resolve();
    m_hasFrame = true;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Equal sizes copy pixel for pixel; filtering is used only when the window differs from the
    // frame.
    glBlitFramebuffer(0, 0, m_width, m_height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      width == m_width && height == m_height ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

std::vector<std::uint8_t> ScreenTargets::ReadPixels() const {
    if (!m_hasFrame) return {};
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(m_width) * m_height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, FinishedFramebuffer());
    // Rows come bottom first, as GL orders them, at four bytes a pixel: 640x480 fills 1,228,800
    // bytes.
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace varno::engine::gl
