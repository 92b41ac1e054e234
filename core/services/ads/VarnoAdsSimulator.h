#pragma once
// The IAds that needs no ad SDK: bound by the core installer as the default and kept on
// the desktop and headless, where no ad network runs; the device ad manager replaces it.
//
// A rewarded request plays out the outcome chosen in VarnoAdsSimulationConfig with the
// events and callbacks a real manager produces:
//  - RewardWatched: availability(true), requested, started; DelayToEndAds seconds later
//    (frame clock, scaled time) rewarded, closed, then the success callback.
//  - CloseReward: the same up to rewarded; then the closed callback, closed and
//    cancelled. The success callback is never called.
//  - NoInternet: availability(false), requested, show-failed and onError("-1"), all
//    before the call returns.
//  - None, or a request while a simulated video runs: onError("-1") and nothing else.
// The finished callback and the placement are not used. Interstitials never start and
// banners do nothing. The two skip switches are only stored: the facade above honours them.
#include "ads/contract/AdsEvents.h"
#include "core/services/ads/VarnoAdsSimulationConfig.h"
#include "engine/runtime/Disposable.h"

#include <string_view>

namespace varno {

namespace engine {
class DiContainer;
}

class VarnoAdsSimulator final : public AdsEvents {
public:
    // The error code of a request refused before any video was shown.
    static constexpr std::string_view RefusedErrorCode = "-1";

    VarnoAdsSimulator() = default;
    // A simulator that reads `config`, which must outlive it (tools and tests; the
    // container uses Inject).
    explicit VarnoAdsSimulator(VarnoAdsSimulationConfig& config) : m_simulationConfig(&config) {}
    ~VarnoAdsSimulator() override = default;
    VarnoAdsSimulator(const VarnoAdsSimulator&) = delete;
    VarnoAdsSimulator& operator=(const VarnoAdsSimulator&) = delete;

    // Binds a fresh default VarnoAdsSimulationConfig (cached) and IAds to the simulator
    // (single), and registers the configuration's asset type for content.
    static void Bind(engine::DiContainer& container);

    // Takes the VarnoAdsSimulationConfig of the container.
    void Inject(engine::DiContainer& container);

    // Whether the configured outcome can show a video at all (not NoInternet).
    bool GetRewardAvailability() const;
    // True from the start of a simulated video until its outcome has been played out.
    bool IsRewardShowing() const { return m_isRewardShowing; }

    // ---- IAds ----------------------------------------------------------------------

    bool IsSkipRewardedVideo() const override { return m_isSkipRewardedVideo; }
    void SetIsSkipRewardedVideo(bool value) override { m_isSkipRewardedVideo = value; }
    bool IsRewardedVideoAvailable() const override { return GetRewardAvailability(); }
    bool IsSkipInterstitial() const override { return m_isSkipInterstitial; }
    void SetIsSkipInterstitial(bool value) override { m_isSkipInterstitial = value; }
    bool IsInterstitialAvailable() const override { return true; }

    void TryShowRewardedVideo(AdCallback onClosed, AdCallback onFinished, AdCallback onFinishedSuccess,
                              AdErrorCallback onError, const std::string& placement) override;
    bool ShowInterstitial(const std::string& placement) override;
    void DisplayBanner() override {}
    void HideBanner() override {}
    void ClearInterstitialTimer() override {}
    void StopInterstitialCooldown() override {}
    void OnShareAdsDataValueSet(AnalyticsStatus status) override { (void)status; }

private:
    using AdsRewardCase = VarnoAdsSimulationConfig::AdsRewardCase;

    const VarnoAdsSimulationConfig& Config() const;
    // The prepared outcome callback of the configured case; empty for None.
    AdCallback GetCallback() const;
    void InvokeSimulation(AdCallback callback);
    void EndSimulation(const AdCallback& callback);

    VarnoAdsSimulationConfig* m_simulationConfig = nullptr;
    bool m_isRewardShowing = false;
    bool m_isSkipRewardedVideo = false;
    bool m_isSkipInterstitial = false;

    // The outcomes of the latest accepted request.
    AdCallback RewardWatchedCallback;
    AdCallback RewardClosedCallback;
    AdCallback NoInternetCallback;


    // Ends the running video. Declared last so it is released first: a timer never fires
    // into a simulator that is being destroyed.
    engine::Subscription m_endTimer;
};

}  // namespace varno
