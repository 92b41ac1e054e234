#pragma once
// The shop's tabs. A plain tab lists its items; an album tab lists entries that are unlocked
// one group at a time (an entry's OpenIndex is its group) by the shop's next-album-item
// strategy.
//
// Content forms (item references are names of built-in resources or inline objects):
//   { "$type": "ShopItemsConfig", "m_items": ["stick_mint", "stick_lemon"] }
//   { "$type": "AlbumItemsConfig", "m_items": [ { "m_shopItemConfig": "piece_heart", "OpenIndex": 0 } ] }
#include "core/modules/rewards/RewardConfig.h"
#include "engine/assets/ConfigAsset.h"
#include "shop/model/AbstractShopItemConfig.h"

#include <memory>
#include <string_view>
#include <vector>

namespace varno {

class ShopItemsConfigBase : public engine::ConfigAsset {
public:
    bool IsAlbum() const { return m_isAlbum; }
    virtual std::vector<std::shared_ptr<RewardConfig>> Items() const = 0;

protected:
    explicit ShopItemsConfigBase(bool isAlbum) : m_isAlbum(isAlbum) {}
    bool m_isAlbum;
};

class ShopItemsConfig final : public ShopItemsConfigBase {
public:
    static constexpr std::string_view AssetTypeName = "ShopItemsConfig";
    ShopItemsConfig() : ShopItemsConfigBase(false) {}

    std::vector<std::shared_ptr<RewardConfig>> Items() const override { return m_items; }
    void ReadValues(const engine::Json& values) override;

    std::vector<std::shared_ptr<RewardConfig>> m_items;
};

// One album entry: the item and its group in the unlock order.
class AlbumItemConfig final : public engine::ConfigAsset {
public:
    static constexpr std::string_view AssetTypeName = "AlbumItemConfig";

    const std::shared_ptr<AbstractShopItemConfig>& ShopItemConfig() const { return m_shopItemConfig; }
    void ReadValues(const engine::Json& values) override;

    std::shared_ptr<AbstractShopItemConfig> m_shopItemConfig;
    int OpenIndex = 0;
};

class AlbumItemsConfig final : public ShopItemsConfigBase {
public:
    static constexpr std::string_view AssetTypeName = "AlbumItemsConfig";
    AlbumItemsConfig() : ShopItemsConfigBase(true) {}

    const std::vector<std::shared_ptr<AlbumItemConfig>>& AlbumItemConfigs() const { return m_items; }
    // Each entry's item, in list order.
    std::vector<std::shared_ptr<RewardConfig>> Items() const override;

    // The first entry of group `index`; std::logic_error when no entry has it (an album
    // authored for the ordered strategy gives every group from 0 up an entry).
    const std::shared_ptr<AlbumItemConfig>& GetConfig(int index) const;
    // The entries of group `index` and later groups, in list order.
    std::vector<std::shared_ptr<AlbumItemConfig>> GetAvailableConfigs(int index) const;

    void ReadValues(const engine::Json& values) override;

    std::vector<std::shared_ptr<AlbumItemConfig>> m_items;
};

}  // namespace varno
