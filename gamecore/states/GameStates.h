#pragma once
// The framework's game states by the type names the state-graph asset lists, and the
// wiring of a state machine: its behaviours receive their dependencies from the container
// when the machine is made.
//
//   RegisterGameStates();                               // once, while the game core installs
//   auto& animator = object->AddComponent<Animator>(LoadAnimatorController(ContentPath("animators/GameStates.json")));
//   InjectGameStates(animator, container);
#include "engine/anim/StateBehaviourRegistry.h"

namespace varno::engine {
class Animator;
class DiContainer;
}  // namespace varno::engine

namespace varno {

void RegisterGameStates(engine::StateBehaviourRegistry& registry = engine::StateBehaviourRegistry::Global());
// Injects every game state of the animator's controller; returns how many.
int InjectGameStates(engine::Animator& animator, engine::DiContainer& container);

}  // namespace varno
