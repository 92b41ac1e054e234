/*
 * Reads the shop's tabs, album strategy and animation pace from content and hands out tabs by
 * index. Content without a strategy or tab list leaves the present one in place, while a given tab
 * list replaces the old one as a whole. Init queues the strategy for injection, which it needs
 * before it can be asked for an item.
 */
#include "shop/model/ShopConfig.h"

#include "core/modules/rewards/RewardAssetReference.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

ShopItemsConfigBase* ShopConfig::GetTabConfig(int index) const {
    // Tested before the cast to an unsigned index, where -1 would turn into a huge position.
    if (index < 0 || index >= TabsCount()) return nullptr;
    return m_tabs[static_cast<std::size_t>(index)].get();
}

void ShopConfig::Init(engine::DiContainer& container) {
    container.QueueForInject(m_nextAlbumItemConfig);
}

void ShopConfig::ReadValues(const engine::Json& values) {
    engine::ReadMember(values, "m_randomSpeed", m_randomSpeed);
    engine::ReadMember(values, "m_randomLoop", m_randomLoop);
    if (auto it = values.find("m_nextAlbumItemConfig"); it != values.end())
        m_nextAlbumItemConfig =
            ReadAssetReferenceOf<NextAlbumItemConfig>(*it, "m_nextAlbumItemConfig", "next album item strategy");
    if (auto it = values.find("m_tabs"); it != values.end() && !it->is_null()) {
        if (!it->is_array()) throw engine::JsonError("Member 'm_tabs': expected an array");
        // Cleared only after the type check, so a wrong type leaves the old tabs; a bad element
        // leaves just the tabs read before it.
        m_tabs.clear();
        for (std::size_t i = 0; i < it->size(); ++i) {
            auto tab = ReadAssetReferenceOf<ShopItemsConfigBase>((*it)[i], fmt::format("m_tabs[{}]", i), "shop tab");
            // A tab that is not there would shift every later tab's index: it is an error.
            if (!tab) throw engine::JsonError(fmt::format("Member 'm_tabs', element {}: no tab", i));
            m_tabs.push_back(std::move(tab));
        }
    }
}

}  // namespace varno
