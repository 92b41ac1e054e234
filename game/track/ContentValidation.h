#pragma once
// Start-up checks of the gameplay content, so that a broken level is reported by name
// before anyone plays it rather than found by a stuck run: every level of the level order
// has sublevels, every sublevel id is known to the level resource map and the catalogue,
// every sublevel's slots are Positive, Negative or Empty with templates of that kind in its
// LevelPlatforms, every finish has persons, and the speed and control type are ones the stick
// can run with. Each problem is logged as an error naming the level or asset and reported as
// a content failure (the run cannot play past it); the list is returned as well.
#include <string>
#include <vector>

namespace varno {
class LevelsConfig;
class LevelsConfigAddressable;
namespace engine {
class Catalog;
}
}  // namespace varno

namespace zaffle {

std::vector<std::string> ValidateGameplayContent(const varno::LevelsConfig& levels,
                                                 const varno::LevelsConfigAddressable& addressable,
                                                 const varno::engine::Catalog& catalog);
// With the built-in resources "LevelsConfig" and "LevelsConfigAddressable" and the asset
// store's catalogue; a missing resource is itself a problem.
std::vector<std::string> ValidateGameplayContent();

}  // namespace zaffle
