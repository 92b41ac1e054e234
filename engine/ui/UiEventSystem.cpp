/*
 * Turns screen points into pointer events for UI components, and finds buttons for scripts. Hit
 * tests and button searches share one walk down the canvas trees, which numbers objects in drawing
 * order and carries the effect of canvases, groups and masks from parent to child; the findings
 * are then sorted topmost first. PointerDown stores a Press for each pointer id, PointerMove and
 * PointerUp look it up, and PointerUp removes it and decides whether it was a click. The latest
 * click is noted in m_lastClicked, which Tap and TapButton clear beforehand and read afterwards.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/debug/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <functional>

namespace varno::engine {
namespace {

// Pointer id of taps made by scripts, apart from the fingers of real input.
constexpr int kScriptPointer = -1;

// What the UI above an object does to it, as the walk down the canvas trees carries it.
struct Context {
    Canvas* canvas = nullptr;
    // Nested canvases inherit this unless they override sorting.
    int sortingOrder = 0;
    CanvasGroup::Effect effect;
    // Each of these must contain the point for a hit; an empty list means no clipping.
    std::vector<RectTransform*> masks;  // hit tests align them: not const
};

using Visitor = std::function<void(const GameObject&, const Context&, int drawIndex)>;

// Walks depth first, parent before children. The context is passed by value, so what one child
// changes does not reach its siblings, while drawIndex is shared and runs on across all roots. For
// a root with children A and B, where A has a child C, the numbers are root 0, A 1, C 2, B 3.
void Visit(const Transform& t, Context context, bool isRoot, int& drawIndex, const Visitor& visitor) {
    const GameObject& go = t.gameObject();
    // Returning here leaves out the whole subtree, not just this object.
    if (!go.activeInHierarchy() || go.IsDestroying()) return;
    // The root's own canvas is already in the context, put there by VisitCanvases.
    if (!isRoot) {
        for (Canvas* c : go.GetComponents<Canvas>()) {
            if (!c->enabled()) return;  // a switched-off nested canvas hides its subtree
            context.canvas = c;
            if (c->overrideSorting()) context.sortingOrder = c->sortingOrder();
        }
    }
    for (CanvasGroup* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // The reset must come before this group's own values are applied, so that they still
        // count. Without it, an inherited alpha of 0.5 and an own alpha of 0.5 give 0.25.
        if (g->ignoreParentGroups()) context.effect = CanvasGroup::Effect{};
        context.effect.alpha *= g->alpha();
        context.effect.interactable = context.effect.interactable && g->interactable();
        context.effect.blocksRaycasts = context.effect.blocksRaycasts && g->blocksRaycasts();
    }
    // Added before the visitor runs, so a mask also clips the graphics on its own object.
    for (RectMask2D* m : go.GetComponents<RectMask2D>())
        if (m->enabled())
            if (RectTransform* rt = RectTransform::Of(go)) context.masks.push_back(rt);
    visitor(go, context, drawIndex++);
    for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i), context, false, drawIndex, visitor);
}

// Visits every object of the enabled root canvases in drawing order.
void VisitCanvases(const std::vector<Canvas*>& rootsInDrawOrder, const Visitor& visitor) {
    int drawIndex = 0;
    for (Canvas* root : rootsInDrawOrder) {
        Context context;
        context.canvas = root;
        context.sortingOrder = root->sortingOrder();
        Visit(root->transform(), context, true, drawIndex, visitor);
    }
}

// Sorting order decides first: order 1, index 3 lies above order 0, index 9. Equal pairs compare
// false both ways, as a sort predicate requires.
bool Topmost(int orderA, int indexA, int orderB, int indexB) {
    return orderA != orderB ? orderA > orderB : indexA > indexB;
}

// Compares whole names from the last path part upwards while climbing the parents. For
// "Popup/Exit" the object must be named Exit and its parent Popup; whatever is above Popup does
// not matter. With a leading slash, "/Popup/Exit", Popup must also have no parent, which the final
// test for a null transform checks.
bool PathEndsWith(const GameObject& go, std::string_view path) {
    bool anchored = !path.empty() && path.front() == '/';
    if (anchored) path.remove_prefix(1);
    const Transform* t = &go.transform();
    while (!path.empty()) {
        // The path has more parts than the object has ancestors.
        if (!t) return false;
        std::size_t slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (t->gameObject().name() != last) return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
        t = t->parent();
    }
    return !anchored || t == nullptr;
}

}  // namespace

UiEventSystem::UiEventSystem(Engine& engine) : m_engine(engine) {}

UiEventSystem& UiEventSystem::Current() { return Engine::Current().Get<UiEventSystem>(); }

// Returns the canvases from the bottom one to the topmost, so that a larger drawIndex means drawn
// later; callers sort what they find the other way round. Layout is rebuilt first because hit
// tests and button centres depend on current rectangles.
std::vector<Canvas*> UiEventSystem::CanvasesTopFirst() {
    m_engine.Get<LayoutRebuilder>().RebuildAll();
    std::vector<Canvas*> roots = m_engine.Get<CanvasRegistry>().RootCanvases();
    // Drawing order: ascending sorting order, then the order the canvases came up.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    return roots;
}

std::vector<RaycastResult> UiEventSystem::RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> hits;
    VisitCanvases(CanvasesTopFirst(), [&](const GameObject& go, const Context& context, int drawIndex) {
        // The interactable flag is not tested, so a disabled group still receives the hit and
        // hides what is behind it.
        if (!context.effect.blocksRaycasts || context.effect.alpha <= 0.0f) return;
        for (RectTransform* mask : context.masks)
            if (!mask->ContainsScreenPoint(screenPoint)) return;
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->Raycast(screenPoint)) hits.push_back({g, context.canvas, context.sortingOrder, drawIndex});
    });
    // Graphics on the same object share a drawIndex, and the stable sort keeps them in component
    // order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
        return Topmost(a.sortingOrder, a.drawIndex, b.sortingOrder, b.drawIndex);
    });
    return hits;
}

Graphic* UiEventSystem::Raycast(const Vector2& screenPoint) {
    auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic;
}

Component* UiEventSystem::HandlerFor(const Graphic& graphic) {
    for (const Transform* t = &graphic.transform(); t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        for (std::size_t i = 0; i < go.componentCount(); ++i) {
            Component& c = go.GetComponentAt(i);
            if (!dynamic_cast<IPointerHandler*>(&c)) continue;
            // A disabled handler does not end the search: it goes on with the next component and
            // then the parents. A handler that is not a Behaviour has no such state and is taken
            // as it is.
            if (auto* b = dynamic_cast<Behaviour*>(&c); b && !b->isActiveAndEnabled()) continue;
            return &c;
        }
    }
    return nullptr;
}

// The handler may have been destroyed since the press began, so callers look it up here again
// instead of keeping a pointer between events.
IPointerHandler* UiEventSystem::Live(const Press& press) const {
    Component* c = press.handler.Get();
    if (!c || c->IsDestroying()) return nullptr;
    return dynamic_cast<IPointerHandler*>(c);
}

PointerEventData UiEventSystem::Data(const Vector2& position, int pointerId, const Vector2& pressPosition,
                                     Graphic* hit) const {
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = position;
    data.pressPosition = pressPosition;
    data.hit = hit;
    return data;
}

void UiEventSystem::PointerDown(const Vector2& screenPoint, int pointerId) {
    Press press;
    press.pressPosition = screenPoint;
    Graphic* hit = Raycast(screenPoint);
    if (Component* c = hit ? HandlerFor(*hit) : nullptr) {
        auto* handler = dynamic_cast<IPointerHandler*>(c);
        // A handler that does not accept the pointer still absorbs the press; no parent is asked
        // in its place.
        if (handler->AcceptsPointer()) {
            press.handler = c;
            SafeInvoke("UI pointer down", [&] { handler->OnPointerDown(Data(screenPoint, pointerId, screenPoint, hit)); });
        }
    }
    // Stored even without a handler, so IsPressed is true for a press on empty space too. A second
    // press with the same id replaces the first. Since this comes after OnPointerDown, that
    // callback does not yet see its own press in IsPressed.
    m_presses[pointerId] = std::move(press);
}

void UiEventSystem::PointerMove(const Vector2& screenPoint, int pointerId) {
    auto it = m_presses.find(pointerId);
    // Moves without a press are ignored; there is no hover event.
    if (it == m_presses.end()) return;
    IPointerHandler* handler = Live(it->second);
    if (!handler) return;
    // Copied so that the map entry is no longer needed once the handler runs, as the handler may
    // itself change the presses.
    Vector2 pressPosition = it->second.pressPosition;
    Graphic* hit = Raycast(screenPoint);
    SafeInvoke("UI pointer drag", [&] { handler->OnPointerDrag(Data(screenPoint, pointerId, pressPosition, hit)); });
}

void UiEventSystem::PointerUp(const Vector2& screenPoint, int pointerId) {
    auto it = m_presses.find(pointerId);
    if (it == m_presses.end()) return;
    Press press = std::move(it->second);
    // Erased before any callback, so IsPressed is already false inside the handlers, and a new
    // press they start with this id is kept.
    m_presses.erase(it);
    IPointerHandler* handler = Live(press);
    if (!handler) return;
    Graphic* hit = Raycast(screenPoint);
    PointerEventData data = Data(screenPoint, pointerId, press.pressPosition, hit);
    SafeInvoke("UI pointer up", [&] { handler->OnPointerUp(data); });
    // The handler may have gone away or turned itself off in its pointer-up.
    handler = Live(press);
    // Handlers are compared, not graphics: pressing a button's label and releasing over its
    // background still clicks when both lead to the same handler. AcceptsPointer is asked again
    // because OnPointerUp may have changed the answer.
    if (!handler || !hit || HandlerFor(*hit) != press.handler.Get() || !handler->AcceptsPointer()) return;
    // Noted before the click runs, while the handler still exists.
    m_lastClicked = press.handler.Get();
    SafeInvoke("UI pointer click", [&] { handler->OnPointerClick(data); });
}

bool UiEventSystem::Tap(const Vector2& screenPoint, int pointerId) {
    // Cleared so that an earlier click is not taken for this one.
    m_lastClicked = nullptr;
    PointerDown(screenPoint, pointerId);
    PointerUp(screenPoint, pointerId);
    return m_lastClicked != nullptr;
}

// Only the sorting order is used from the context: buttons that are masked, fully transparent or
// in a group that does not block raycasts are listed too.
std::vector<Button*> UiEventSystem::Buttons() {
    struct Found {
        Button* button;
        int order;
        int index;
    };
    std::vector<Found> found;
    VisitCanvases(CanvasesTopFirst(), [&](const GameObject& go, const Context& context, int drawIndex) {
        for (Button* b : go.GetComponents<Button>())
            if (b->isActiveAndEnabled()) found.push_back({b, context.sortingOrder, drawIndex});
    });
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return Topmost(a.order, a.index, b.order, b.index); });
    std::vector<Button*> buttons;
    for (const Found& f : found) buttons.push_back(f.button);
    return buttons;
}

Button* UiEventSystem::FindButton(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    // A slash anywhere makes it a path; otherwise the whole object name must match. The first
    // match is the topmost one.
    bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Button* b : Buttons())
        if (isPath ? PathEndsWith(b->gameObject(), nameOrPath) : b->name() == nameOrPath) return b;
    return nullptr;
}

bool UiEventSystem::ClickButton(std::string_view nameOrPath) {
    Button* button = FindButton(nameOrPath);
    if (!button) {
        Log::Warning("No button '{}' on screen", nameOrPath);
        return false;
    }
    // Calls the button directly without a hit test, so something covering it does not matter here,
    // unlike in TapButton.
    return button->Click();
}

bool UiEventSystem::TapButton(std::string_view nameOrPath) {
    Button* button = FindButton(nameOrPath);
    if (!button) {
        Log::Warning("No button '{}' on screen", nameOrPath);
        return false;
    }
    RectTransform* rt = RectTransform::Of(button->gameObject());
    if (!rt) return false;
    // The w of 1 makes the matrix apply its translation, taking the local centre to its place on
    // the screen.
    Vector2 centre(rt->LocalToScreenMatrix() * Vector4(rt->rect().center(), 0.0f, 1.0f));
    // Converted before the tap, since the click may destroy the button; afterwards only the
    // addresses are compared.
    const Component* target = button;
    m_lastClicked = nullptr;
    PointerDown(centre, kScriptPointer);
    PointerUp(centre, kScriptPointer);
    return m_lastClicked == target;
}

}  // namespace varno::engine
