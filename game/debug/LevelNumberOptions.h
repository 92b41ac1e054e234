#pragma once
// LevelNumberOptions: what the two level option containers of the debug console share. The
// level number reads as the current level index + 1 and writes the index as value - 1; once
// injected the container watches it every frame and, when it moves, reports "LevelNumber" and
// the container's own option that shows the current level as changed, so the console shows
// the new values.
#include "engine/console/OptionContainer.h"
#include "engine/runtime/Disposable.h"
#include "gamecore/levels/LevelsConfig.h"

#include <string>

namespace varno {
class GameCoreConfig;
class User;
namespace engine {
class DiContainer;
}
}  // namespace varno

namespace zaffle {

class LevelNumberOptions : public varno::engine::OptionContainer {
public:
    int LevelNumber() const;
    void SetLevelNumber(int value);

protected:
    // `levelOption`: the option that shows the current level beside its number.
    explicit LevelNumberOptions(std::string levelOption) : m_levelOption(std::move(levelOption)) {}

    // Takes the profile and the game-core configuration (either may be missing) and starts
    // watching the level number.
    void InjectLevel(varno::engine::DiContainer& container);
    // The configuration of the current level; nullptr without a profile or a level order.
    const varno::LevelsConfig::LevelConfig* CurrentLevel() const;

    varno::GameCoreConfig* m_gameCoreConfig = nullptr;
    varno::User* m_user = nullptr;

private:
    void CheckLevelNumber();

    std::string m_levelOption;
    int m_lastLevelNumberValue = 0;
    varno::engine::Subscription m_update;
};

}  // namespace zaffle
