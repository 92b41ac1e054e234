/*
 * Reads the tabs' entries from content and answers lookups by album group. Both tab classes clear
 * their list and refill it through ReadArray, so a missing or null m_items leaves the tab empty.
 * The album lookups go by an entry's OpenIndex, not by its place in the list, and pass over empty
 * entries.
 */
#include "shop/model/ShopItemsConfig.h"

#include "core/modules/rewards/RewardAssetReference.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

#include <stdexcept>

namespace varno {

namespace {

// Reads every element of the array member `name` with `read`; a bad element names its place.
template <typename TRead>
void ReadArray(const engine::Json& values, std::string_view name, TRead read) {
    auto it = values.find(std::string(name));
    if (it == values.end() || it->is_null()) return;
    if (!it->is_array()) throw engine::JsonError(fmt::format("Member '{}': expected an array", name));
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            read((*it)[i]);
        } catch (const engine::JsonError& e) {
            // Puts the place in front of the inner message, as in "Member 'm_items', element 2:
            // ...". Exceptions other than JsonError pass through unchanged.
            throw engine::JsonError(fmt::format("Member '{}', element {}: {}", name, i, e.what()));
        }
    }
}

}  // namespace

void ShopItemsConfig::ReadValues(const engine::Json& values) {
    m_items.clear();
    ReadArray(values, "m_items", [this](const engine::Json& element) {
        m_items.push_back(ReadAssetReferenceOf<RewardConfig>(element, "m_items", "reward configuration"));
    });
}

void AlbumItemConfig::ReadValues(const engine::Json& values) {
    engine::RequireObject(values, "an album entry");
    if (auto it = values.find("m_shopItemConfig"); it != values.end())
        m_shopItemConfig = ReadAssetReferenceOf<AbstractShopItemConfig>(*it, "m_shopItemConfig", "shop item");
    engine::ReadMember(values, "OpenIndex", OpenIndex);
}

std::vector<std::shared_ptr<RewardConfig>> AlbumItemsConfig::Items() const {
    std::vector<std::shared_ptr<RewardConfig>> items;
    items.reserve(m_items.size());
    // An empty entry still yields a null element, so positions match m_items and callers have to
    // check for null.
    for (const auto& entry : m_items) items.push_back(entry ? entry->ShopItemConfig() : nullptr);
    return items;
}

const std::shared_ptr<AlbumItemConfig>& AlbumItemsConfig::GetConfig(int index) const {
    // With groups 1, 0, 0 in the list, index 0 returns the second entry. The result refers to an
    // element of m_items, so it must not be kept across another ReadValues.
    for (const auto& entry : m_items)
        if (entry && entry->OpenIndex == index) return entry;
    throw std::logic_error(fmt::format("Album '{}' has no entry with OpenIndex {}", Name(), index));
}

std::vector<std::shared_ptr<AlbumItemConfig>> AlbumItemsConfig::GetAvailableConfigs(int index) const {
    std::vector<std::shared_ptr<AlbumItemConfig>> available;
    for (const auto& entry : m_items)
        if (entry && entry->OpenIndex >= index) available.push_back(entry);
    return available;
}

void AlbumItemsConfig::ReadValues(const engine::Json& values) {
    m_items.clear();
    ReadArray(values, "m_items", [this](const engine::Json& element) {
        // A string names a resource and is resolved as a reference. Anything else is read straight
        // into a new AlbumItemConfig, which is why an inline entry needs no "$type".
        if (element.is_string()) {
            m_items.push_back(ReadAssetReferenceOf<AlbumItemConfig>(element, "m_items", "album entry"));
            return;
        }
        auto entry = std::make_shared<AlbumItemConfig>();
        entry->ReadValues(element);
        m_items.push_back(std::move(entry));
    });
}

}  // namespace varno
