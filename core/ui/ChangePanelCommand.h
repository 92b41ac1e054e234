#pragma once
// Shows one panel in place of another: the old panel starts hiding as soon as the new
// panel's template has loaded; completes with the show's result.
#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanelData.h"
#include "engine/scene/Ref.h"

namespace varno::engine {
class Component;
class DiContainer;
}  // namespace varno::engine

namespace varno {

class PanelCommandsFactory;

class ChangePanelCommand : public PanelCommand {
public:
    ChangePanelCommand(UIPanel& panelToHide, std::string showGuid, engine::Component* uiCamera,
                       std::shared_ptr<UIPanelData> data, engine::DiContainer* container, bool isInstanceAnim,
                       PanelCommandsFactory& factory);
    Kind CommandKind() const override { return Kind::Change; }
    UIPanel* HiddenPanel() const { return m_panelToHide.Get(); }

protected:
    void Start() override;

private:
    engine::Ref<UIPanel> m_panelToHide;
    engine::Component* m_uiCamera;
    std::shared_ptr<UIPanelData> m_data;
    engine::DiContainer* m_container;
    bool m_isInstanceAnim;
    PanelCommandsFactory& m_factory;
};

}  // namespace varno
