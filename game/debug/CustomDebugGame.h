#pragma once
// CustomDebugGame: the game's own level options of the debug console, made once per process
// by the first level that initialises with the console on.
//
//   LevelNumber (no category)   the level index + 1; writing sets the index to value - 1
//   "Game" SubLevelIds          the current level's sublevel ids, joined with "\n\r"
//   "Game" CheckLevelsResources checks every sublevel id against the level table (see
//                               LevelsResourcesCheck) and logs the verdict
//
// Once injected it watches the level number every frame and reports "LevelNumber" and
// "SubLevelIds" changed when it moves.
#include "game/debug/LevelNumberOptions.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zaffle {

namespace engine = varno::engine;
class LevelsResourcesCheck;

class CustomDebugGame : public LevelNumberOptions {
public:
    static constexpr std::string_view FullName = "Content.ZaffleContent.Debug.CustomDebugGame";

    CustomDebugGame() : LevelNumberOptions("SubLevelIds") {}

    void Inject(engine::DiContainer& container);
    std::vector<engine::DebugOption> Options() override;

    std::string SubLevelIds() const;
    // Starts the check; a second press while one runs is refused with a warning.
    void CheckLevelsResources();
    bool IsCheckingLevelsResources() const;

private:
    std::shared_ptr<LevelsResourcesCheck> m_check;
};

}  // namespace zaffle
