#pragma once
// Loads a panel's template, makes the panel on its layer, initialises it with its data and
// plays its show animation; completes once the panel is shown. A canceled show destroys
// the panel it has already made at its next per-frame check.
#include "core/ui/PanelCommand.h"
#include "core/ui/UIPanelData.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/reactive/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"

namespace varno::engine {
class Component;
class DiContainer;
}  // namespace varno::engine

namespace varno {

class AssetsProvider;
class PanelLayer;
class UIManager;

class ShowPanelCommand : public PanelCommand {
public:
    ShowPanelCommand(std::string panelGuid, engine::Component* uiCamera, std::shared_ptr<UIPanelData> data,
                     engine::DiContainer* container, bool isInstanceAnim, AssetsProvider& assetsProvider,
                     UIManager& uiManager);
    Kind CommandKind() const override { return Kind::Show; }

    // Raised when the template has loaded, before the panel instance exists.
    engine::Event<> PanelLoadedEvent;
    bool PanelLoaded() const { return m_panelLoaded; }

protected:
    void Start() override;

private:
    void OnTemplateLoaded(const engine::AsyncOperationHandleBase& load);
    engine::Routine WatchPanel(std::shared_ptr<ICommand> keepAlive);

    engine::Component* m_uiCamera;
    std::shared_ptr<UIPanelData> m_data;
    engine::DiContainer* m_container;
    bool m_isInstanceAnim;
    AssetsProvider& m_assetsProvider;
    UIManager& m_uiManager;
    bool m_panelLoaded = false;
    engine::Ref<PanelLayer> m_panelLayer;
    engine::Ref<UIPanel> m_madePanel;
};

}  // namespace varno
