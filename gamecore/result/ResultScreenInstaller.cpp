/*
 * Binds the result screen's objects into a container and registers that binding step with the
 * game-core module's installer. The session filler takes both the multiplier table and the data
 * model from the same container, so the three bindings belong together.
 */
#include "gamecore/result/ResultScreenInstaller.h"

#include "core/modules/model/BindData.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "gamecore/module/GameCoreModuleInstaller.h"
#include "gamecore/result/LevelMultipliersConfig.h"
#include "gamecore/result/ResultScreenController.h"
#include "gamecore/result/ResultScreenData.h"
#include "gamecore/result/ResultScreenSessionFiller.h"

namespace varno {

void InstallResultScreenBindings(engine::DiContainer& container) {
    // A table bound earlier wins: it is neither loaded again nor replaced.
    if (!container.HasBinding<LevelMultipliersConfig>()) {
        auto config = engine::Resources::Load<LevelMultipliersConfig>(LevelMultipliersConfig::ResourceName);
        if (!config) {
            // Without a table every level is worth its plain base; the game still runs.
            engine::Log::Warning("No {} resource: no coin multiplier is offered", LevelMultipliersConfig::ResourceName);
            // An empty table is bound instead of none, because the filler resolves it by
            // reference.
            config = std::make_shared<LevelMultipliersConfig>();
        }
        container.BindInterfacesAndSelfTo<LevelMultipliersConfig>().FromInstance(config);
    }
    container.BindInterfacesAndSelfTo<ResultScreenController>().AsSingle();
    BindData<ResultScreenData>(container);
    // The filler works only through its signal subscription, so creating it on demand could come
    // too late.
    container.Bind<ResultScreenSessionFiller>().AsSingle().NonLazy();
}

void AddResultScreenInstallerExtension() {
    static bool added = false;
    if (added) return;
    added = true;
    GameCoreModuleInstaller::AddExtension(&InstallResultScreenBindings);
}

void RegisterResultScreenAssetTypes() {
    engine::ConfigAssetFactory::Global().Register<LevelMultipliersConfig>(LevelMultipliersConfig::AssetTypeName);
}

}  // namespace varno
