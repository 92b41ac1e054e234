#include "core/modules/framework/Module.h"

#include "core/modules/framework/ModuleContext.h"

namespace varno {

void Module::OnInject(engine::DiContainer& container) {
    BaseModule::OnInject(container);
    // A module loaded as content has the context its loader made; one bound straight into a
    // container has none (and nothing to unload).
    m_context = container.TryResolve<ModuleContext>();
}

void Module::OnInit() { SetState(IsShowed().Value()); }

void Module::SetState(bool state) {
    if (auto* camera = _camera.Get()) camera->SetEnabled(state);
    if (auto* environment = _environment.Get()) environment->SetActive(state);
}

void Module::OnLoadAssets() {
    if (!m_dependent) OnAssetsLoaded(true);
}

void Module::OnShow() {
    SetState(true);
    if (!m_dependent) OnShowed();
}

void Module::OnHide() { SetState(false); }

engine::ScopeBinder Module::BindBaseClass(engine::DiContainer& container) {
    return container.Bind<Module>().FromInstance(*this);
}

engine::ScopeBinder Module::BindBaseClassWithId(engine::DiContainer& container, const std::string& id) {
    return container.Bind<Module>().WithId(id).FromInstance(*this);
}

}  // namespace varno
