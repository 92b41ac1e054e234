/*
 * Reads reward records and groups of them from JSON, each Read filling a new value and returning
 * it only when complete. A record gets its configuration through ReadAssetReferenceOf, and a group
 * reads its records one by one, adding the element's index to an error on its way up.
 */
#include "core/modules/rewards/RewardResourcesData.h"

#include "core/modules/rewards/RewardAssetReference.h"
#include "engine/json/JsonMembers.h"

#include <fmt/format.h>

namespace varno {

std::string RewardResourcesData::ToString() const {
    return fmt::format("[RewardResourcesData rewardConfig={0} rewardIconSprite={1} rewardSmallIconSprite={2}]",
                       m_rewardConfig ? m_rewardConfig->ToString() : std::string(), m_rewardIconSprite,
                       m_rewardSmallIconSprite);
}

RewardResourcesData RewardResourcesData::Read(const engine::Json& values) {
    engine::RequireObject(values, "a reward resources record");
    RewardResourcesData data;
    if (auto it = values.find("m_rewardConfig"); it != values.end())
        data.m_rewardConfig = ReadAssetReferenceOf<RewardConfig>(*it, "m_rewardConfig", "reward configuration");
    // A configuration without a name is logged but the record is kept. Look-ups by identifier
    // cannot reach it, since they refuse an empty one.
    if (data.m_rewardConfig) data.m_rewardConfig->OnValidate();
    engine::ReadMember(values, "m_rewardIconSprite", data.m_rewardIconSprite);
    engine::ReadMember(values, "m_rewardSmallIconSprite", data.m_rewardSmallIconSprite);
    return data;
}

RewardsResourcesGroup RewardsResourcesGroup::Read(const engine::Json& values) {
    engine::RequireObject(values, "a rewards resources group");
    RewardsResourcesGroup group;
    auto it = values.find("m_rewardResourcesDatas");
    // An absent or null list is a valid empty group; only a value of another kind throws.
    if (it == values.end() || it->is_null()) return group;
    if (!it->is_array()) throw engine::JsonError("Member 'm_rewardResourcesDatas': expected an array");
    for (std::size_t i = 0; i < it->size(); ++i) {
        try {
            group.m_rewardResourcesDatas.push_back(RewardResourcesData::Read((*it)[i]));
        } catch (const engine::JsonError& e) {
            // One bad record fails the whole group, so no shortened list is returned.
            throw engine::JsonError(fmt::format("Member 'm_rewardResourcesDatas', element {}: {}", i, e.what()));
        }
    }
    return group;
}

}  // namespace varno
