/*
 * Fits a root canvas to the screen and answers sorting, scale and size questions by climbing to
 * the canvases above. Enabling registers the canvas, subscribes it to screen changes and runs
 * Refresh; disabling undoes the first two. Refresh leaves nested canvases alone.
 */
#include "engine/ui/Canvas.h"

#include "engine/debug/Log.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/runtime/Engine.h"

namespace varno::engine {
namespace {

// The nearest enabled canvas strictly above the object.
Canvas* CanvasAbove(const GameObject& object) {
    // Starts at the parent, so a canvas on the object itself is not found. Disabled canvases are
    // passed over, so toggling one can change which canvas is the root.
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

Screen& ScreenOf(const Component& c) { return c.gameObject().manager().engine().Get<Screen>(); }

}  // namespace

// The screen subscription is not copied, because its callback captures the original's `this`; a
// copy subscribes in its own OnEnable.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      m_renderMode(other.m_renderMode),
      m_sortingOrder(other.m_sortingOrder),
      m_overrideSorting(other.m_overrideSorting),
      m_worldCamera(other.m_worldCamera),
      m_planeDistance(other.m_planeDistance) {}

bool Canvas::isRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (Canvas* above = CanvasAbove(root->gameObject())) root = above;
    return const_cast<Canvas*>(root);
}

int Canvas::effectiveSortingOrder() const {
    const Canvas* c = this;
    // Climbs to the first canvas that overrides sorting, or else to the root. Under a root of
    // order 5, a plain child gets 5 and an overriding child keeps its own.
    while (!c->m_overrideSorting) {
        Canvas* above = CanvasAbove(c->gameObject());
        if (!above) break;
        c = above;
    }
    return c->m_sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    auto* scaler = root->GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1.0f;
    return scaler->ComputeScaleFactor(ScreenOf(*this).info().size());
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(gameObject()); }

Vector2 Canvas::size() const {
    const Canvas* root = rootCanvas();
    if (RectTransform* rt = root->rectTransform()) return rt->rect().size();
    return ScreenOf(*this).info().size() / root->scaleFactor();
}

void Canvas::Refresh() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Vector2 screen = ScreenOf(*this).info().size();
    float scale = scaleFactor();
    // On a 1920x1080 screen with scale 2 the rect is 960x540, centred at (960, 540); the local
    // scale of 2 then makes it cover the screen exactly.
    rt->SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rt->SetPivot(Vector2(0.5f));
    rt->SetSizeDelta(screen / scale);
    rt->SetAnchoredPosition(screen * 0.5f);
    rt->SetLocalRotation(IdentityRotation());
    rt->SetLocalScale(Vector3(scale, scale, scale));
}

void Canvas::OnEnable() {
    if (!rectTransform())
        Log::Error("Canvas on '{}' needs a RectTransform (create UI objects with RectTransform::CreateObject)", name());
    CanvasRegistry::Of(*this).Add(*this);
    m_screenChanged = ScreenOf(*this).changed().SubscribeScoped([this](const ScreenInfo&) { Refresh(); });
    Refresh();
}

void Canvas::OnDisable() {
    m_screenChanged.Dispose();
    // At engine teardown the registry may already be gone; nothing to remove from then.
    if (auto* registry = gameObject().manager().engine().TryGet<CanvasRegistry>()) registry->Remove(*this);
}

void Canvas::ForceUpdateCanvases() {
    Engine& engine = Engine::Current();
    // Roots are resized first, so the layout rebuild works from current sizes.
    for (Canvas* c : engine.Get<CanvasRegistry>().RootCanvases()) c->Refresh();
    engine.Get<LayoutRebuilder>().RebuildAll();
}

}  // namespace varno::engine
