/*
 * Picks the album entry to grant next, in one of two ways. The ordered strategy reads a stored
 * index, which moves on only when ApplyAlbumItem is called. The random one stores nothing and
 * derives its choice from what the user owns, so it keeps offering the same group until the item
 * is in the profile.
 */
#include "shop/model/NextAlbumItemConfig.h"

#include "core/modules/model/User.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Random.h"
#include "shop/model/ShopData.h"
#include "shop/model/ShopItemsConfig.h"

#include <algorithm>
#include <climits>

namespace varno {

void OrderedNextAlbumItemConfig::Inject(engine::DiContainer& container) {
    m_user = &container.Resolve<User>();
    m_shopData = &container.Resolve<shop::DataModel>();
}

std::shared_ptr<AlbumItemConfig> OrderedNextAlbumItemConfig::GetNextAlbumItem(const AlbumItemsConfig& albumConfig) {
    const int index = m_shopData->Data().AlbumIndex;
    // An index past the list means the album is used up: with 3 entries, an AlbumIndex of 3 gives
    // null here and never reaches GetConfig, which would throw.
    if (index < 0 || index >= static_cast<int>(albumConfig.AlbumItemConfigs().size())) return nullptr;
    return albumConfig.GetConfig(index);
}

void OrderedNextAlbumItemConfig::ApplyAlbumItem(const AlbumItemConfig&) {
    m_shopData->Data().AlbumIndex += 1;
    m_shopData->Save();
}

void OrderedRandomNextAlbumItemConfig::Inject(engine::DiContainer& container) { m_user = &container.Resolve<User>(); }

std::shared_ptr<AlbumItemConfig> OrderedRandomNextAlbumItemConfig::GetNextAlbumItem(
    const AlbumItemsConfig& albumConfig) {
    std::vector<std::shared_ptr<AlbumItemConfig>> candidates;
    int lowest = INT_MAX;
    for (const auto& entry : albumConfig.AlbumItemConfigs()) {
        const auto* item = entry ? entry->ShopItemConfig().get() : nullptr;
        if (!item || item->PriceType == ShopPriceType::Free || m_user->GetItem(item->Id())) continue;
        // A lower group discards the candidates collected so far: groups 2, 1, 1, 3 leave the two
        // entries of group 1.
        if (entry->OpenIndex < lowest) {
            lowest = entry->OpenIndex;
            candidates.clear();
        }
        if (entry->OpenIndex == lowest) candidates.push_back(entry);
    }
    if (candidates.empty()) return nullptr;
    if (candidates.size() == 1) return candidates.front();
    return candidates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
}

}  // namespace varno
