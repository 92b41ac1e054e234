/*
 * Offers debug console controls for ads, analytics, coins, levels and modules. Inject looks up
 * each service as optional, and Options then adds entries only for what was found, so it has to
 * run after Inject. Some entries call a service directly through a copied pointer, while others go
 * through this object's methods, which look at its members again on each use.
 */
#include "game/debug/DebugGame.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "core/modules/framework/ModulesController.h"
#include "core/modules/model/User.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "gamecore/levels/LevelsConfig.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/main/GameCoreConfig.h"
#include "gamecore/states/StateRequests.h"

namespace zaffle {

using engine::DebugOption;

void DebugGame::Inject(engine::DiContainer& container) {
    m_modulesController = container.TryResolve<varno::ModulesController>();
    m_levelResult = container.TryResolve<varno::ILevelResult>();
    m_ads = container.TryResolve<varno::IAds>();
    m_analytics = container.TryResolve<varno::IAnalytics>();
    m_levelLoader = container.TryResolve<varno::LevelLoader>();
    InjectLevel(container);
}

std::string DebugGame::LevelId() const {
    const auto* level = CurrentLevel();
    return level ? level->LevelId : std::string();
}

double DebugGame::CoinsCount() const { return m_user ? m_user->CoinsCount() : 0.0; }

void DebugGame::SetCoinsCount(double value) {
    // Without a user the write is dropped, matching CoinsCount, which then reads as 0.
    if (!m_user) return;
    m_user->SetCoinsCount(value);
    // Saved at once, so the new balance does not wait for some later save.
    m_user->Save();
}

void DebugGame::ReloadLevel() {
    varno::LevelLoader* loader = m_levelLoader.Get();
    const varno::LevelsConfig::LevelConfig* current = CurrentLevel();
    if (!loader || !current) {
        engine::Log::Warning("DebugGame: no level to reload (the level loader or the level order is missing)");
        return;
    }
    const auto& level = *current;
    const int subLevel = m_user->Data().CurrentSubLevel.Value();
    // The stored index is tested while still signed, because a negative one would become a huge
    // number in the cast below. With three sublevels, 0 to 2 pass and 3 is refused.
    if (subLevel < 0 || subLevel >= static_cast<int>(level.SubLevels.size())) {
        engine::Log::Error("DebugGame: level '{}' has no sublevel {} to reload", level.LevelId, subLevel);
        return;
    }
    const std::string& levelId = level.SubLevels[static_cast<std::size_t>(subLevel)];
    // Only a different level is hidden first; when the wanted one is already up, Show is called on
    // it directly.
    if (loader->IsLevelShowed() && loader->CurrentLevelId() != levelId) loader->TryHideCurrentLevel();
    loader->Show(levelId, {}, false);
}

void DebugGame::ShowModule(const std::string& moduleName) {
    if (!m_modulesController) return;
    if (!m_modulesController->TryShowModule(moduleName))
        engine::Log::Info("DebugGame: module '{}' is not registered, so it is not shown", moduleName);
}

std::vector<DebugOption> DebugGame::Options() {
    std::vector<DebugOption> options;
    // The callbacks copy this plain pointer and do not look at m_ads again, so these options are
    // valid only while the ads service lives.
    if (varno::IAds* ads = m_ads) {
        options.push_back(DebugOption::Bool(
            "Ads", "IsSkipRewardedVideo", [ads] { return ads->IsSkipRewardedVideo(); },
            [ads](bool v) { ads->SetIsSkipRewardedVideo(v); }));
        options.push_back(DebugOption::Bool(
            "Ads", "IsSkipInterstitial", [ads] { return ads->IsSkipInterstitial(); },
            [ads](bool v) { ads->SetIsSkipInterstitial(v); }));
        options.push_back(DebugOption::Button("Ads", "ShowRewardedVideo",
                                              [ads] { ads->TryShowRewardedVideo({}, {}, {}, {}, std::string()); }));
        options.push_back(DebugOption::Button("Ads", "DisplayBanner", [ads] { ads->DisplayBanner(); }));
        options.push_back(DebugOption::Button("Ads", "HideBanner", [ads] { ads->HideBanner(); }));
        options.push_back(DebugOption::Button("Ads", "ShowInterstitial", [ads] { ads->ShowInterstitial(std::string()); }));
        options.push_back(DebugOption::Button("Ads", "ClearInterstitialTimer", [ads] { ads->ClearInterstitialTimer(); }));
    }
    if (varno::IAnalytics* analytics = m_analytics) {
        options.push_back(DebugOption::Button("Analytics", "TestEvent", [analytics] {
            analytics->CustomEvent("test_event", nullptr, varno::AnalyticsType::All, true);
        }));
    }
    // The level entries hang on the user too: without one they are left out. With a user but no
    // current level, LevelId shows as empty text.
    if (m_user) {
        options.push_back(DebugOption::Double(
            "User", "CoinsCount", [this] { return CoinsCount(); }, [this](double v) { SetCoinsCount(v); }));
        options.push_back(DebugOption::Int(
            "Game", "LevelNumber", [this] { return LevelNumber(); }, [this](int v) { SetLevelNumber(v); }));
        options.push_back(DebugOption::ReadOnlyText("Game", "LevelId", [this] { return LevelId(); }));
    }
    // The buttons hand the outcome straight to the level result interface; nothing in this class
    // changes the level or the user for them.
    if (varno::ILevelResult* result = m_levelResult) {
        options.push_back(DebugOption::Button("Game", "CompleteLevel", [result] { result->OnLevelComplete(); }));
        options.push_back(DebugOption::Button("Game", "FailLevel", [result] { result->OnLevelFail(); }));
        options.push_back(DebugOption::Button("Game", "RestartLevel", [result] { result->OnLevelRestart(); }));
    }
    // Goes through this object and not a copied loader pointer, so ReloadLevel fetches the loader
    // and the current level at each press and can log what is missing.
    if (m_levelLoader) options.push_back(DebugOption::Button("Game", "ReloadLevel", [this] { ReloadLevel(); }));
    if (m_modulesController) {
        // Each lambda copies the pointer, since the loop variable is gone by the time a button is
        // pressed; the literals it points to last for the whole run. The same text serves as the
        // button's label and as the name passed to ShowModule.
        for (const char* module : {"FortuneWheelModule", "BonusProgressGiftModule", "GiftsModule"})
            options.push_back(DebugOption::Button("Game", module, [this, module] { ShowModule(module); }));
    }
    if (varno::User* user = m_user) options.push_back(DebugOption::Button("Game", "UserSave", [user] { user->Save(); }));
    return options;
}

}  // namespace zaffle
