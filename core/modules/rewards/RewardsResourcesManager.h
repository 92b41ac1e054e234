#pragma once
// RewardsResourcesManager: the one asset that knows every reward of the game. It lists the
// rewards resources assets (each under the path it was added by) and answers look-ups by
// item identifier across all of them, earlier listed assets first: the configuration, the
// icons, and the paths and loads of the item's models.
//
// Content form ("$type": "RewardsResourcesManager"):
//   { "m_rewardsResourcesPathes": ["Rewards/Currencies", "Rewards/Skins"],
//     "m_rewardsResourcesConfigs": ["RewardsCurrencies", { "$type": "RewardsResources", ... }, null] }
// The two lists are parallel. Without "m_rewardsResourcesConfigs" each path is read as the
// name of a built-in RewardsResources resource. A null entry stays empty and is skipped.
#include "core/modules/rewards/RewardsResources.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

class RewardsResourcesManager : public engine::ConfigAsset {
public:
    static constexpr std::string_view AssetTypeName = "RewardsResourcesManager";

    RewardsResourcesManager() = default;

    // Takes the asset provider for the model loads and hands it to the listed assets that
    // have none (the container calls it through Inject).
    void Initialize(AssetsProvider* assetsProvider);
    void Inject(engine::DiContainer& container);

    // Appends both unless `path` is already listed; returns whether it was added.
    bool AddRewardsResources(std::string path, std::shared_ptr<RewardsResources> giftsResources);
    // Removes the pair listed under `path`; false when it is not listed.
    bool RemoveRewardsResources(std::string_view path);

    // The first configuration named `itemId` of the listed assets, in order; none when
    // nothing matches (an empty identifier matches nothing).
    std::shared_ptr<RewardConfig> GetGiftConfig(std::string_view itemId) const;
    // The same when it is a T; none otherwise.
    template <typename T>
    std::shared_ptr<T> GetGiftConfig(std::string_view itemId) const {
        return std::dynamic_pointer_cast<T>(GetGiftConfig(itemId));
    }
    // Every configuration that is a T, through every record of every group of every listed
    // asset, in list order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetGiftConfigs() const;

    // The icon of the first record (all groups of all assets, in order) whose configuration
    // is named `itemId`; none for a blank identifier or no match.
    std::optional<std::string> GetItemIconSprite(std::string_view itemId) const;
    // That record's small icon, or its icon when it has no small one.
    std::optional<std::string> GetItemSmallIconSprite(std::string_view itemId) const;

    // "Models/<id>"; none for a blank identifier.
    std::optional<std::string> GetItemModelPrefabPath(std::string_view itemId) const;
    // "Gifts/ui_<id>", or "Gifts/ui_Coins" for an identifier that starts with "coin".
    std::optional<std::string> GetItemModelForUIPrefabPath(std::string_view itemId) const;
    // Loads of the object templates at those addresses, through the asset provider; an
    // empty handle for a blank identifier or without a provider (logged). The caller
    // releases the load.
    engine::AsyncOperationHandle<engine::ObjectTemplate> GetItemModelPrefab(std::string_view itemId) const;
    engine::AsyncOperationHandle<engine::ObjectTemplate> GetItemModelForUIPrefab(std::string_view itemId) const;

    const std::vector<std::string>& RewardsResourcesPathes() const { return m_rewardsResourcesPathes; }
    const std::vector<std::shared_ptr<RewardsResources>>& RewardsResourcesConfigs() const {
        return m_rewardsResourcesConfigs;
    }

    void ReadValues(const engine::Json& values) override;

private:
    const RewardResourcesData* FindData(std::string_view itemId) const;
    engine::AsyncOperationHandle<engine::ObjectTemplate> Load(const std::optional<std::string>& path) const;

    std::vector<std::string> m_rewardsResourcesPathes;
    std::vector<std::shared_ptr<RewardsResources>> m_rewardsResourcesConfigs;
    AssetsProvider* m_assetsProvider = nullptr;
};

template <typename T>
std::vector<std::shared_ptr<T>> RewardsResourcesManager::GetGiftConfigs() const {
    std::vector<std::shared_ptr<T>> configs;
    for (const auto& resources : m_rewardsResourcesConfigs) {
        if (!resources) continue;
        for (const auto& group : resources->RewardsResourcesGroups())
            for (const auto& data : group.m_rewardResourcesDatas)
                if (auto typed = std::dynamic_pointer_cast<T>(data.m_rewardConfig)) configs.push_back(std::move(typed));
    }
    return configs;
}

}  // namespace varno
