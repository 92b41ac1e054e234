/*
 * Gives a view its owning module and binds the view under ModuleViewBase, with or without an id.
 * OnInject resolves Module, so one must be bound by then.
 */
#include "core/modules/framework/ModuleViewBase.h"

namespace varno {

void ModuleViewBase::OnInject(engine::DiContainer& container) {
    BaseModule::OnInject(container);
    m_baseModule = &container.Resolve<Module>();
}

engine::ScopeBinder ModuleViewBase::BindBaseClass(engine::DiContainer& container) {
    return container.Bind<ModuleViewBase>().FromInstance(*this);
}

engine::ScopeBinder ModuleViewBase::BindBaseClassWithId(engine::DiContainer& container, const std::string& id) {
    return container.Bind<ModuleViewBase>().WithId(id).FromInstance(*this);
}

}  // namespace varno
