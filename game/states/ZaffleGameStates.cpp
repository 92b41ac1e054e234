/*
 * Wires the game's states and panels into the framework, in two stages. At start-up the state
 * types go into the global registry and the panel rows into the shared panel table. Later the
 * game-core scene's animator is given the graph that refers to those types, so the registration
 * has to come first.
 */
#include "game/states/ZaffleGameStates.h"

#include "core/ui/UIPanels.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerJson.h"
#include "engine/assets/ContentPaths.h"
#include "engine/debug/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/panels/GamePanels.h"
#include "game/states/CustomLevelCompleteState.h"
#include "game/states/CustomLevelFailState.h"
#include "game/states/CustomLoadingState.h"
#include "game/states/CustomMenuState.h"
#include "game/states/GameCoreModuleUi.h"
#include "gamecore/states/GameStates.h"

namespace zaffle {

namespace {
constexpr const char* kStatesObject = "GameStates";
}

void RegisterZaffleStateTypes(varno::engine::StateBehaviourRegistry& registry) {
    varno::RegisterGameStates(registry);
    registry.Register<CustomLoadingState>(CustomLoadingState::FullName);
    registry.Register<CustomMenuState>(CustomMenuState::FullName);
    registry.Register<CustomLevelCompleteState>(CustomLevelCompleteState::FullName);
    registry.Register<CustomLevelFailState>(CustomLevelFailState::FullName);
}

void RegisterZaffleGameStates(varno::engine::TemplateRegistry& templates) {
    RegisterZaffleStateTypes(varno::engine::StateBehaviourRegistry::Global());
    GamePanels::RegisterTemplates(templates);
    // Rows are assigned by name, so a row already in the table under the same name is replaced.
    for (const auto& [fullName, guid] : GamePanels::Rows()) varno::UIPanels::Panels[fullName] = guid;
    varno::UIPanels::Register();
}

void PopulateGameCoreScene(varno::engine::Scene& scene) {
    bool switched = false;
    for (varno::engine::GameObject* root : scene.GetRootGameObjects()) {
        // Only root objects are looked at, and the loop does not stop at the first match.
        if (root->name() != kStatesObject) continue;
        if (auto* animator = root->GetComponent<varno::engine::Animator>()) {
            animator->SetController(
                varno::engine::LoadAnimatorController(varno::engine::ContentPath(kZaffleGameStatesAsset)));
            switched = true;
        }
    }
    // A missing state machine is logged and not fatal: the module interface below is still added.
    if (!switched)
        varno::engine::Log::Error("The game-core scene has no {} state machine: the game's states are not played",
                                  kStatesObject);
    auto* ui = varno::engine::GameObject::Create("GameCoreModuleUi");
    ui->AddComponent<GameCoreModuleUi>();
}

}  // namespace zaffle
