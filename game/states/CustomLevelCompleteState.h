#pragma once
// CustomLevelCompleteState: the game's level-complete state. It is the framework's (the win
// recorded, the level index advanced and saved, the next level preloaded,
// "game_complete_level" sent, the completion listener told, the result screen opened), except
// on the way back to the menu: an interstitial ("after_result_screen") plays muted first, and
// the menu trigger is given once, however many ad events follow.
#include "game/states/InterstitialEndState.h"
#include "gamecore/states/LevelCompleteState.h"

#include <string_view>

namespace zaffle {

class CustomLevelCompleteState : public InterstitialEndState<varno::LevelCompleteState> {
public:
    static constexpr std::string_view FullName =
        "Content.ZaffleContent.CustomGameCore.States.CustomLevelCompleteState";
    static constexpr const char* kInterstitialPlacement = "after_result_screen";

protected:
    void OnReturnToMenu() override { ReturnToMenuThroughInterstitial(kInterstitialPlacement); }
};

}  // namespace zaffle
