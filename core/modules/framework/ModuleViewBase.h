#pragma once
// The view part of a module: presentation that belongs to the module's logic but not to its
// user interface. A view is injected with the module it belongs to.
#include "core/modules/framework/Module.h"
#include "core/modules/framework/ModuleWithArgs.h"

#include <memory>

namespace varno {

class ModuleViewBase : public BaseModule {
public:
    static constexpr std::string_view FullName = "Varno.Core.Modules.ModuleViewBase";

    // The module of the content this view belongs to.
    Module* BaseModulePart() const { return m_baseModule; }

    std::type_index BaseClass() const override { return typeid(ModuleViewBase); }
    ModuleViewBase* AsView() override { return this; }

protected:
    void OnInject(engine::DiContainer& container) override;
    engine::ScopeBinder BindBaseClass(engine::DiContainer& container) override;
    engine::ScopeBinder BindBaseClassWithId(engine::DiContainer& container, const std::string& id) override;
    void OnBindingInherited(engine::ScopeBinder binding) override { OnAnyBindingBase(binding); }

private:
    Module* m_baseModule = nullptr;
};

template <typename TModule>
class ModuleView : public ModuleViewBase {
public:
    TModule* ModulePart() const { return m_module; }

protected:
    void OnInject(engine::DiContainer& container) override {
        ModuleViewBase::OnInject(container);
        m_module = &container.Resolve<TModule>();
    }

private:
    TModule* m_module = nullptr;
};

template <typename TModule, typename TModuleArgs>
class ModuleViewWithArgs : public ModuleView<TModule> {
public:
    std::shared_ptr<TModuleArgs> Args() const {
        auto* module = this->ModulePart();
        return module ? module->Args() : nullptr;
    }
};

}  // namespace varno
