#include "core/modules/ui/DependedUiBase.h"

#include "core/ui/UIManager.h"
#include "engine/debug/Log.h"

namespace varno {

void DependedUiBase::OnInject(engine::DiContainer& container) {
    BaseModule::OnInject(container);
    m_uiManager = container.TryResolve<UIManager>();
}

void DependedUiBase::OnLoadAssets() {
    auto panelId = m_startPanelRef.PanelId();
    if (!panelId) {
        OnUILoaded(true);
        return;
    }
    if (!m_uiManager) {
        engine::Log::Error("{} has no panel manager: its panel {} cannot load", ToString(), *panelId);
        OnUILoaded(false);
        return;
    }
    m_uiManager->LoadPanel(*panelId, [this](bool result) { OnUILoaded(result); });
}

void DependedUiBase::OnShow() {
    auto panelId = m_startPanelRef.PanelId();
    if (!panelId || !m_uiManager) return;
    m_uiManager->ShowPanel(*panelId, CreatePanelData(), Container(), [this] { OnUIShowed(); }, false);
}

void DependedUiBase::OnHide() {
    auto panelId = m_startPanelRef.PanelId();
    if (!panelId || !m_uiManager) return;
    m_uiManager->HidePanel(*panelId, {}, false);
}

engine::ScopeBinder DependedUiBase::BindBaseClass(engine::DiContainer& container) {
    return container.Bind<DependedUiBase>().FromInstance(*this);
}

engine::ScopeBinder DependedUiBase::BindBaseClassWithId(engine::DiContainer& container, const std::string& id) {
    return container.Bind<DependedUiBase>().WithId(id).FromInstance(*this);
}

}  // namespace varno
