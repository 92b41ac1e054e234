#pragma once
// ShadowMap: the depth image of the scene as the directional light sees it, covering what
// the camera sees up to the shadow distance. The covered region is a sphere around that
// part of the view, snapped to whole shadow texels, so shadows neither swim nor shimmer
// as the camera moves and turns; it reaches back towards the light far enough to include
// every caster whose shadow can fall into it.
#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

#include <GL/glew.h>

#include <span>

namespace varno::engine::gl {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return m_size; }
    GLuint texture() const { return m_depth; }

    // World space to the map's clip space for a view whose corners up to the shadow
    // distance are `sliceCorners`, lit along `lightDirection`, with these casters.
    Matrix4 Fit(std::span<const Vector3> sliceCorners, const Vector3& lightDirection,
                std::span<const Bounds> casters) const;

    // Binds and clears the map for drawing casters; the caller restores its framebuffer.
    void BeginCasters() const;

private:
    int m_size;
    GLuint m_framebuffer = 0;
    GLuint m_depth = 0;
};

}  // namespace varno::engine::gl
