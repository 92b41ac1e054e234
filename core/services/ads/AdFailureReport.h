#pragma once
// The failure event of an ad request ("ad_rewarded_fail", "ad_interstitial_fail",
// "ad_banner_fail"): {"fail_reason": code, "placement": placement}, the placement left out
// when empty; analytics type Default with the default parameters. Shared by the ad
// managers and the facade above them.
#include "analytics/contract/IAnalytics.h"

#include <string>

namespace varno {

inline void OnAdFailedEvent(IAnalytics& analytics, const std::string& eventName, const std::string& errorCode,
                            const std::string& placement) {
    AnalyticsParameters parameters{{"fail_reason", errorCode}};
    if (!placement.empty()) parameters.Add("placement", placement);
    analytics.CustomEvent(eventName, &parameters, AnalyticsType::Default, true);
}

}  // namespace varno
