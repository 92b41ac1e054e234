/*
 * Turns the activity of an IAds into text. Event handlers subscribed on construction and callbacks
 * handed to a request append to the same `lines` vector, so the two kinds interleave in the order
 * they ran. They all capture `this`, so a callback the ads still hold, such as the success
 * callback of a playing video, must not run once the journal is destroyed.
 */
#include "tests/support/ads/AdsJournal.h"

#include <algorithm>

namespace varno::testing {

AdsJournal::AdsJournal(IAds& ads) : m_ads(ads) {
    // This event carries a bool, so it cannot go through Record, which takes an Event<>.
    m_subscriptions.push_back(ads.EventRewardedVideoAvailabilityChanged().SubscribeScoped(
        [this](bool available) { lines.push_back(available ? "availability(true)" : "availability(false)"); }));
    Record(ads.EventRewardedVideoAdShowFailed(), "show-failed");
    Record(ads.EventRewardedVideoAdRequested(), "requested");
    Record(ads.EventRewardedVideoAdStarted(), "started");
    Record(ads.EventRewardedVideoAdRewarded(), "rewarded");
    Record(ads.EventRewardedVideoAdClicked(), "clicked");
    Record(ads.EventRewardedVideoAdCanceled(), "canceled");
    Record(ads.EventRewardedVideoAdClosed(), "closed");
    Record(ads.EventInterstitialAdRequested(), "interstitial-requested");
    Record(ads.EventInterstitialAdClicked(), "interstitial-clicked");
    Record(ads.EventInterstitialAdClosed(), "interstitial-closed");
    Record(ads.EventInterstitialAdShowFailed(), "interstitial-show-failed");
    Record(ads.EventBannerAdClicked(), "banner-clicked");
}

AdCallback AdsJournal::Callback(std::string name) {
    // The lambda owns its copy of `name`, since it may run long after this call has returned.
    return [this, name = std::move(name)] { lines.push_back(name); };
}

AdErrorCallback AdsJournal::ErrorCallback() {
    return [this](const std::string& code) { lines.push_back("onError(" + code + ")"); };
}

void AdsJournal::Request(const std::string& placement) {
    m_ads.TryShowRewardedVideo(Callback("onClosed"), Callback("onFinished"), Callback("onSuccess"), ErrorCallback(),
                               placement);
}

int AdsJournal::Count(const std::string& line) const {
    // Only whole lines match: after one refused request Count("onError(-1)") is 1 and
    // Count("onError") is 0.
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

void AdsJournal::Record(engine::Event<>& event, std::string name) {
    m_subscriptions.push_back(event.SubscribeScoped([this, name = std::move(name)] { lines.push_back(name); }));
}

}  // namespace varno::testing
