#pragma once
// The game core's module scene ("GameCore"): the module, the game-state machine over the
// state-graph asset, the level loader with the parent of level objects, and the installer
// that binds them into the module's container.
#include "core/modules/framework/ModuleRegistration.h"

#include <string_view>

namespace varno::engine {
class SceneManager;
}

namespace varno {

class LevelLoader;

inline constexpr std::string_view kGameCoreSceneName = "GameCore";
inline constexpr std::string_view kGameStatesAsset = "animators/GameStates.json";

// Binds the scene's level loader (as ILevelLoader too) and every game state of the scene's
// state machine (loading states also as ILoadingState); the states are injected from the
// module's container.
class GameCoreSceneInstaller final : public ModuleContentInstaller {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

// Registers the scene with the scene manager; `populate` (optional) adds the game's own
// objects after the framework's (its views, level content).
void RegisterGameCoreScene(engine::SceneManager& scenes, std::function<void(engine::Scene&)> populate = {});

}  // namespace varno
