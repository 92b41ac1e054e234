#pragma once
// CustomLevelFailState: the game's level-fail state. As the framework's, it records the
// loss and the free restarts left, opens the result screen (with the game's lose panel) and
// reports a fail that used up the last free restart. A return to the menu - the lose
// panel's retry or the result screen's end - replays the level from its first sublevel:
// the sublevel is reset and an interstitial ("after_level_failed") plays muted before the
// menu; the menu trigger is given once.
#include "game/states/InterstitialToMenu.h"
#include "gamecore/states/LevelEndState.h"

#include <string_view>

namespace varno {
class IAds;
class IAnalytics;
}  // namespace varno

namespace zaffle {

class CustomLevelFailState : public varno::LevelEndState {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.CustomGameCore.States.CustomLevelFailState";
    static constexpr const char* kInterstitialPlacement = "after_level_failed";

    void Inject(varno::engine::DiContainer& container) override;

    bool IsSetTriggerToMenu() const { return m_toMenu.IsSetTriggerToMenu(); }

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;
    void OnLevelRestart() override;
    void OnReturnToMenu() override;
    void PreConfigurateSessionData(varno::SessionArgs& sessionData) override;
    virtual void OnTrackFailEvent();

    varno::IAnalytics* Analytics = nullptr;
    varno::IAds* Ads = nullptr;

private:
    InterstitialToMenu m_toMenu;
};

}  // namespace zaffle
