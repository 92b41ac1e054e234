#pragma once
// CustomLevelCompleteState: the game's level-complete state. As the framework's, it records
// the win, advances and saves the level index, preloads the next level, sends
// "game_complete_level", tells the completion listener and opens the result screen. When
// the result screen asks to return to the menu, an interstitial ("after_result_screen")
// plays muted first; the menu trigger is given once, however many ad events follow.
#include "game/states/InterstitialToMenu.h"
#include "gamecore/states/LevelEndState.h"

#include <string_view>

namespace varno {
class IAds;
class IAnalytics;
class ILevelCompleteListener;
}  // namespace varno

namespace zaffle {

class CustomLevelCompleteState : public varno::LevelEndState {
public:
    static constexpr std::string_view FullName =
        "Content.ZaffleContent.CustomGameCore.States.CustomLevelCompleteState";
    static constexpr const char* kInterstitialPlacement = "after_result_screen";

    void Inject(varno::engine::DiContainer& container) override;

    bool IsSetTriggerToMenu() const { return m_toMenu.IsSetTriggerToMenu(); }

protected:
    void OnEnter() override;
    void OnExit() override;
    void OnStateComplete() override;
    void OnLevelRestart() override;
    void OnReturnToMenu() override;
    void PreConfigurateSessionData(varno::SessionArgs& sessionData) override;
    virtual void OnTrackEvent();

    varno::IAnalytics* Analytics = nullptr;
    varno::IAds* Ads = nullptr;
    varno::ILevelCompleteListener* CompleteListener = nullptr;  // optional

private:
    InterstitialToMenu m_toMenu;
};

}  // namespace zaffle
