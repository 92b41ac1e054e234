#include "gamecore/module/GameCoreModule.h"

#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/User.h"
#include "engine/debug/Log.h"
#include "engine/scene/Ref.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/module/IResultScreenController.h"
#include "gamecore/states/ILoadingState.h"

#include <algorithm>

namespace varno {

void GameCoreModule::OnInject(engine::DiContainer& container) {
    Module::OnInject(container);
    // Both optional: a game-core scene without a loading state holds no loading screen, and a
    // game core without result screens shows none.
    m_loadingState = container.TryResolve<ILoadingState>();
    m_resultScreenController = container.TryResolve<IResultScreenController>();
    Analytics = &container.Resolve<IAnalytics>();
    UserProfile = &container.Resolve<User>();
    Config = &container.Resolve<GameCoreConfig>();
}

void GameCoreModule::OnInit() {
    Module::OnInit();
    // The analytics outlive the module: once it is gone its filler adds nothing, and passes on
    // what the fillers before it set.
    Analytics->ParametersFiller().push_back([self = engine::Ref<GameCoreModule>(this)](const AnalyticsParameters* parameters) {
        GameCoreModule* module = self.Get();
        if (module) return module->DefaultParameters(parameters);
        return parameters ? *parameters : AnalyticsParameters{};
    });
}

void GameCoreModule::ShowResult(SessionArgs& args) {
    if (!m_resultScreenController) {
        engine::Log::Warning("{} has no result screen: the level's result is not shown", ToString());
        return;
    }
    m_resultScreenController->Show(*Container(), args);
}

bool GameCoreModule::NeedWaitLoadingScreen() { return m_loadingState && !m_loadingState->IsComplete(); }

AnalyticsParameters GameCoreModule::DefaultParameters(const AnalyticsParameters* parameters) {
    AnalyticsParameters filled = parameters ? *parameters : AnalyticsParameters{};
    filled.Set("level_number", static_cast<std::int32_t>(UserProfile->Data().CurrentLevelNumber));
    filled.Set("sublevel_id", GetSublevelId());
    filled.Set("coins", UserProfile->CoinsCount());
    return filled;
}

std::string GameCoreModule::GetSublevelId() {
    const auto& levels = Config->GetLevelsConfig();
    if (!levels) return {};
    const UserModel& data = UserProfile->Data();
    const int number = data.CurrentLevelNumber;
    const auto& entry = levels->GetLevelConfig(number - 1);
    const int count = static_cast<int>(entry.SubLevels.size());
    if (count == 0) return {};
    // While the level is played its sublevel counts; once the index has moved on after a
    // completion, the level's last sublevel was the one played.
    int sublevel = number == data.CurrentLevelIndex.Value() + 1 ? data.CurrentSubLevel.Value() : count - 1;
    sublevel = std::clamp(sublevel, 0, count - 1);
    return entry.SubLevels[static_cast<std::size_t>(sublevel)];
}

}  // namespace varno
