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
#include "game/debug/LevelNumberOptions.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace varno {
class IAds;
class IAnalytics;
class ILevelResult;
class LevelLoader;
class ModulesController;
}  // namespace varno

namespace zaffle {

namespace engine = varno::engine;

class DebugGame : public LevelNumberOptions {
public:
    static constexpr std::string_view FullName = "Varno.Debug.DebugGame";

    DebugGame() : LevelNumberOptions("LevelId") {}

    void Inject(engine::DiContainer& container);
    std::vector<engine::DebugOption> Options() override;

    // ---- the options' operations (and LevelNumber) ----
    std::string LevelId() const;
    double CoinsCount() const;
    void SetCoinsCount(double value);
    void ReloadLevel();
    void ShowModule(const std::string& moduleName);

private:
    varno::ModulesController* m_modulesController = nullptr;
    varno::ILevelResult* m_levelResult = nullptr;
    varno::IAds* m_ads = nullptr;
    varno::IAnalytics* m_analytics = nullptr;
    engine::Ref<varno::LevelLoader> m_levelLoader;
};

}  // namespace zaffle
