#pragma once
// RewardsResources: a content asset of rewards in groups, each with its icons, and the
// look-ups by item identifier within this asset. RewardsResourcesManager asks every listed
// asset in turn.
//
// Content form ("$type": "RewardsResources"):
//   { "m_rewardsResourcesGroups": [ { "m_rewardResourcesDatas": [ <RewardResourcesData>, ... ] } ] }
#include "core/modules/rewards/RewardResourcesData.h"
#include "engine/assets/AsyncOperationHandle.h"
#include "engine/assets/ConfigAsset.h"
#include "engine/scene/ObjectTemplate.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

namespace engine {
class DiContainer;
}
class AssetsProvider;

class RewardsResources : public engine::ConfigAsset {
public:
    static constexpr std::string_view AssetTypeName = "RewardsResources";

    RewardsResources() = default;

    // Takes the asset provider for the model loads (the container calls it through Inject).
    void Initialize(AssetsProvider* assetsProvider) { m_assetsProvider = assetsProvider; }
    void Inject(engine::DiContainer& container);
    AssetsProvider* Provider() const { return m_assetsProvider; }

    const std::vector<RewardsResourcesGroup>& RewardsResourcesGroups() const { return m_rewardsResourcesGroups; }

    // The first configuration of the groups, in order, whose asset name is `rewardName`
    // (ordinal); none for an empty name.
    std::shared_ptr<RewardConfig> GetRewardConfig(std::string_view rewardName) const;
    // The first record whose configuration is set and named `itemId`; none for a blank one.
    const RewardResourcesData* FindData(std::string_view itemId) const;

    // That record's icon; none for a blank identifier or no match.
    std::optional<std::string> GetItemIconSprite(std::string_view itemId) const;
    // That record's small icon, or its icon when it has no small one.
    std::optional<std::string> GetItemSmallIconSprite(std::string_view itemId) const;

    // "Models/<id>.prefab"; none for a blank identifier.
    std::optional<std::string> GetItemModelPrefabPath(std::string_view itemId) const;
    // "Gifts/ui_<id or Coins>.prefab"; none for a blank identifier.
    std::optional<std::string> GetItemModelForUIPrefabPath(std::string_view itemId) const;
    // Start loading the template at that path by name; an empty handle for a blank
    // identifier or without an asset provider (logged). The caller releases the load.
    engine::AsyncOperationHandle<engine::ObjectTemplate> GetItemModelPrefab(std::string_view itemId) const;
    engine::AsyncOperationHandle<engine::ObjectTemplate> GetItemModelForUIPrefab(std::string_view itemId) const;

    void ReadValues(const engine::Json& values) override;

    std::vector<RewardsResourcesGroup> m_rewardsResourcesGroups;

private:
    engine::AsyncOperationHandle<engine::ObjectTemplate> Load(const std::optional<std::string>& path) const;

    AssetsProvider* m_assetsProvider = nullptr;
};

}  // namespace varno
