#pragma once
// UIManager: shows and hides panels by GUID or by panel class. Each request is carried out
// by a panel command; the manager keeps the panels fully shown (by GUID), the commands in
// progress, one layer per layer order, and reports changes by events (and, through the
// panels, by signals).
//
//   auto& ui = uiObject->AddComponent<UIManager>();      // or from its template, injected
//   ui.ShowPanel<NotificationPopupPanel>(std::make_shared<NotificationPopupPanelData>("Hi"));
//   ui.IsShow<NotificationPopupPanel>();
//   ui.HidePanel<NotificationPopupPanel>();
#include "core/ui/PanelCommandsFactory.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/UIPanel.h"
#include "core/ui/UIPanelsTable.h"
#include "engine/reactive/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varno::engine {
class DiContainer;
class SignalBus;
}  // namespace varno::engine

namespace varno {

class AssetsProvider;

class UIManager : public engine::Behaviour {
public:
    using Action = std::function<void()>;
    using PanelEntry = std::pair<std::string, engine::Ref<UIPanel>>;

    UIManager();
    ~UIManager() override;

    // The manager's template: a root "UIManager" with its layers under "Layers"; values
    // "m_startPanels" (list of GUIDs) are read from the template.
    static engine::ObjectTemplate DefaultTemplate();

    // Takes the container (for instantiating panels and layers), the signal bus and the
    // asset provider when one is bound (without, the manager loads through its own).
    void Inject(engine::DiContainer& container) override;
    // The same for a manager made in code; any argument may be null.
    void Setup(engine::DiContainer* container, engine::SignalBus* signalBus, AssetsProvider* assetsProvider);

    // Template settings.
    engine::Component* m_uiCamera = nullptr;
    std::vector<std::string> m_startPanels;
    engine::Transform* m_layersRoot = nullptr;  // its own transform when not set
    engine::ObjectTemplate m_layerTemplate = PanelLayer::DefaultTemplate();

    // The shown panel is live and entered among the shown panels when its event is raised.
    engine::Event<UIPanel*> EventPanelShow;
    // A panel that was changed or hidden is on its way out (its destruction may already have
    // run): listeners get a handle that reads as none once it is gone, for identity only.
    engine::Event<const engine::Ref<UIPanel>&> EventPanelChange;
    engine::Event<const engine::Ref<UIPanel>&> EventPanelHide;

    engine::Component* UiCamera() const { return m_uiCamera; }
    engine::SignalBus* SignalBus() const { return m_signalBus; }

    // Reads the panel table (run on Awake; again to pick up providers registered later).
    void Initialize();

    std::shared_ptr<PanelCommand> ShowPanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data = nullptr,
                                            engine::DiContainer* container = nullptr, Action showAction = {},
                                            bool showInstance = false);
    template <typename T>
    std::shared_ptr<PanelCommand> ShowPanel(std::shared_ptr<UIPanelData> data = nullptr,
                                            engine::DiContainer* container = nullptr, Action showAction = {},
                                            bool showInstance = false) {
        return ShowPanel(GuidOf<T>(), std::move(data), container, std::move(showAction), showInstance);
    }

    void HidePanel(const std::string& panelGuid, Action hideAction = {}, bool hideInstance = false);
    template <typename T>
    void HidePanel(Action hideAction = {}, bool hideInstance = false) {
        HidePanel(GuidOf<T>(), std::move(hideAction), hideInstance);
    }

    void UpdatePanel(const std::string& panelGuid, std::shared_ptr<UIPanelData> data);
    template <typename T>
    void UpdatePanel(std::shared_ptr<UIPanelData> data) {
        UpdatePanel(GuidOf<T>(), std::move(data));
    }

    // Hides the shown panel of class THide and shows the panel of class TShow in its place;
    // the new panel is not entered among the shown panels.
    template <typename THide, typename TShow>
    void ChangePanel(std::shared_ptr<UIPanelData> data = nullptr, engine::DiContainer* container = nullptr,
                     Action changeAction = {}, bool changeInstance = false) {
        ChangePanel(GuidOf<THide>(), GuidOf<TShow>(), std::move(data), container, std::move(changeAction),
                    changeInstance);
    }
    void ChangePanel(const std::string& hideGuid, const std::string& showGuid, std::shared_ptr<UIPanelData> data,
                     engine::DiContainer* container, Action changeAction, bool changeInstance);

    // Warms a panel's template; not tracked as in progress.
    void LoadPanel(const std::string& panelGuid, std::function<void(bool)> onLoadAction);

    bool IsShow(const std::string& panelGuid) const;
    template <typename T>
    bool IsShow() const {
        return IsShow(GuidOf<T>());
    }

    UIPanel* TryGetPanel(const std::string& panelGuid) const;
    template <typename T>
    T* TryGetPanel(const std::string& panelGuid) const {
        return dynamic_cast<T*>(TryGetPanel(panelGuid));
    }
    template <typename T>
    T* TryGetPanel() const {
        for (const auto& [guid, panel] : m_panels)
            if (auto* typed = dynamic_cast<T*>(panel.Get())) return typed;
        return nullptr;
    }

    // The GUID of a panel class; a class without a row is a key-not-found error.
    template <typename T>
    std::string GuidOf() const {
        return GuidOfPanel(m_panelGuids, PanelFullName<T>());
    }
    const PanelGuidTable& PanelGuids() const { return m_panelGuids; }

    PanelLayer* GetOrCreateLayer(int order);
    void TryDestroyLayer(PanelLayer* layer);
    PanelLayer* TryGetLayer(int order) const;
    std::size_t LayerCount() const { return m_layers.size(); }

    // The panels fully shown, in the order they were entered.
    const std::vector<PanelEntry>& Panels() const { return m_panels; }
    const std::vector<std::shared_ptr<PanelCommand>>& CommandsInProgress() const { return m_commandsInProgress; }

    // Takes a panel down at once: deinitialised, off its layer, destroyed, its template
    // released, and its layer destroyed when it was the last panel there.
    void UnloadNow(UIPanel& panel);

    PanelCommandsFactory& CommandsFactory() { return *m_factory; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<PanelCommand> FindInProgress(const std::string& panelGuid, PanelCommand::Kind kind) const;
    void Register(const std::shared_ptr<PanelCommand>& command);
    void SetShown(const std::string& panelGuid, UIPanel* panel);
    void RemoveShown(const std::string& panelGuid);
    AssetsProvider& Provider();

    engine::DiContainer* m_container = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    AssetsProvider* m_assetsProvider = nullptr;
    std::unique_ptr<AssetsProvider> m_ownProvider;
    std::unique_ptr<PanelCommandsFactory> m_factory;
    std::map<int, engine::Ref<PanelLayer>> m_layers;
    std::vector<PanelEntry> m_panels;
    std::vector<engine::Ref<UIPanel>> m_ticking;  // the panels of this frame's Tick, reused every frame
    std::vector<std::shared_ptr<PanelCommand>> m_commandsInProgress;
    PanelGuidTable m_panelGuids;
    bool m_tableBuilt = false;
    bool m_startPanelsShown = false;
};

}  // namespace varno
