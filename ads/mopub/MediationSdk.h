#pragma once
// The ad-mediation SDK as the ad manager sees it: start-up with the mediated networks,
// adapters prepared per ad unit, requests, readiness, shows, consent, and one callback per
// SDK event. Every callback arrives on the main thread, from a later frame than the call
// that caused it. SimulatedMediationService is the implementation that runs here.
#include "engine/reactive/Event.h"

#include <map>
#include <string>
#include <vector>

namespace varno {

// A mediated network's adapter and its start configuration.
struct MediatedNetwork {
    std::string name;                                  // "AdColony", or the generic descriptor's vendor
    std::string adapterConfigurationClassName;         // generic descriptors only
    std::map<std::string, std::string> configuration;  // fixed keys -> the platform's key values
};

enum class SdkLogLevel { None, Info, Debug };

struct SdkConfiguration {
    std::string adUnitId;
    SdkLogLevel logLevel = SdkLogLevel::None;
    bool allowLegitimateInterest = true;
    std::vector<MediatedNetwork> mediatedNetworks;
};

enum class BannerAdPosition { TopCenter, BottomCenter };

// What the SDK knows of one shown ad; the JSON text may be missing.
struct ImpressionData {
    std::string adUnitId;
    std::string jsonRepresentation;
    // Leaves the ad unit out: it is a key, and keys are never logged.
    std::string ToString() const { return "json=" + std::to_string(jsonRepresentation.size()) + " chars"; }
};

// The SDK's callback bridge: one event per SDK callback, raised on the main thread.
struct MediationCallbacks {
    engine::Event<const std::string&> OnSdkInitializedEvent;
    // Rewarded videos (ad unit first).
    engine::Event<const std::string&> OnRewardedVideoLoadedEvent;
    engine::Event<const std::string&, const std::string&> OnRewardedVideoFailedEvent;  // load failed
    engine::Event<const std::string&> OnRewardedVideoExpiredEvent;
    engine::Event<const std::string&> OnRewardedVideoShownEvent;
    engine::Event<const std::string&> OnRewardedVideoClickedEvent;
    engine::Event<const std::string&, const std::string&> OnRewardedVideoFailedToPlayEvent;
    engine::Event<const std::string&, const std::string&, float> OnRewardedVideoReceivedRewardEvent;
    engine::Event<const std::string&> OnRewardedVideoClosedEvent;
    // Interstitials.
    engine::Event<const std::string&> OnInterstitialLoadedEvent;
    engine::Event<const std::string&, const std::string&> OnInterstitialFailedEvent;
    engine::Event<const std::string&> OnInterstitialExpiredEvent;
    engine::Event<const std::string&> OnInterstitialShownEvent;
    engine::Event<const std::string&> OnInterstitialClickedEvent;
    engine::Event<const std::string&> OnInterstitialDismissedEvent;
    // Banners.
    engine::Event<const std::string&, float> OnAdLoadedEvent;
    engine::Event<const std::string&, const std::string&> OnAdFailedEvent;
    engine::Event<const std::string&> OnAdClickedEvent;
    // Revenue.
    engine::Event<const std::string&, const ImpressionData&> OnImpressionTrackedEvent;
};

class IMediationSdk {
public:
    virtual ~IMediationSdk() = default;

    // The callback bridge; nullptr while the SDK has none (nothing can be called back).
    virtual MediationCallbacks* Callbacks() = 0;

    virtual void InitializeSdk(const SdkConfiguration& configuration) = 0;
    virtual bool IsSdkInitialized() const = 0;
    // Must precede requests for those ad units.
    virtual void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
    virtual void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;
    virtual void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) = 0;

    virtual void RequestBanner(const std::string& adUnit, BannerAdPosition position, float maxWidth, float maxHeight,
                               const std::string& keywords, const std::string& userDataKeywords) = 0;
    virtual void ShowBanner(const std::string& adUnit, bool visible) = 0;

    virtual void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords,
                                       const std::string& userDataKeywords) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitialAd(const std::string& adUnit) = 0;

    // No mediation settings, keywords or customer id are passed by this game.
    virtual void RequestRewardedVideo(const std::string& adUnit, double latitude, double longitude) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnit) const = 0;
    virtual void ShowRewardedVideo(const std::string& adUnit, const std::string& customData) = 0;

    // Partner-level consent for personalised ads.
    virtual void GrantConsent() = 0;
    virtual void RevokeConsent() = 0;
};

}  // namespace varno
