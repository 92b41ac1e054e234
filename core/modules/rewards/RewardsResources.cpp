/*
 * Answers look-ups within one asset by scanning its groups in order, and derives model paths from
 * the identifier alone. The icon getters go through FindData and copy the sprite name out, while
 * the model getters build a path and pass it to LoadRewardModel. A blank identifier travels as an
 * empty optional from the path getter to an empty handle. ReadValues replaces the groups that the
 * look-ups walk.
 */
#include "core/modules/rewards/RewardsResources.h"

#include "core/addressables/AssetsProvider.h"
#include "core/modules/rewards/RewardModelLoad.h"
#include "core/modules/rewards/RewardModelPaths.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

#include <fmt/format.h>

namespace varno {

// Optional: configurations and icons are found without an asset provider; only loading a
// model needs one, and says so when there is none.
void RewardsResources::Inject(engine::DiContainer& container) { Initialize(container.TryResolve<AssetsProvider>()); }

std::shared_ptr<RewardConfig> RewardsResources::GetRewardConfig(std::string_view rewardName) const {
    // A configuration without a name has an empty Id, so without this test an empty name would
    // match it.
    if (rewardName.empty()) return nullptr;
    for (const auto& group : m_rewardsResourcesGroups)
        for (const auto& data : group.m_rewardResourcesDatas)
            if (data.IsFor(rewardName)) return data.m_rewardConfig;
    return nullptr;
}

// The result points into the group vectors, so replacing or resizing them leaves it dangling.
const RewardResourcesData* RewardsResources::FindData(std::string_view itemId) const {
    if (RewardModelPaths::IsBlank(itemId)) return nullptr;
    for (const auto& group : m_rewardsResourcesGroups)
        for (const auto& data : group.m_rewardResourcesDatas)
            if (data.IsFor(itemId)) return &data;
    return nullptr;
}

std::optional<std::string> RewardsResources::GetItemIconSprite(std::string_view itemId) const {
    const RewardResourcesData* data = FindData(itemId);
    if (!data) return std::nullopt;
    // An empty string means the record exists but names no icon; nullopt means there is no record.
    return data->m_rewardIconSprite;
}

std::optional<std::string> RewardsResources::GetItemSmallIconSprite(std::string_view itemId) const {
    const RewardResourcesData* data = FindData(itemId);
    if (!data) return std::nullopt;
    return data->SmallIconOrIcon();
}

std::optional<std::string> RewardsResources::GetItemModelPrefabPath(std::string_view itemId) const {
    if (RewardModelPaths::IsBlank(itemId)) return std::nullopt;
    // No record is consulted, so an unlisted identifier gets a path too: "skin_red" gives
    // "Models/skin_red.prefab".
    return RewardModelPaths::ModelPath(itemId) + std::string(RewardModelPaths::kObjectTemplateExtension);
}

std::optional<std::string> RewardsResources::GetItemModelForUIPrefabPath(std::string_view itemId) const {
    if (RewardModelPaths::IsBlank(itemId)) return std::nullopt;
    return RewardModelPaths::UiModelPath(itemId) + std::string(RewardModelPaths::kObjectTemplateExtension);
}

engine::AsyncOperationHandle<engine::ObjectTemplate> RewardsResources::GetItemModelPrefab(
    std::string_view itemId) const {
    return Load(GetItemModelPrefabPath(itemId));
}

engine::AsyncOperationHandle<engine::ObjectTemplate> RewardsResources::GetItemModelForUIPrefab(
    std::string_view itemId) const {
    return Load(GetItemModelForUIPrefabPath(itemId));
}

engine::AsyncOperationHandle<engine::ObjectTemplate> RewardsResources::Load(
    const std::optional<std::string>& path) const {
    return LoadRewardModel(m_assetsProvider, path, fmt::format("RewardsResources '{}'", Name()));
}

void RewardsResources::ReadValues(const engine::Json& values) {
    auto it = values.find("m_rewardsResourcesGroups");
    // An absent or null member keeps the groups already held, whereas an empty array clears them.
    if (it == values.end() || it->is_null()) return;
    if (!it->is_array()) throw engine::JsonError("Member 'm_rewardsResourcesGroups': expected an array");
    // Groups are collected apart and moved in at the end, so a throw halfway leaves the asset as
    // it was.
    std::vector<RewardsResourcesGroup> groups;
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            groups.push_back(RewardsResourcesGroup::Read((*it)[i]));
        } catch (const engine::JsonError& e) {
            // Indexes nest and count from zero: a fault in the third record of the second group is
            // reported as element 1 here, followed by element 2 from the group's own message.
            throw engine::JsonError(fmt::format("Member 'm_rewardsResourcesGroups', element {}: {}", i, e.what()));
        }
    }
    m_rewardsResourcesGroups = std::move(groups);
}

}  // namespace varno
