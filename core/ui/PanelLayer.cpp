/*
 * Builds the canvas object that panels of one order share, and keeps the list of panels on it. The
 * template's build function wires the canvas and scaler into the layer, SetLayer then gives it its
 * order, and panels are added and removed as they come and go.
 */
#include "core/ui/PanelLayer.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <fmt/format.h>

namespace varno {

engine::ObjectTemplate PanelLayer::DefaultTemplate() {
    engine::ObjectTemplate layerTemplate;
    layerTemplate.name = "PanelLayer";
    // Captures nothing and ignores the template argument, so each call builds an independent layer
    // under the given parent.
    layerTemplate.build = [](const engine::ObjectTemplate&, engine::Transform* parent) {
        auto* root = engine::GameObject::CreateWith<engine::RectTransform>("Layer", parent);
        auto& canvas = root->AddComponent<engine::Canvas>();
        auto& scaler = root->AddComponent<engine::CanvasScaler>();
        scaler.SetUiScaleMode(engine::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution(engine::CanvasScaler::DefaultReferenceResolution());
        auto& layer = root->AddComponent<PanelLayer>();
        layer.m_canvas = &canvas;
        layer.m_canvasScaler = &scaler;
        return root;
    };
    return layerTemplate;
}

int PanelLayer::LayerOrder() const { return m_canvas ? m_canvas->sortingOrder() : 0; }

void PanelLayer::SetLayer(int order) {
    // With the name "Layer" and order 3 the object becomes "Layer_3".
    gameObject().SetName(fmt::format("{}_{}", name(), order));
    if (m_canvas) m_canvas->SetSortingOrder(order);
    gameObject().SetActive(true);
}

// Null and duplicate panels are ignored. The pointers are not owned, so a panel must be removed
// from the list before it is destroyed.
void PanelLayer::AddPanel(UIPanel* panel) {
    if (panel && std::find(m_panels.begin(), m_panels.end(), panel) == m_panels.end()) m_panels.push_back(panel);
}

void PanelLayer::RemovePanel(UIPanel* panel) { std::erase(m_panels, panel); }

}  // namespace varno
