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
    Remove(canvas);
    m_canvases.emplace_back(&canvas);
}

void CanvasRegistry::Remove(Canvas& canvas) {
    std::erase_if(m_canvases, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> CanvasRegistry::Canvases() const {
    std::erase_if(m_canvases, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> live;
    for (const auto& c : m_canvases)
        if (c->isActiveAndEnabled() && !c->IsDestroying()) live.push_back(c.Get());
    return live;
}

std::vector<Canvas*> CanvasRegistry::RootCanvases() const {
    std::vector<Canvas*> roots = Canvases();
    std::erase_if(roots, [](Canvas* c) { return !c->isRootCanvas(); });
    return roots;
}

}  // namespace varno::engine
