/*
 * Merges the world boxes of all renderers in an object tree into one.
 */
#include "engine/render/RendererBounds.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace varno::engine {

Bounds GetRenderersBounds(const GameObject& root) {
    bool started = false;
    Bounds box;
    for (const Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
        if (!started) {
            // The first box replaces the default one instead of being merged with it, so the
            // default cannot stretch the result.
            box = renderer->bounds();
            started = true;
        } else {
            box.Encapsulate(renderer->bounds());
        }
    }
    if (!started) box = Bounds(root.transform().position(), Vector3(0.0f));
    return box;
}

}  // namespace varno::engine
