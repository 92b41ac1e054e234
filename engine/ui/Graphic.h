#pragma once
// Graphic: the base of every UI component that draws something (Image, Text). It carries
// the colour and whether the graphic catches pointer hits (raycastTarget); hit testing and
// the renderer both read the object's RectTransform for where it is.
#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"

namespace varno::engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }

    // Whether the graphic takes part in hit testing at all. On by default.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool raycastTarget) { m_raycastTarget = raycastTarget; }

    // The object's rectangle transform, or nullptr for an object made with a plain Transform
    // (such a graphic has no area: it is never hit and not laid out).
    RectTransform* rectTransform() const;
    // The nearest Canvas above (or on) this object, or nullptr when it is not under a canvas.
    Canvas* canvas() const;

    // True when the screen point (pixels, origin bottom left) lies on this graphic and it can
    // be hit: raycastTarget, active and enabled, inside its rectangle. Groups above are
    // judged by the event system, not here.
    virtual bool Raycast(const Vector2& screenPoint) const;

    // The colour of the vertex at `uv` (0..1 across the graphic's rectangle) once the
    // renderer has built the graphic's vertices: the graphic's colour, unless a subclass
    // colours its vertices itself (gradients). Alphas of canvas groups still apply on top.
    virtual Color VertexColor(const Vector2& /*uv*/) const { return m_color; }

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;

private:
    Color m_color{};
    bool m_raycastTarget = true;
};

}  // namespace varno::engine
