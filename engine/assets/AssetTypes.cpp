/*
 * Parses a text asset anew on each call and finds an atlas's sprite by exact name, first match
 * winning.
 */
#include "engine/assets/AssetTypes.h"

namespace varno::engine {

Json TextAsset::ParseJson() const { return engine::ParseJson(text); }

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
    for (const auto& sprite : sprites)
        if (sprite->name == spriteName) return sprite;
    return nullptr;
}

}  // namespace varno::engine
