#pragma once
// The build's scenes as start-up sees them: the start scene (build index 0) holding the
// core loader, its camera, the splash and the loading screen, and the game scene (build
// index 1), which the game fills.
//
// The program registers both before loading the start scene:
//
//     RuntimeInitialize::Run();                  // arranges the application context
//     RegisterStartScene(scenes);
//     RegisterGameScene(scenes, BuildGameScene);   // or empty, until the game has content
//     scenes.LoadScene(0);
//
// Building the start scene installs the application context when nothing has installed
// it yet, and injects the scene's components from its container before they wake.
#include "engine/scene/SceneManager.h"

#include <string_view>

namespace varno {

inline constexpr std::string_view StartSceneName = "StartScene";
inline constexpr std::string_view GameSceneName = "GameScene";

// Names of the start scene's objects, for code and scripts that look them up.
struct StartSceneObjects {
    static constexpr std::string_view CoreLoader = "CoreLoader";
    static constexpr std::string_view Camera = "LoaderCamera";
    static constexpr std::string_view Splash = "Splash";
    static constexpr std::string_view LoadingScreen = "LoadingScreen";
    static constexpr std::string_view ProgressBar = "ProgressBar";
    static constexpr std::string_view Percent = "Percent";
    static constexpr std::string_view GameIcon = "GameIcon";
    static constexpr std::string_view TolvexLogo = "TolvexLogo";
    static constexpr std::string_view GameName = "GameName";
};

// The start scene's builder.
void BuildStartScene(engine::Scene& scene);

// Registers the start scene as build scene 0; throws std::logic_error when another scene
// already took that index.
void RegisterStartScene(engine::SceneManager& scenes);
// Registers the game scene as build scene 1 with `builder` (none: an empty scene); throws
// std::logic_error unless the start scene is the only one registered before it.
void RegisterGameScene(engine::SceneManager& scenes, engine::SceneManager::Builder builder = {});

}  // namespace varno
