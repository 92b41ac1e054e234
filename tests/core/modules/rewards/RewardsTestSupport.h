/*
 * Gives tests short builders that nest from the inside out: Named or Coins makes a configuration,
 * Data joins it with icons, and Resources packs the records into groups. The skin types let a test
 * grant an item that can be equipped, which is not a coin.
 */
#pragma once
// Reward assets made in code for the look-up tests, and a skin reward that grants an
// equipable item of its own class.
#include "core/modules/model/Item.h"
#include "core/modules/model/ItemTypes.h"
#include "core/modules/rewards/CoinsRewardConfig.h"
#include "core/modules/rewards/RewardsResources.h"

#include <memory>
#include <string>
#include <vector>

namespace rewards_test {

class TestSkinItem : public varno::Item {
public:
    static constexpr std::string_view FullName = "Tests.Rewards.TestSkinItem";
    static constexpr std::string_view ModuleName = "Tests.Rewards";
    bool IsEquipable() const override { return true; }
    // Ignored, so the item stays equipable whatever is set.
    void SetIsEquipable(bool) override {}
};

class TestSkinConfig : public varno::RewardConfig {
public:
    std::shared_ptr<varno::IItem> GetRewardItem() const override {
        auto item = std::make_shared<TestSkinItem>();
        // The item takes the configuration's identifier, so a grant of "stick_red" can be found
        // under that name.
        item->SetId(Id());
        item->SetValue(1);
        return item;
    }
};

template <typename T = varno::CoinsRewardConfig>
std::shared_ptr<T> Named(const std::string& name) {
    auto config = std::make_shared<T>();
    config->SetName(name);
    return config;
}

// The value is set after Named has given the configuration its name.
inline std::shared_ptr<varno::CoinsRewardConfig> Coins(const std::string& name, double value) {
    auto config = Named(name);
    config->m_value = value;
    return config;
}

// An omitted small icon is left empty, which look-ups answer with the main icon.
inline varno::RewardResourcesData Data(std::shared_ptr<varno::RewardConfig> config, std::string icon,
                                       std::string smallIcon = {}) {
    return varno::RewardResourcesData{std::move(config), std::move(icon), std::move(smallIcon)};
}

// A resources asset with one group per list of records.
inline std::shared_ptr<varno::RewardsResources> Resources(std::vector<std::vector<varno::RewardResourcesData>> groups) {
    auto resources = std::make_shared<varno::RewardsResources>();
    for (auto& records : groups) resources->m_rewardsResourcesGroups.push_back({std::move(records)});
    return resources;
}

}  // namespace rewards_test
