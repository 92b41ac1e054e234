/*
 * Builds the game core's scene and binds what is in it. RegisterGameCoreScene only stores a
 * function; when that runs, it creates the module, the state machine and the level loader as
 * separate root objects. The installer later walks all roots of its own scene, so it also finds
 * loaders and states that the game's populate function added.
 */
#include "gamecore/module/GameCoreScene.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/scene/SceneManager.h"
#include "gamecore/loading/LevelLoader.h"
#include "gamecore/module/GameCoreModule.h"
#include "gamecore/states/BaseGameState.h"
#include "gamecore/states/ILoadingState.h"
#include "gamecore/states/SceneLevelLoader.h"

namespace varno {

void GameCoreSceneInstaller::InstallBindings(engine::DiContainer& container) {
    engine::Scene scene = gameObject().scene();
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        for (auto* loader : root->GetComponentsInChildren<LevelLoader>(true)) {
            container.Bind<LevelLoader>().FromInstance(*loader);
            // The interface is bound to an adapter that wraps the same loader, so both bindings
            // lead to one LevelLoader.
            container.Bind<ILevelLoader>().FromInstance(std::make_shared<SceneLevelLoader>(*loader));
        }
        for (auto* animator : root->GetComponentsInChildren<engine::Animator>(true)) {
            for (auto* state : animator->GetBehaviours<BaseGameState>()) {
                // Only states that also implement ILoadingState get this binding; without one, the
                // module's optional lookup finds nothing.
                if (auto* loading = dynamic_cast<ILoadingState*>(state))
                    container.Bind<ILoadingState>().FromInstance(*loading);
                // Queued rather than injected here, since later passes of these loops may still
                // add bindings that a state needs.
                container.QueueForInject(*state, animator->LifetimeToken());  // the animator owns its states
            }
        }
    }
}

void RegisterGameCoreScene(engine::SceneManager& scenes, std::function<void(engine::Scene&)> populate) {
    // The function is captured by value because it is called after RegisterGameCoreScene has
    // returned.
    scenes.RegisterScene(std::string(kGameCoreSceneName), [populate](engine::Scene& scene) {
        auto* module = engine::GameObject::Create("GameCoreModule");
        module->AddComponent<GameCoreModule>();
        module->AddComponent<GameCoreSceneInstaller>();

        auto* states = engine::GameObject::Create("GameStates");
        states->AddComponent<engine::Animator>(engine::LoadAnimatorController(engine::ContentPath(kGameStatesAsset)));

        auto* levels = engine::GameObject::Create("LevelLoader");
        auto& loader = levels->AddComponent<LevelLoader>();
        auto* levelRoot = engine::GameObject::Create("Levels", &levels->transform());
        // Levels get a parent of their own below the loader, which keeps their objects together.
        loader.SetLevelRoot(&levelRoot->transform());

        if (populate) populate(scene);
    });
}

}  // namespace varno
