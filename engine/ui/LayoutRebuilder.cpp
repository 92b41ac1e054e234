#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/ChangeStamp.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"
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
    m_membershipChanged = true;
}

void LayoutRebuilder::Remove(LayoutController& controller) {
    std::erase_if(m_controllers, [&](const Ref<LayoutController>& c) { return !c || c.Get() == &controller; });
    m_membershipChanged = true;
}

void LayoutRebuilder::Live(const RectTransform* under, std::vector<LayoutController*>& ordered) const {
    std::erase_if(m_controllers, [](const Ref<LayoutController>& c) { return !c; });
    m_entries.clear();
    for (const auto& ref : m_controllers) {
        LayoutController* c = ref.Get();
        if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
        if (under && !c->transform().IsChildOf(*under)) continue;
        m_entries.push_back({c, Depth(c->transform()), c->LayoutPass(), m_entries.size()});
    }
    // The registration order as the last key keeps the sort stable without the buffer
    // std::stable_sort would take on every full pass.
    std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.pass != b.pass ? a.pass < b.pass : a.order < b.order;
    });
    ordered.clear();
    for (const Entry& e : m_entries) ordered.push_back(e.controller);
}

void LayoutRebuilder::RunAll(const std::vector<LayoutController*>& ordered, std::size_t first) {
    for (std::size_t i = first; i < ordered.size(); ++i) ordered[i]->SetLayout();
}

void LayoutRebuilder::RebuildAll() {
    const std::uint64_t stamp = ChangeStamp::Current();
    if (m_membershipChanged || stamp != m_passStamp) {
        m_membershipChanged = false;
        m_passStamp = stamp;
        m_engine.Get<CanvasRegistry>().RootCanvases(m_roots);
        for (Canvas* canvas : m_roots) canvas->Refresh();
        Live(nullptr, m_order);
        RunAll(m_order, 0);
        return;
    }
    // Nothing a tracking controller reads has changed since the last full pass, which left
    // them settled: only the others need running. Should one of those change something,
    // the controllers after it hear of it in this frame, as in a full pass.
    for (std::size_t i = 0; i < m_order.size(); ++i) {
        LayoutController* c = m_order[i];
        if (c->TracksLayoutInputs()) continue;
        c->SetLayout();
        if (ChangeStamp::Current() != stamp || m_membershipChanged) {
            RunAll(m_order, i + 1);
            return;
        }
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<LayoutController*> ordered;
    Of(root).Live(&root, ordered);
    RunAll(ordered, 0);
}

}  // namespace varno::engine
