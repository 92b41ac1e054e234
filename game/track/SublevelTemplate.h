#pragma once
// The sublevel template "ZaffleSublevel": one playable track. A sublevel is a catalogue
// entry of this template with its values in a file under content/levels/sublevels/:
//
//   { "guid": "<32 hex>", "address": "Levels/meadow_1", "type": "ObjectTemplate",
//     "template": "ZaffleSublevel", "file": "levels/sublevels/meadow_1.json" }
//
// and LevelsConfigAddressable maps the sublevel id to that GUID. The file:
//
//   {
//     "m_numberPlatforms": ["Empty", "Positive", "Positive", "Negative", "Positive"],
//                                    slots first to last: Positive, Negative or Empty
//     "m_levelPlatforms": "LevelPlatforms",      built-in resource with the platform lists
//     "m_controlTypeEnum": "Sharp",              corner style of the track: Sharp or Smooth
//     "m_startPositionCreatingPlatform": [0, 0, 8],   centre of the first platform
//     "m_speed": 6,                              units per second along the track
//     "m_personAssetReferences": ["<guid>", ...], finish person templates ("ZafflePerson")
//     "m_personPositionOffset": 2                distance of the person beyond the last platform
//   }
//
// Platforms are picked at random per kind from LevelPlatforms (each template of a kind once
// before any repeats) and laid end to end along z; the stick starts at the origin and the
// finish follows the last platform. Start-up checks every sublevel the level order names
// (ValidateGameplayContent) and logs what is wrong with each.
#include <string_view>

namespace varno::engine {
class TemplateRegistry;
}

namespace zaffle {

inline constexpr std::string_view kSublevelTemplate = "ZaffleSublevel";

void RegisterSublevelTemplate(varno::engine::TemplateRegistry& templates);

}  // namespace zaffle
