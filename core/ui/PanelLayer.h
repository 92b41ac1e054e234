#pragma once
// PanelLayer: one canvas shared by every panel of one layer order. Its canvas sorting order
// is the layer order, so a higher order draws above a lower one; within a layer, panels
// stack in the order they were made.
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectTemplate.h"

#include <vector>

namespace varno::engine {
class Canvas;
class CanvasScaler;
}  // namespace varno::engine

namespace varno {

class UIPanel;

class PanelLayer : public engine::Behaviour {
public:
    // The default layer template: a full-screen rectangle with a canvas and a scaler set to
    // the 1080x1920 reference space, named "Layer".
    static engine::ObjectTemplate DefaultTemplate();

    engine::Canvas* m_canvas = nullptr;
    engine::CanvasScaler* m_canvasScaler = nullptr;

    int LayerOrder() const;
    bool HasPanel() const { return !m_panels.empty(); }
    engine::Canvas* Canvas() const { return m_canvas; }
    engine::CanvasScaler* CanvasScaler() const { return m_canvasScaler; }
    const std::vector<UIPanel*>& Panels() const { return m_panels; }

    // Renames the object "{name}_{order}", sets the sorting order and activates the object.
    void SetLayer(int order);
    void AddPanel(UIPanel* panel);
    void RemovePanel(UIPanel* panel);

private:
    std::vector<UIPanel*> m_panels;
};

}  // namespace varno
