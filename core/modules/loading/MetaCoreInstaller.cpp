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
#include "engine/di/SignalBus.h"

namespace varno {

void MetaCoreInstaller::InstallBindings(engine::DiContainer& container) {
    BindData<User>(container);
    AutoBindDataModels::Global().BindAll(container);
    container.Bind<IAppSubLoader>().To<ModulesAppSubLoader>().AsCached();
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
