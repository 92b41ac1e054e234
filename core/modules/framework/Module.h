#pragma once
// Module: the logic part of a module and the registry's unit. A module that has a user
// interface is Dependent: its interface reports loading and show completion for it;
// otherwise both complete at once.
#include "core/modules/framework/BaseModule.h"
#include "engine/scene/Ref.h"

#include <tuple>

namespace varno {

class ModuleContext;

class Module : public BaseModule {
public:
    static constexpr std::string_view FullName = "Varno.Core.Modules.Module";
    using Interfaces = std::tuple<>;

    bool Dependent() const { return m_dependent; }
    void SetDependent(bool dependent) { m_dependent = dependent; }
    // The context that owns the module's sub-container (a scene's or a template's), if any.
    ModuleContext* Context() const { return m_context; }

    // Set in the content: switched on while the module is shown, off otherwise.
    void SetCamera(engine::Behaviour* camera) { _camera = camera; }
    void SetEnvironment(engine::GameObject* environment) { _environment = environment; }
    void SetState(bool state);

    std::type_index BaseClass() const override { return typeid(Module); }
    Module* AsModule() override { return this; }

protected:
    void OnInject(engine::DiContainer& container) override;
    void OnInit() override;
    void OnLoadAssets() override;
    void OnShow() override;
    void OnHide() override;
    engine::ScopeBinder BindBaseClass(engine::DiContainer& container) override;
    engine::ScopeBinder BindBaseClassWithId(engine::DiContainer& container, const std::string& id) override;
    void OnBindingInherited(engine::ScopeBinder binding) override { OnAnyBindingBase(binding); }

private:
    bool m_dependent = false;
    ModuleContext* m_context = nullptr;
    engine::Ref<engine::Behaviour> _camera;
    engine::Ref<engine::GameObject> _environment;
};

}  // namespace varno
