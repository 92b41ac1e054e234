#pragma once
// CustomLevelFailState: the game's level-fail state. It is the framework's (the loss and the
// free restarts left recorded, the result screen opened with the game's lose panel, a fail
// that used up the last free restart reported), except on the way back to the menu - the
// lose panel's retry or the result screen's end: the level is replayed from its first
// sublevel, so the sublevel is reset, and an interstitial ("after_level_failed") plays muted
// before the menu; the menu trigger is given once.
#include "game/states/InterstitialEndState.h"
#include "gamecore/states/LevelFailState.h"

#include <string_view>

namespace zaffle {

class CustomLevelFailState : public InterstitialEndState<varno::LevelFailState> {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.CustomGameCore.States.CustomLevelFailState";
    static constexpr const char* kInterstitialPlacement = "after_level_failed";

protected:
    void OnReturnToMenu() override;
};

}  // namespace zaffle
