/*
 * Resolves a level identifier to its position among the descriptors and uses that same position to
 * fetch the asset. ReadValues fills the two arrays independently and does not compare their
 * lengths, so GetLevel checks the index again before using it. Reordering one array without the
 * other pairs names with the wrong assets.
 */
#include "gamecore/levels/LevelsConfigAddressable.h"

#include "engine/json/Json.h"

#include <fmt/format.h>

namespace varno {

std::size_t LevelsConfigAddressable::IndexOf(std::string_view levelId) const {
    // With duplicate names the earliest descriptor wins and later ones are unreachable by name.
    for (std::size_t i = 0; i < LevelInfos.size(); ++i)
        if (LevelInfos[i].Name == levelId) return i;
    throw std::out_of_range(fmt::format("No level resource named '{}' in the level resources", levelId));
}

const LevelsConfigAddressable::LevelInfo& LevelsConfigAddressable::GetLevelInfo(std::string_view levelId) const {
    return LevelInfos[IndexOf(levelId)];
}

engine::AssetReference LevelsConfigAddressable::GetLevel(std::string_view levelId) const {
    const std::size_t index = IndexOf(levelId);
    // With 3 descriptors and 2 assets, the third name has index 2 and throws here, though
    // GetLevelInfo still finds it.
    if (index >= Levels.size())
        throw std::out_of_range(fmt::format("Level resource '{}' has no asset (descriptor {} of {} assets)", levelId,
                                            index, Levels.size()));
    return Levels[index];
}

void LevelsConfigAddressable::ReadValues(const engine::Json& values) {
    if (auto it = values.find("Levels"); it != values.end() && !it->is_null()) {
        if (!it->is_array()) throw engine::JsonError("Member 'Levels': expected an array of asset references");
        // Collected in a local first, so a reference that fails to parse leaves the current array
        // untouched.
        std::vector<engine::AssetReference> levels;
        for (const auto& reference : *it) levels.push_back(engine::AssetReference::FromJson(reference));
        Levels = std::move(levels);
    }
    if (auto it = values.find("LevelInfos"); it != values.end() && !it->is_null()) {
        if (!it->is_array()) throw engine::JsonError("Member 'LevelInfos': expected an array");
        std::vector<LevelInfo> infos;
        for (const auto& item : *it) {
            if (!item.is_object()) throw engine::JsonError("Member 'LevelInfos': expected objects");
            // Starts from the defaults for each item, so a missing or null member inherits nothing
            // from the item before.
            LevelInfo info;
            try {
                if (auto name = item.find("Name"); name != item.end() && !name->is_null())
                    info.Name = name->get<std::string>();
                if (auto need = item.find("NeedInstantiate"); need != item.end() && !need->is_null())
                    info.NeedInstantiate = need->get<bool>();
            } catch (const std::exception& e) {
                throw engine::JsonError(fmt::format("Member 'LevelInfos': {}", e.what()));
            }
            infos.push_back(std::move(info));
        }
        LevelInfos = std::move(infos);
    }
}

}  // namespace varno
