/*
 * Binds one single factory for each of the show, hide and hide-loading operations. The show and
 * hide factories are bound under both their interface and their concrete type. Factories merely
 * keep a reference to the container, which must outlive them; an operation's dependencies are
 * resolved when the operation is created.
 */
#include "core/modules/operations/ModuleOperationsInstaller.h"

#include "core/modules/operations/HideLoadingOperation.h"
#include "core/modules/operations/HideModuleOperation.h"
#include "core/modules/operations/ShowModuleOperation.h"

namespace varno {

void ModuleOperationsInstaller::InstallBindings(engine::DiContainer& container) {
    container.Bind<IShowModuleOperationFactory, ShowModuleOperation::Factory>()
        .To<ShowModuleOperation::Factory>()
        .FromMethod([](engine::DiContainer& c) { return std::make_shared<ShowModuleOperation::Factory>(c); })
        .AsSingle();
    container.Bind<IHideModuleOperationFactory, HideModuleOperation::Factory>()
        .To<HideModuleOperation::Factory>()
        .FromMethod([](engine::DiContainer& c) { return std::make_shared<HideModuleOperation::Factory>(c); })
        .AsSingle();
    container.Bind<HideLoadingOperation::Factory>()
        .FromMethod([](engine::DiContainer& c) { return std::make_shared<HideLoadingOperation::Factory>(c); })
        .AsSingle();
}

}  // namespace varno
