/*
 * Holds references to canvases that may go empty and filters them at each query; the overloads
 * returning a list wrap those that fill the caller's vector.
 */
#include "engine/ui/CanvasRegistry.h"

#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace varno::engine {

CanvasRegistry::CanvasRegistry(Engine&) {}

CanvasRegistry& CanvasRegistry::Of(const Component& component) {
    return component.gameObject().manager().engine().Get<CanvasRegistry>();
}

void CanvasRegistry::Add(Canvas& canvas) {
    // Dropping an earlier entry first prevents duplicates and moves a canvas that is added again
    // to the end of the order.
    Remove(canvas);
    m_canvases.emplace_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

void CanvasRegistry::Canvases(std::vector<Canvas*>& out) const {
    // Queries prune too, which is why the list is mutable; the loop below can then dereference
    // each entry unchecked.
    std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
    out.clear();
    for (const auto& c : m_canvases)
        if (c->isActiveAndEnabled() && !c->IsDestroying()) out.push_back(c.Get());
}

void CanvasRegistry::RootCanvases(std::vector<Canvas*>& out) const {
    Canvases(out);
    std::erase_if(out, [](Canvas* c) { return !c->isRootCanvas(); });
}

std::vector<Canvas*> CanvasRegistry::Canvases() const {
    std::vector<Canvas*> live;
    Canvases(live);
    return live;
}

std::vector<Canvas*> CanvasRegistry::RootCanvases() const {
    std::vector<Canvas*> roots;
    RootCanvases(roots);
    return roots;
}

}  // namespace varno::engine
