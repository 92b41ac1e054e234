/*
 * Ties the state classes to the names in the state graph and then supplies their dependencies.
 * Registration has to come before a controller naming these states is built, and injection after
 * it, because injection works on the behaviours the animator already holds.
 */
#include "gamecore/states/GameStates.h"

#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "gamecore/states/LevelCompleteState.h"
#include "gamecore/states/LevelFailState.h"
#include "gamecore/states/LevelStartState.h"
#include "gamecore/states/LoadingState.h"
#include "gamecore/states/MenuState.h"
#include "gamecore/states/SubLevelCompleteState.h"
#include "gamecore/states/SubLevelStartState.h"

namespace varno {

void RegisterGameStates(engine::StateBehaviourRegistry& registry) {
    registry.Register<LoadingState>(LoadingState::FullName);
    registry.Register<MenuState>(MenuState::FullName);
    registry.Register<LevelStartState>(LevelStartState::FullName);
    registry.Register<SubLevelStartState>(SubLevelStartState::FullName);
    registry.Register<SubLevelCompleteState>(SubLevelCompleteState::FullName);
    registry.Register<LevelCompleteState>(LevelCompleteState::FullName);
    registry.Register<LevelFailState>(LevelFailState::FullName);
}

int InjectGameStates(engine::Animator& animator, engine::DiContainer& container) {
    auto states = animator.GetBehaviours<BaseGameState>();
    // Inject is virtual, so a derived state resolves its own services as well as those of its
    // base.
    for (auto* state : states) state->Inject(container);
    return static_cast<int>(states.size());
}

}  // namespace varno
