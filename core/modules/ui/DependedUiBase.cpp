/*
 * Ties one start panel to the module's life: loading, showing and hiding are passed on to the UI
 * manager. That manager is resolved in OnInject, which therefore has to run before the other steps
 * when a panel is set. Outcomes come back through OnUILoaded and OnUIShowed, which derived kinds
 * override.
 */
#include "core/modules/ui/DependedUiBase.h"

#include "core/ui/UIManager.h"
#include "engine/scene/Ref.h"

namespace varno {

void DependedUiBase::OnInject(engine::DiContainer& container) {
    BaseModule::OnInject(container);
    m_uiManager = &container.Resolve<UIManager>();
}

void DependedUiBase::OnLoadAssets() {
    auto panelId = m_startPanelRef.PanelId();
    if (!panelId) {
        // Having no panel counts as a successful load, reported at once; ModuleUi hands this
        // result to its module's OnAssetsLoaded.
        OnUILoaded(true);
        return;
    }
    // Loads and shows finish on later frames, when the module may be gone.
    m_uiManager->LoadPanel(*panelId, [self = engine::Ref<DependedUiBase>(this)](bool result) {
        if (DependedUiBase* ui = self.Get()) ui->OnUILoaded(result);
    });
}

void DependedUiBase::OnShow() {
    auto panelId = m_startPanelRef.PanelId();
    if (!panelId) return;
    m_uiManager->ShowPanel(*panelId, CreatePanelData(), Container(), [self = engine::Ref<DependedUiBase>(this)] {
        if (DependedUiBase* ui = self.Get()) ui->OnUIShowed();
    }, false);
}

void DependedUiBase::OnHide() {
    auto panelId = m_startPanelRef.PanelId();
    if (!panelId) return;
    m_uiManager->HidePanel(*panelId, {}, false);
}

engine::ScopeBinder DependedUiBase::BindBaseClass(engine::DiContainer& container) {
    return container.Bind<DependedUiBase>().FromInstance(*this);
}

engine::ScopeBinder DependedUiBase::BindBaseClassWithId(engine::DiContainer& container, const std::string& id) {
    return container.Bind<DependedUiBase>().WithId(id).FromInstance(*this);
}

}  // namespace varno
