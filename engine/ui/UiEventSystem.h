#pragma once
// UiEventSystem: the engine facility that routes pointers to the UI. Hit testing finds the
// graphics under a screen point over all enabled canvases, topmost first: higher sorting
// order first, and within one order whatever is drawn later (later siblings, children over
// parents). A graphic is hit only when it is a raycast target, active and enabled, inside
// every RectMask2D above it, and the CanvasGroups above it block raycasts and are not
// fully transparent. A group that is not interactable still stops the pointer: the control
// under it just does nothing.
//
// A press goes to the nearest IPointerHandler at or above the topmost graphic; a release
// over the same handler clicks it. Scripts and headless runs press, release and tap by
// screen point, or find and click buttons by object name or path.
#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <map>
#include <string_view>
#include <vector>

namespace varno::engine {

class Button;
class Canvas;
class Component;
class Engine;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the canvas it is drawn by
    int sortingOrder = 0;
    int drawIndex = 0;         // order of drawing over all canvases of the same sorting order
};

class UiEventSystem {
public:
    explicit UiEventSystem(Engine& engine);
    UiEventSystem(const UiEventSystem&) = delete;
    UiEventSystem& operator=(const UiEventSystem&) = delete;

    // The current engine's event system.
    static UiEventSystem& Current();

    // Every graphic hit at the point, topmost first. Lays out the canvases first, so what
    // was set up this frame is hit where it will be drawn.
    std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
    // The topmost graphic hit, or nullptr.
    Graphic* Raycast(const Vector2& screenPoint);
    // Whether the point is over the UI (game input ignores such touches).
    bool IsPointerOverUi(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

    // The component that takes pointer input for a graphic: the first IPointerHandler on its
    // object or the nearest parent. nullptr when none.
    static Component* HandlerFor(const Graphic& graphic);

    // Pointer input, in screen pixels (origin bottom left).
    void PointerDown(const Vector2& screenPoint, int pointerId = 0);
    void PointerMove(const Vector2& screenPoint, int pointerId = 0);
    void PointerUp(const Vector2& screenPoint, int pointerId = 0);
    // Press and release at one point; returns whether a handler was clicked.
    bool Tap(const Vector2& screenPoint, int pointerId = 0);
    bool IsPressed(int pointerId = 0) const { return m_presses.count(pointerId) > 0; }

    // The Button of an active object on an enabled canvas, by object name ("Exit") or by
    // the end of its path ("Popup/Buttons/Exit"), searched topmost canvas first. nullptr when
    // there is none.
    Button* FindButton(std::string_view nameOrPath);
    // Every such button, topmost canvas first.
    std::vector<Button*> Buttons();
    // Clicks the found button as a script would (Button::Click); false with a warning in the
    // log when there is no such button, false when it is not interactable.
    bool ClickButton(std::string_view nameOrPath);
    // Taps the centre of the found button on the screen, as a player would: whatever is on
    // top there receives the tap. Returns whether that clicked the button.
    bool TapButton(std::string_view nameOrPath);

private:
    struct Press {
        Ref<Component> handler;
        Vector2 pressPosition{0.0f};
    };
    IPointerHandler* Live(const Press& press) const;
    std::vector<Canvas*> CanvasesTopFirst();
    PointerEventData Data(const Vector2& position, int pointerId, const Vector2& pressPosition, Graphic* hit) const;

    Engine& m_engine;
    std::map<int, Press> m_presses;
    // The handler the latest release clicked; compared only, never used (a click may
    // destroy it).
    const Component* m_lastClicked = nullptr;
};

}  // namespace varno::engine
