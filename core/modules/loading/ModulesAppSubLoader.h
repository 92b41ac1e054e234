#pragma once
// The modules sub-loader, this game's application part of start-up: localisation and frame
// pacing, preloading, every data model and every load-on-start module, the modules that hold
// the loading screen, then the main module is shown and the start scene unloaded.
//
// Progress: 0.45 while preloading, 0.75 while loading modules, 0.95 once they are ready, 1 at
// the end.
#include "core/commands/AbstractCommand.h"
#include "core/commands/ActionCommand.h"
#include "core/loading/IAppSubLoader.h"
#include "core/modules/loading/PreloadAssetsCommand.h"
#include "engine/di/DiContainer.h"
#include "engine/l10n/LanguageSource.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>

namespace varno {

class ModulesController;
class LoaderConfigs;

class ModulesAppSubLoader : public IAppSubLoader {
public:
    // The identifier under which the game binds its language-parameters source, if any.
    static constexpr std::string_view LanguageParametersSourceId = "LanguageParameters";

    void Inject(engine::DiContainer& container);

    engine::IReadOnlyReactiveProperty<float>& LoadingProgress() override { return m_loadingProgress; }
    std::shared_ptr<AbstractCommand> GetLoader() override;

protected:
    virtual void Load(std::function<void(bool)> callback);
    virtual void InitLocalization();
    virtual engine::Routine WaitResources();
    virtual engine::Routine LoadModules();
    // The rest of LoadModules once the modules have loaded: the loading-screen waiters,
    // the main module, the start scene.
    engine::Routine ShowMainModule();

    engine::ReactiveProperty<float> m_loadingProgress{0.0f};
    ModulesController* m_modulesController = nullptr;
    LoaderConfigs* m_loaderConfigs = nullptr;
    PreloadAssetsCommand::Factory* m_preloadAssetsCommandFactory = nullptr;
    ActionCommand::Factory* m_commandFactory = nullptr;
    std::shared_ptr<engine::LanguageSource> m_languageParameters;
    std::function<void(bool)> m_completeCallback;
    bool m_modulesLoaded = false;
};

}  // namespace varno
