#pragma once
// Reading a reference to another configuration asset from content: either the name of a
// built-in resource (the shared instance every reader of that name gets) or an inline
// object whose "$type" names a ConfigAssetFactory type and whose "name" is the asset's name:
//
//   "m_rewardConfig": "Coins100"
//   "m_rewardConfig": { "$type": "CoinsRewardConfig", "name": "Coins", "m_value": 100 }
//
// Null reads as none. Anything else, a missing resource, an unknown type or an asset of
// another class throws JsonError naming `member`, so the asset that holds the reference is
// reported and dropped instead of being half read.
#include "engine/assets/ConfigAsset.h"
#include "engine/json/Json.h"

#include <fmt/format.h>

#include <memory>
#include <string_view>
#include <typeinfo>

namespace varno {

std::shared_ptr<engine::ConfigAsset> ReadAssetReference(const engine::Json& value, std::string_view member);

template <typename T>
std::shared_ptr<T> ReadAssetReferenceOf(const engine::Json& value, std::string_view member,
                                        std::string_view expected) {
    std::shared_ptr<engine::ConfigAsset> asset = ReadAssetReference(value, member);
    if (!asset) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (!typed)
        throw engine::JsonError(fmt::format("Member '{}': '{}' is not a {}", member, asset->Name(), expected));
    return typed;
}

}  // namespace varno
