#pragma once
// One reward with its pictures: the configuration, its icon and an optional small icon.
// Sprites are names; the renderer resolves them.
//
// Content form:
//   { "m_rewardConfig": "Coins" | { "$type": "CoinsRewardConfig", "name": "Coins", ... },
//     "m_rewardIconSprite": "coin_icon", "m_rewardSmallIconSprite": "coin_icon_small" }
#include "core/modules/rewards/RewardConfig.h"
#include "engine/json/Json.h"

#include <memory>
#include <string>
#include <vector>

namespace varno {

struct RewardResourcesData {
    std::shared_ptr<RewardConfig> m_rewardConfig;
    std::string m_rewardIconSprite;
    // Empty when the reward has no small icon of its own.
    std::string m_rewardSmallIconSprite;

    // Whether the record holds a configuration whose name is `itemId`.
    bool IsFor(std::string_view itemId) const { return m_rewardConfig && m_rewardConfig->Id() == itemId; }
    // The small icon, or the icon when there is no small one.
    const std::string& SmallIconOrIcon() const {
        return m_rewardSmallIconSprite.empty() ? m_rewardIconSprite : m_rewardSmallIconSprite;
    }

    // "[RewardResourcesData rewardConfig={0} rewardIconSprite={1} rewardSmallIconSprite={2}]"; a
    // missing configuration or sprite shows as nothing.
    std::string ToString() const;

    // Throws JsonError for a member of the wrong kind or a configuration that cannot be read.
    static RewardResourcesData Read(const engine::Json& values);
};

// A named block of rewards in a resources asset (a shop tab, the currencies).
//
// Content form: { "m_rewardResourcesDatas": [ <RewardResourcesData>, ... ] }
struct RewardsResourcesGroup {
    std::vector<RewardResourcesData> m_rewardResourcesDatas;

    static RewardsResourcesGroup Read(const engine::Json& values);
};

}  // namespace varno
