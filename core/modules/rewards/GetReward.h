#pragma once
// GetReward: grants a reward configuration to the player. The item is added to the profile
// (to the owned item of the same identifier, or as a new one), equipped when it can be
// (unequipping the item of its class), and the profile is saved at once, so a granted
// reward survives a crash right after it.
//
// No analytics event is sent: the game's event catalogue has no reward event, and the
// callers that grant skins send their own ("game_get_skin"). A subclass that wants one
// overrides Apply(config, placement) and sends AnalyticsParams(config, placement) through
// Analytics().
#include "analytics/contract/AnalyticsParameters.h"
#include "core/modules/rewards/RewardConfig.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>

namespace varno {

class IAnalytics;
class User;

class GetReward : public engine::Behaviour {
public:
    GetReward() = default;

    // The profile (required) and the analytics (optional).
    void Inject(engine::DiContainer& container) override;
    // The same for a component made in code.
    void Setup(User* user, IAnalytics* analytics);

    // Adds config.GetRewardItem() with auto-equip and auto-unequip, then saves the profile.
    // Without a profile the reward is not granted (logged as an error).
    virtual void Apply(const RewardConfig& config);
    // As Apply(config), for a reward granted at `placement`.
    virtual void Apply(const RewardConfig& config, const std::string& placement);

    // The reward's analytics parameters with "placement" added: "gift_id", "placement".
    static AnalyticsParameters AnalyticsParams(const RewardConfig& config, const std::string& placement);

    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<GetReward>(*this); }

protected:
    User* Profile() const { return m_user; }
    IAnalytics* Analytics() const { return m_analytics; }

private:
    User* m_user = nullptr;
    IAnalytics* m_analytics = nullptr;
};

}  // namespace varno
