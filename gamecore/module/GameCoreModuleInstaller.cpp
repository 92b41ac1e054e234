/*
 * Fills the application container with the game core's bindings, then hands the same container to
 * the registered extensions. The extension list is shared by the whole process, so an extension
 * must be added before InstallBindings runs to take part in it.
 */
#include "gamecore/module/GameCoreModuleInstaller.h"

#include "core/modules/model/BindData.h"
#include "engine/di/SignalBus.h"
#include "gamecore/loading/LevelResourceLoader.h"
#include "gamecore/main/GameCoreDataModel.h"
#include "gamecore/main/SessionArgs.h"
#include "gamecore/states/ConfiguredLevelOrder.h"
#include "gamecore/states/StateManagerProxy.h"

namespace varno {

std::vector<GameCoreModuleInstaller::Extension>& GameCoreModuleInstaller::Extensions() {
    // Created on first use, so an extension can be added even during static initialisation.
    static std::vector<Extension> extensions;
    return extensions;
}

void GameCoreModuleInstaller::AddExtension(Extension extension) { Extensions().push_back(std::move(extension)); }
void GameCoreModuleInstaller::ClearExtensions() { Extensions().clear(); }

void GameCoreModuleInstaller::InstallBindings(engine::DiContainer& container) {
    ScriptableModuleInstaller::InstallBindings(container);
    BindData<GameCoreDataModel>(container);
    container.BindFactory<LevelResourceLoader, LevelResourceLoader::Factory>();
    container.BindInterfacesAndSelfTo<StateManagerProxy>().AsSingle();
    container.Bind<ILevelOrder>().To<ConfiguredLevelOrder>().AsSingle();
    engine::SignalBusInstaller::Ensure(container).DeclareSignal<SessionArgsSignal>().OptionalSubscriber();
    // Run last and in the order added, so extensions can build on the bindings above. The list is
    // kept afterwards, and a second install runs them again.
    for (const auto& extension : Extensions()) extension(container);
}

}  // namespace varno
