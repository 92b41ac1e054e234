#pragma once
// GameInstaller: the game's bindings in the application context. It binds the game's
// configuration (resource "GameConfig") unless a configuration installer did, makes the
// stick configurations (resource "GameplayRewards") known to the rewards manager (binding
// an empty manager when none is bound yet), declares the bool signal
// "level_track_finished" that the level fires when the stick reaches the finish, binds what
// the levels share (LevelInPlay, LevelDebugSlot), and checks the gameplay content, logging
// every broken level.
//
//   context.NormalInstallers() ... push_back(std::make_shared<zaffle::GameInstaller>());
#include "engine/di/Installer.h"

#include <string_view>

namespace varno::engine {
class DiContainer;
}

namespace zaffle {

inline constexpr std::string_view kGameplayRewardsResource = "GameplayRewards";
inline constexpr std::string_view kGameplayRewardsPath = "Rewards/Sticks";

class GameInstaller final : public varno::engine::Installer {
public:
    void InstallBindings() override { InstallGameBindings(Container()); }
    // The same, for a container at hand (tests, tools).
    static void InstallGameBindings(varno::engine::DiContainer& container, bool validateContent = true);
};

}  // namespace zaffle
