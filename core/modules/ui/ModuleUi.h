#pragma once
// The kinds of module user interface:
//
//   DependedUi<T, TBase>            injected with the part it depends on (DependObject)
//   ModuleUi<TModule>               follows a module: loads its panel on the module's first
//                                   load, shows and hides with it, and reports both back, so
//                                   the module is Dependent on it
//   ModuleUiWithArgs<TModule, A>    the same, its panel data carrying the module's arguments
//   ViewUi<TView, TModule>          follows a view's module: shows and hides with it only
//   ViewUiWithArgs<TView, TModule, A>
//
// What the interface subscribes to its module is filed under the Inactive stage, so it is
// released when the interface is destroyed.
#include "core/modules/framework/ModuleViewBase.h"
#include "core/modules/ui/DependedUiBase.h"
#include "core/modules/ui/ModuleUiPanel.h"

#include <memory>

namespace varno {

template <typename T, typename TBase>
class DependedUi : public DependedUiBase {
public:
    T* DependObject() const { return m_dependObject; }

protected:
    void OnInject(engine::DiContainer& container) override {
        DependedUiBase::OnInject(container);
        m_dependObject = &container.Resolve<T>();
    }

private:
    T* m_dependObject = nullptr;
};

template <typename TModule>
class ModuleUi : public DependedUi<TModule, Module> {
public:
    TModule* ModulePart() const { return this->DependObject(); }

protected:
    void OnInit() override {
        DependedUi<TModule, Module>::OnInit();
        TModule* module = ModulePart();
        const auto inactive = SubscribersContainer::StageKey(SubscriptionStage::Inactive);
        this->template Subscribe<bool>(module->LoadingAssets(), [this](bool loading) { OnModuleLoading(loading); },
                                       inactive);
        this->template Subscribe<bool>(module->IsShowed(), [this](bool showed) { OnModuleShowed(showed); }, inactive);
        module->SetDependent(true);
    }
    void OnUILoaded(bool result) override { ModulePart()->OnAssetsLoaded(result); }
    void OnUIShowed() override { ModulePart()->OnShowed(); }
    std::shared_ptr<UIPanelData> CreatePanelData() override {
        return std::make_shared<ModuleUiPanelData<TModule>>(ModulePart());
    }

private:
    void OnModuleLoading(bool loading) {
        if (loading != this->LoadingAssets().Value() && loading) this->LoadAssets(nullptr, {});
    }
    void OnModuleShowed(bool showed) {
        if (showed == this->IsShowed().Value()) return;
        if (showed) this->Show(nullptr);
        else this->Hide();
    }
};

template <typename TModule, typename TShowArgs>
class ModuleUiWithArgs : public ModuleUi<TModule> {
public:
    std::shared_ptr<TShowArgs> Args() const {
        auto* module = this->ModulePart();
        return module ? module->Args() : nullptr;
    }

protected:
    std::shared_ptr<UIPanelData> CreatePanelData() override {
        return std::make_shared<ModuleWithArgsUiPanelData<TModule, TShowArgs>>(this->ModulePart());
    }
};

template <typename TView, typename TModule>
class ViewUi : public DependedUi<TView, ModuleViewBase> {
public:
    TView* View() const { return this->DependObject(); }
    TModule* ModulePart() const {
        auto* view = View();
        return view ? view->ModulePart() : nullptr;
    }

protected:
    void OnInit() override {
        DependedUi<TView, ModuleViewBase>::OnInit();
        this->template Subscribe<bool>(
            ModulePart()->IsShowed(),
            [this](bool showed) {
                if (showed == this->IsShowed().Value()) return;
                if (showed) this->Show(nullptr);
                else this->Hide();
            },
            SubscribersContainer::StageKey(SubscriptionStage::Inactive));
    }
};

template <typename TView, typename TModule, typename TModuleArgs>
class ViewUiWithArgs : public ViewUi<TView, TModule> {
public:
    std::shared_ptr<TModuleArgs> Args() const {
        auto* module = this->ModulePart();
        return module ? module->Args() : nullptr;
    }
};

}  // namespace varno
