/*
 * Owns a depth texture with its framebuffer and works out the light's matrix for it. Fit is pure
 * arithmetic and touches no GL state; BeginCasters prepares the target, after which the caller
 * draws. The matrix from Fit must serve both for drawing the casters and for looking points up in
 * the map, or the two will not line up.
 */
#include "engine/gl/ShadowMap.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace varno::engine::gl {

ShadowMap::ShadowMap(int size) : m_size(size) {
    glGenTextures(1, &m_depth);
    glBindTexture(GL_TEXTURE_2D, m_depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Hardware comparison gives each tap a bilinear 2x2 filter for free.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A tap yields 1, lit, when the point's depth is no greater than the stored one.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &m_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_depth, 0);
    // There is no colour attachment, and a framebuffer whose draw or read buffer names a missing
    // one is incomplete in GL 3.3.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_depth);
}

Matrix4 ShadowMap::Fit(std::span<const Vector3> sliceCorners, const Vector3& lightDirection,
                       std::span<const Bounds> casters) const {
    Vector3 centre(0.0f);
    for (const Vector3& c : sliceCorners) centre += c;
    centre /= static_cast<float>(std::max<std::size_t>(1, sliceCorners.size()));
    float radius = 0.0f;
    for (const Vector3& c : sliceCorners) radius = std::max(radius, glm::length(c - centre));
    // Keeps the texel size above zero when the corners coincide or there are none, as it is
    // divided by below.
    radius = std::max(radius, 0.5f);

    // Normalising a zero vector would give NaN, so a light without direction shines straight down.
    Vector3 dir = glm::length(lightDirection) > 0.0f ? glm::normalize(lightDirection) : Vector3(0, -1, 0);
    // lookAt needs an up vector that is not parallel to the view; within about 8 degrees of
    // vertical, Z takes over.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    // The eye stays at the world origin, so the texel grid does not move with the camera.
    Matrix4 lightView = glm::lookAt(Vector3(0.0f), dir, up);

    // Snap the centre to whole texels of the map in light space.
    Vector3 c = Vector3(lightView * Vector4(centre, 1.0f));
    // With radius 16 and a 2048 map a texel is 32 / 2048 = 0.015625; a centre x of 0.05 is 3.2
    // texels and snaps to 3, or 0.046875.
    float texel = 2.0f * radius / static_cast<float>(m_size);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;

    // Light space looks down -Z: larger z is nearer the light.
    float nearZ = c.z + radius;
    float farZ = c.z - radius;
    for (const Bounds& b : casters) {
        Vector3 mn = b.min(), mx = b.max();
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: 5 is binary 101, giving max x, min y, max z.
            Vector3 p((i & 1) ? mx.x : mn.x, (i & 2) ? mx.y : mn.y, (i & 4) ? mx.z : mn.z);
            Vector3 l = Vector3(lightView * Vector4(p, 1.0f));
            // A wide box can cover the region while its corners lie outside, hence the margin of
            // twice its extents.
            if (l.x < c.x - radius - b.extents.x * 2 || l.x > c.x + radius + b.extents.x * 2) continue;
            if (l.y < c.y - radius - b.extents.y * 2 || l.y > c.y + radius + b.extents.y * 2) continue;
            nearZ = std::max(nearZ, l.z);
        }
    }
    nearZ += 1.0f;
    // ortho takes distances along the view, so the signs flip: nearZ 12 and farZ -15 become planes
    // at -12 and 15.
    Matrix4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, -nearZ, -farZ);
    return projection * lightView;
}

void ShadowMap::BeginCasters() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glViewport(0, 0, m_size, m_size);
    // glClear obeys both the scissor box and the depth mask, so a leftover of either would leave
    // old depths behind.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace varno::engine::gl
