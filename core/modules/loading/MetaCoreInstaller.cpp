/*
 * Binds what the module framework itself needs in the application container. The command factories
 * bound here are the ones ModulesLoader and ModulesAppSubLoader resolve later, so these bindings
 * must be in place before either does its work. The language source takes a similar path: it is
 * found or read here, bound under an identifier, and picked up when the sub-loader is injected.
 */
#include "core/modules/loading/MetaCoreInstaller.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/loading/IAppSubLoader.h"
#include "core/modules/ads/VarnoAdsProxy.h"
#include "core/modules/analytics/VarnoAnalyticsProxy.h"
#include "core/modules/framework/ModuleSignals.h"
#include "core/modules/loading/LoadModuleByConfigCommand.h"
#include "core/modules/loading/LoadModulePrefabCommand.h"
#include "core/modules/loading/LoadModuleSceneCommand.h"
#include "core/modules/loading/LoadSceneCommand.h"
#include "core/modules/loading/ModulesAppSubLoader.h"
#include "core/modules/loading/PreloadAssetsCommand.h"
#include "core/modules/model/AutoBindDataModels.h"
#include "core/modules/model/BindData.h"
#include "core/modules/model/User.h"
#include "core/storage/LoadDataCommand.h"
#include "core/storage/SaveDataCommand.h"
#include "engine/assets/ContentPaths.h"
#include "engine/di/SignalBus.h"
#include "engine/l10n/LocalizationManager.h"

namespace varno {
namespace {

// The game's language tables (content/texts): the source the localisation manager read at
// start when it still has it, else read anew. Start-up puts it back among the sources when
// something took it out.
std::shared_ptr<engine::LanguageSource> LanguageParametersSource() {
    const auto folder = engine::ContentPath(engine::LocalizationManager::kTextsFolder);
    // A match by folder returns the very pointer the manager holds.
    // ModulesAppSubLoader::InitLocalization compares sources by pointer, so it then sees this one
    // as present and does not add the same tables twice.
    for (const auto& source : engine::LocalizationManager::Current().Sources())
        if (source->folder() && *source->folder() == folder) return source;
    // This new source is not yet among the manager's sources; InitLocalization adds it during
    // start-up.
    return std::make_shared<engine::LanguageSource>(engine::LanguageSource::LoadFromDirectory(folder));
}

}  // namespace

void MetaCoreInstaller::InstallBindings(engine::DiContainer& container) {
    BindData<User>(container);
    AutoBindDataModels::Global().BindAll(container);
    container.Bind<IAppSubLoader>().To<ModulesAppSubLoader>().AsCached();
    // The bound type and identifier must stay the same as in ModulesAppSubLoader::Inject. That
    // lookup is optional, so a mismatch would raise no error there and the source would just be
    // left out.
    container.BindInstance(LanguageParametersSource()).WithId(std::string(ModulesAppSubLoader::LanguageParametersSourceId));
    container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
    container.BindFactory<LoadSceneCommand, LoadSceneCommand::Factory>();
    container.BindFactory<LoadModuleSceneCommand, LoadModuleSceneCommand::Factory>();
    container.BindFactory<LoadModulePrefabCommand, LoadModulePrefabCommand::Factory>();
    container.BindFactory<LoadModuleByConfigCommand, LoadModuleByConfigCommand::Factory>();
    container.BindFactory<PreloadAssetsCommand, PreloadAssetsCommand::Factory>();
    engine::SignalBus& bus = engine::SignalBusInstaller::Ensure(container);
    bus.DeclareSignal<ShowModuleSignal>().OptionalSubscriber();
    bus.DeclareSignal<HideModuleSignal>().OptionalSubscriber();
    // Whichever IAds and IAnalytics the service installers leave bound, every consumer
    // receives the facades.
    container.Decorate<IAds>().With<VarnoAdsProxy>();
    container.Decorate<IAnalytics>().With<VarnoAnalyticsProxy>();
}

}  // namespace varno
