/*
 * Binds the player's data models in the application container and builds the command that loads
 * them. A runtime-initialise step registers GameDataModel and subscribes to the context's
 * pre-install event, whose handler adds the installer; the installer's bindings include the
 * sub-loader.
 */
#include "apps/zaffle/PlayerDataStartup.h"

#include "core/commands/SequenceCommand.h"
#include "core/loading/RuntimeInitialize.h"
#include "core/modules/model/AutoBindDataModels.h"
#include "core/modules/model/BindData.h"
#include "core/modules/model/DataModelsLoader.h"
#include "core/modules/model/GameDataModel.h"
#include "core/modules/model/User.h"
#include "core/storage/LoadDataCommand.h"
#include "core/storage/SaveDataCommand.h"
#include "engine/debug/Log.h"
#include "engine/di/Context.h"
#include "engine/di/DiContainer.h"

using namespace varno;

namespace zaffle::app {

std::shared_ptr<AbstractCommand> PlayerDataAppSubLoader::GetLoader() {
    auto sequence = std::make_shared<SequenceCommand>();
    int count = AddDataModelLoads(*sequence, *m_container);
    engine::Log::Info("Loading {} data models", count);
    // The handler captures this, so the sub-loader must still exist when the sequence completes.
    sequence->Completed.Subscribe([this](ICommand&, bool result) {
        engine::Log::Info(result ? "Data models loaded" : "Data models loaded with failures");
        if (auto* user = m_container->TryResolve<User>())
            engine::Log::Info("Player profile: {}, {} coins, level index {}", user->JustCreate() ? "new" : "stored",
                              user->CoinsCount(), user->Data().CurrentLevelIndex.Value());
        // Set after failed loads too; there are no steps between 0 and 1.
        m_progress.SetValue(1.0f);
    });
    return sequence;
}

void PlayerDataInstaller::InstallBindings() {
    auto& c = Container();
    BindData<User>(c);
    // Binds what has been registered by now, so models must be registered before the installer
    // runs.
    AutoBindDataModels::Global().BindAll(c);
    c.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    c.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
    c.Bind<IAppSubLoader, PlayerDataAppSubLoader>().AsCached();
}

void PlayerDataInstaller::RegisterRuntimeInitialize() {
    RuntimeInitialize::Add("PlayerDataInstaller", [] {
        AutoBindDataModels::Global().Register<GameDataModel>();
        engine::ProjectContext::PreInstall().Subscribe([](engine::ProjectContext& context) {
            // Extends a copy and sets it back, which leaves the installers already there ahead of
            // this one.
            auto installers = context.NormalInstallers();
            installers.push_back(std::make_shared<PlayerDataInstaller>());
            context.SetNormalInstallers(std::move(installers));
        });
    });
}

}  // namespace zaffle::app
