/*
 * Grants a reward by adding the item that a configuration makes to the profile and saving it. Both
 * overloads of Apply end in the one-argument form, and the profile must have arrived through
 * Inject or Setup before either can grant anything.
 */
#include "core/modules/rewards/GetReward.h"

#include "analytics/contract/IAnalytics.h"
#include "core/modules/model/User.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"

namespace varno {

void GetReward::Inject(engine::DiContainer& container) {
    Setup(&container.Resolve<User>(), &container.Resolve<IAnalytics>());
}

void GetReward::Setup(User* user, IAnalytics* analytics) {
    m_user = user;
    m_analytics = analytics;
}

void GetReward::Apply(const RewardConfig& config) {
    if (!m_user) {
        engine::Log::Error("GetReward: no profile to grant {}", config.ToString());
        return;
    }
    m_user->AddItem(config.GetRewardItem(), true, true);
    m_user->Save();
}

void GetReward::Apply(const RewardConfig& config, const std::string& placement) {
    (void)placement;
    // A virtual call, so a subclass that overrides only Apply(config) is reached through this
    // overload too.
    Apply(config);
}

AnalyticsParameters GetReward::AnalyticsParams(const RewardConfig& config, const std::string& placement) {
    AnalyticsParameters parameters = config.GetAnalyticsParams();
    parameters.Set("placement", placement);
    return parameters;
}

}  // namespace varno
