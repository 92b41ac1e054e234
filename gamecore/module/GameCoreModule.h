#pragma once
// GameCoreModule: the module that hosts the game core. It opens the result screen when a
// level ends, adds the game's standard parameters ("level_number", "sublevel_id", "coins")
// to every analytics event, and holds the start-up loading screen until the loading state
// has been left (the first level is loaded).
#include "analytics/contract/AnalyticsParameters.h"
#include "core/modules/framework/IModuleLoadingWaiter.h"
#include "core/modules/framework/Module.h"
#include "gamecore/main/IGameCore.h"

#include <string>
#include <tuple>

namespace varno {

class GameCoreConfig;
class IAnalytics;
class ILoadingState;
class IResultScreenController;
class User;

class GameCoreModule : public Module, public IGameCore, public IModuleLoadingWaiter {
public:
    static constexpr std::string_view FullName = "Varno.GameCore.Main.GameCoreModule";
    using ClassChain = std::tuple<GameCoreModule>;
    using Interfaces = std::tuple<IGameCore, IModuleLoadingWaiter>;

    void ShowResult(SessionArgs& args) override;
    bool NeedWaitLoadingScreen() override;
    virtual AnalyticsParameters DefaultParameters(const AnalyticsParameters* parameters);
    virtual std::string GetSublevelId();

protected:
    void OnInject(engine::DiContainer& container) override;
    void OnInit() override;
    void BindClassChain(engine::DiContainer& c) override { BindChain<GameCoreModule>(c); }

    ILoadingState* m_loadingState = nullptr;
    IResultScreenController* m_resultScreenController = nullptr;
    IAnalytics* Analytics = nullptr;
    User* UserProfile = nullptr;
    GameCoreConfig* Config = nullptr;
};

}  // namespace varno
