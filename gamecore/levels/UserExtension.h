#pragma once
// The level resource the player is to play now, from the profile's level and sublevel
// indexes. Called by the game states whenever they load or show the current level.
//
//   std::string levelId = UserExtension::GetTargetLevelId(user, gameCoreConfig);
#include "engine/debug/Log.h"

#include <string>

namespace varno {

class LevelsConfig;
class User;

class UserExtension final {
public:
    UserExtension() = delete;

    // The current level's sublevel at the profile's sublevel index. A sublevel index past the
    // level's sublevels logs "Can't start levelIndex(i) with subLevelIndex(s), because total
    // sublevels n" and gives the first sublevel ("" for a level without any).
    static std::string GetTargetLevelId(const User& user, LevelsConfig& levelsConfig);

    // The same through the game-core configuration (anything whose GetLevelsConfig() gives a
    // pointer to the levels configuration). A configuration without one logs an error and
    // gives "".
    template <typename TGameConfig>
        requires requires(const TGameConfig& config) { *config.GetLevelsConfig(); }
    static std::string GetTargetLevelId(const User& user, const TGameConfig& gameConfig) {
        const auto& levelsConfig = gameConfig.GetLevelsConfig();
        if (!levelsConfig) {
            engine::Log::Error("The game-core configuration has no levels configuration: no level to play");
            return {};
        }
        return GetTargetLevelId(user, *levelsConfig);
    }
};

}  // namespace varno
