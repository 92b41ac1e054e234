#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/SceneManager.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace varno::engine {
namespace {

int Depth(const Transform& t) {
    int depth = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
    return depth;
}

}  // namespace

LayoutRebuilder::LayoutRebuilder(Engine& engine) : m_engine(engine) {
    m_hook = engine.Loop().AddHook(FramePhase::LateUpdate, "ui.layout", [this] { RebuildAll(); }, kHookOrder);
}

LayoutRebuilder::~LayoutRebuilder() { m_engine.Loop().RemoveHook(m_hook); }

LayoutRebuilder& LayoutRebuilder::Of(const Component& component) {
    return component.gameObject().manager().engine().Get<LayoutRebuilder>();
}

void LayoutRebuilder::Add(LayoutController& controller) {
    Remove(controller);
    m_controllers.emplace_back(&controller);
}

void LayoutRebuilder::Remove(LayoutController& controller) {
    std::erase_if(m_controllers, [&](const Ref<LayoutController>& c) { return !c || c.Get() == &controller; });
}

std::vector<LayoutController*> LayoutRebuilder::Live(const RectTransform* under) const {
    std::erase_if(m_controllers, [](const Ref<LayoutController>& c) { return !c; });
    struct Entry {
        LayoutController* controller;
        int depth;
        int pass;
    };
    std::vector<Entry> entries;
    for (const auto& ref : m_controllers) {
        LayoutController* c = ref.Get();
        if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
        if (under && !c->transform().IsChildOf(*under)) continue;
        entries.push_back({c, Depth(c->transform()), c->LayoutPass()});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.pass < b.pass;
    });
    std::vector<LayoutController*> ordered;
    for (const Entry& e : entries) ordered.push_back(e.controller);
    return ordered;
}

void LayoutRebuilder::RebuildAll() {
    for (Canvas* canvas : m_engine.Get<CanvasRegistry>().RootCanvases()) canvas->Refresh();
    for (LayoutController* c : Live(nullptr)) c->SetLayout();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    for (LayoutController* c : Of(root).Live(&root)) c->SetLayout();
}

}  // namespace varno::engine
