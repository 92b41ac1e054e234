/*
 * Finds the canvas a graphic belongs to and tests screen points against its rectangle.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace varno::engine {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Canvas* Graphic::canvas() const {
    // Disabled canvases are skipped, so a graphic under a disabled nested canvas resolves to the
    // next enabled one above.
    for (Transform* t = &transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!m_raycastTarget || !isActiveAndEnabled() || IsDestroying()) return false;
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

}  // namespace varno::engine
