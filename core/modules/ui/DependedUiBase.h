#pragma once
// DependedUiBase: the user-interface part of a module. Its start panel is the interface: the
// part loads that panel's template when it loads its assets, shows the panel (with data made
// by CreatePanelData, in the module's container) when it shows, and hides it when it hides.
// The kinds in ModuleUi.h follow a module or a view and report back to it.
#include "core/addressables/PanelAssetReference.h"
#include "core/modules/framework/BaseModule.h"
#include "core/ui/UIPanelData.h"

#include <memory>

namespace varno {

class UIManager;

class DependedUiBase : public BaseModule {
public:
    static constexpr std::string_view FullName = "Varno.Core.Modules.DependedUiBase";

    // Set in the content: the panel that is this interface. No valid key: no panel.
    PanelAssetReference m_startPanelRef;

    UIManager* UiManager() const { return m_uiManager; }

    std::type_index BaseClass() const override { return typeid(DependedUiBase); }
    DependedUiBase* AsUi() override { return this; }

protected:
    void OnInject(engine::DiContainer& container) override;
    void OnLoadAssets() override;
    void OnShow() override;
    void OnHide() override;

    virtual void OnUILoaded(bool result) { (void)result; }
    virtual void OnUIShowed() {}
    virtual std::shared_ptr<UIPanelData> CreatePanelData() { return std::make_shared<UIPanelData>(); }

    engine::ScopeBinder BindBaseClass(engine::DiContainer& container) override;
    engine::ScopeBinder BindBaseClassWithId(engine::DiContainer& container, const std::string& id) override;
    void OnBindingInherited(engine::ScopeBinder binding) override { OnAnyBindingBase(binding); }

private:
    UIManager* m_uiManager = nullptr;
};

}  // namespace varno
