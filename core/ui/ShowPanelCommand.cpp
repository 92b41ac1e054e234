/*
 * Carries a show request from template load to visible panel. Start asks for the template,
 * OnTemplateLoaded creates and initialises the panel on its layer, and WatchPanel polls each frame
 * until the panel is shown, canceled or gone. The load handle belongs to the command until it is
 * given to the panel; each exit before that releases it here, and a later cancel releases it
 * through the panel.
 */
#include "core/ui/ShowPanelCommand.h"

#include "core/addressables/AssetsProvider.h"
#include "core/ui/PanelLayer.h"
#include "core/ui/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/TemplateInjection.h"
#include "engine/debug/Log.h"
#include "engine/routine/Routines.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

namespace varno {

ShowPanelCommand::ShowPanelCommand(std::string panelGuid, engine::Component* uiCamera,
                                   std::shared_ptr<UIPanelData> data, engine::DiContainer* container,
                                   bool isInstanceAnim, AssetsProvider& assetsProvider, UIManager& uiManager)
    : PanelCommand(std::move(panelGuid)),
      m_uiCamera(uiCamera),
      m_data(std::move(data)),
      m_container(container),
      m_isInstanceAnim(isInstanceAnim),
      m_assetsProvider(assetsProvider),
      m_uiManager(uiManager) {}

void ShowPanelCommand::Start() {
    auto load = m_assetsProvider.LoadByGuid<engine::ObjectTemplate>(PanelId());
    // A template already loaded (warmed, or held by another panel) is there at once. The
    // handler leaves the operation's event once it has run: the panel keeps the template
    // loaded, and must not keep this command alive with it.
    load.WhenDone([this, self = KeepAlive()](engine::AsyncOperationHandle<engine::ObjectTemplate> done) {
        // The handler may be dropped from the event while it runs, which would destroy its
        // captures. This local copy keeps the command alive until OnTemplateLoaded returns.
        auto keep = self;
        OnTemplateLoaded(done);
    });
}

void ShowPanelCommand::OnTemplateLoaded(const engine::AsyncOperationHandleBase& load) {
    auto typed = load.Convert<engine::ObjectTemplate>();
    const bool loaded = typed.Status() == engine::AsyncOperationStatus::Succeeded;
    // When the load succeeded but the command was canceled, only the handle is released: Cancel
    // has already completed the command with false.
    if (!loaded || Canceled()) {
        if (typed.IsValid()) typed.Release();
        if (!loaded) {
            // A show whose template cannot be loaded will never make its panel: report it now
            // so the manager does not keep it in progress for ever.
            engine::Log::Error("Panel '{}' not found: {}", PanelId(), typed.OperationException());
            Complete(false);
        }
        return;
    }
    // Raised before the flag is set, so a subscriber that asks PanelLoaded() during the event
    // still gets false. A change command uses this moment to begin hiding the old panel.
    PanelLoadedEvent.Invoke();
    m_panelLoaded = true;

    const engine::ObjectTemplate& panelTemplate = *typed.Result();
    // The order comes from the template's "m_layerOrder" value, or 1 when there is none. If the
    // template's prototype carries a UIPanel, that panel's GetPanelOrder() replaces it.
    int order = panelTemplate.ValueOr<int>("m_layerOrder", 1);
    if (engine::GameObject* prototype = engine::AssetStore::Current().Prototype(typed))
        if (auto* templatePanel = prototype->GetComponent<UIPanel>()) order = templatePanel->GetPanelOrder();

    PanelLayer* layer = m_uiManager.GetOrCreateLayer(order);
    m_panelLayer = layer;
    engine::GameObject* object = m_container
                                     ? engine::InstantiateTemplate(*m_container, panelTemplate, &layer->transform())
                                     : engine::Instantiate(panelTemplate, &layer->transform());
    UIPanel* panel = object ? object->GetComponent<UIPanel>() : nullptr;
    // A template without a UIPanel is undone step by step: the object is destroyed, the handle
    // released, and the layer offered for removal, as it may have been created just for this
    // panel.
    if (!panel) {
        engine::Log::Error("Panel '{}' not found on its template '{}'", PanelId(), panelTemplate.name);
        if (object) engine::Destroy(object);
        typed.Release();
        m_uiManager.TryDestroyLayer(layer);
        Complete(false);
        return;
    }
    if (auto* animator = object->GetComponentInChildren<engine::Animator>(true)) animator->Update(0.0f);

    SetPanel(panel);
    // Kept as a Ref beside the raw pointer in the base class, so that WatchPanel can notice when
    // the panel has been destroyed by someone else.
    m_madePanel = panel;
    layer->AddPanel(panel);
    panel->Place(PanelId(), &m_uiManager, layer->Canvas(), layer->CanvasScaler(), m_uiCamera);
    // A bus the panel already has, for example from injection, is kept.
    if (!panel->SignalBus()) panel->SetSignalBus(m_uiManager.SignalBus());
    // From here the panel holds the template, so the cancel path calls ReleaseTemplate on the
    // panel instead of releasing the handle.
    panel->HoldTemplate(typed);
    panel->Initialize(m_data);
    // Starting the watcher before ShowPanel loses nothing, because its first check comes a frame
    // later.
    engine::Engine::Current().Get<engine::Routines>().Start(WatchPanel(KeepAlive()));
    panel->ShowPanel(m_isInstanceAnim);
}

// Checks for cancel before anything else, so a panel that reached Show in the same frame as a
// cancel is still removed.
engine::Routine ShowPanelCommand::WatchPanel(std::shared_ptr<ICommand> keepAlive) {
    while (true) {
        co_await engine::NextFrame{};
        UIPanel* panel = m_madePanel.Get();
        if (Canceled()) {
            if (panel) {
                // The panel leaves the layer's list first, so that the layer no longer counts it
                // when TryDestroyLayer is called below.
                if (PanelLayer* layer = m_panelLayer.Get()) layer->RemovePanel(panel);
                auto& tweens = engine::Engine::Current().Get<engine::Tweens>();
                // Tweens are looked up by game object, so those of each part are killed separately
                // before the objects they act on are destroyed.
                for (engine::Transform* part : panel->gameObject().GetComponentsInChildren<engine::Transform>(true))
                    tweens.Kill(&part->gameObject());
                panel->ReleaseTemplate();
                engine::GameObject* object = &panel->gameObject();
                engine::Destroy(object);
                m_madePanel = nullptr;
                if (PanelLayer* layer = m_panelLayer.Get()) m_uiManager.TryDestroyLayer(layer);
            }
            Complete(false);
            co_return;
        }
        if (!panel) {
            Complete(false);
            co_return;
        }
        if (panel->State() == UIPanel::PanelState::Show) break;
    }
    Complete(true);
    (void)keepAlive;
}

}  // namespace varno
