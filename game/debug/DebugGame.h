#pragma once
// DebugGame: the general game and ads options of the debug console. Every initialised level
// makes one and injects it through the level's container, so the newest level's services
// answer. Options whose service the container lacks are left out of the list.
//
//   "Ads"       IsSkipRewardedVideo, IsSkipInterstitial (switches of the IAds), ShowRewardedVideo,
//               DisplayBanner, HideBanner, ShowInterstitial, ClearInterstitialTimer
//   "Analytics" TestEvent ("test_event" to every service, with the default parameters)
//   "User"      CoinsCount (writing saves the profile)
//   "Game"      LevelNumber (index + 1), LevelId (read-only), CompleteLevel, FailLevel,
//               RestartLevel, ReloadLevel, FortuneWheelModule, BonusProgressGiftModule,
//               GiftsModule, UserSave
//
// Once injected it watches the level number every frame and, when it changes, reports
// "LevelNumber" and "LevelId" changed so the console shows the new values.
#include "engine/console/OptionContainer.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace varno {
class GameCoreConfig;
class IAds;
class IAnalytics;
class ILevelResult;
class LevelLoader;
class ModulesController;
class User;
namespace engine {
class DiContainer;
}
}  // namespace varno

namespace zaffle {

namespace engine = varno::engine;

class DebugGame : public engine::OptionContainer {
public:
    static constexpr std::string_view FullName = "Varno.Debug.DebugGame";

    void Inject(engine::DiContainer& container);
    std::vector<engine::DebugOption> Options() override;

    // ---- the options' operations ----
    int LevelNumber() const;
    void SetLevelNumber(int value);
    std::string LevelId() const;
    double CoinsCount() const;
    void SetCoinsCount(double value);
    void ReloadLevel();
    void ShowModule(const std::string& moduleName);

private:
    void CheckLevelNumber();

    varno::ModulesController* m_modulesController = nullptr;
    varno::ILevelResult* m_levelResult = nullptr;
    varno::IAds* m_ads = nullptr;
    varno::IAnalytics* m_analytics = nullptr;
    varno::GameCoreConfig* m_gameCoreConfig = nullptr;
    varno::User* m_user = nullptr;
    engine::Ref<varno::LevelLoader> m_levelLoader;
    int m_lastLevelNumberValue = 0;
    engine::Subscription m_update;
};

}  // namespace zaffle
