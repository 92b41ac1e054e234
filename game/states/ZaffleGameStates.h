#pragma once
// The game's state graph and what it needs at start-up.
//
//   RegisterZaffleGameStates(templates);                       // once, before the game core registers its own
//   RegisterGameCoreScene(scenes, PopulateGameCoreScene);      // the game-core scene plays the game's graph
//
// The graph (content/animators/ZaffleGameStates.json) is the framework's with the loading,
// menu, level-complete and level-fail states replaced by the game's.
#include <string_view>

namespace varno::engine {
class Scene;
class StateBehaviourRegistry;
class TemplateRegistry;
}  // namespace varno::engine

namespace zaffle {

inline constexpr std::string_view kZaffleGameStatesAsset = "animators/ZaffleGameStates.json";

// The game's state types (and the framework's the graph keeps) by their type names.
void RegisterZaffleStateTypes(varno::engine::StateBehaviourRegistry& registry);
// Everything of the game's states and panels: state types in the global registry, the
// panel templates (the menu's under the framework menu's name), the panel-table rows.
void RegisterZaffleGameStates(varno::engine::TemplateRegistry& templates);

// For the game-core scene: switches its state machine ("GameStates") to the game's graph
// and adds the game's module interface (GameCoreModuleUi) as a root object.
void PopulateGameCoreScene(varno::engine::Scene& scene);

}  // namespace zaffle
