#pragma once
// Canvas: the root of a UI drawn over the screen. Root canvases are drawn (and hit) in
// ascending sortingOrder; within a canvas later siblings draw over earlier ones. A canvas
// nested under another one draws within its parent's order unless overrideSorting.
//
// A root canvas sizes its RectTransform to the screen divided by its CanvasScaler's scale
// factor, so children are laid out in reference units and the screen is covered exactly.
#include "engine/runtime/Disposable.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/math/Math.h"

#include <memory>

namespace varno::engine {

class RectTransform;
class CanvasScaler;

enum class RenderMode {
    ScreenSpaceOverlay,  // drawn last, over every camera
    ScreenSpaceCamera,   // drawn by worldCamera at planeDistance; laid out and hit like an overlay
};

class Canvas : public Behaviour {
public:
    Canvas() = default;
    Canvas(const Canvas& other);  // settings only

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    // A nested canvas with overrideSorting sorts by its own sortingOrder like a root canvas.
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool override) { m_overrideSorting = override; }
    // The camera (a component of engine/render) that draws a ScreenSpaceCamera canvas.
    Component* worldCamera() const { return m_worldCamera.Get(); }
    void SetWorldCamera(Component* camera) { m_worldCamera = camera; }
    float planeDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float distance) { m_planeDistance = distance; }

    // A canvas with no Canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The order this canvas's graphics sort by: its own for root and overriding canvases,
    // otherwise that of the canvas above.
    int effectiveSortingOrder() const;
    // The root canvas's CanvasScaler factor (1 without an enabled scaler).
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // The root's size in reference units (screen size / scaleFactor).
    Vector2 size() const;

    // Places a root canvas over the screen again; nested canvases are left alone. Runs on
    // enable, on screen changes and when the scaler changes.
    void Refresh();

    // Refreshes every canvas and lays out every layout group of the current engine now,
    // rather than at the end of the frame.
    static void ForceUpdateCanvases();

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Canvas>(*this); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    int m_sortingOrder = 0;
    bool m_overrideSorting = false;
    Ref<Component> m_worldCamera;
    float m_planeDistance = 100.0f;
    Subscription m_screenChanged;
};

}  // namespace varno::engine
