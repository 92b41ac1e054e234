/*
 * Turns the SDK's events into calls on the base ad manager and keeps new ads requested.
 * OnInitialize has to subscribe before the SDK finishes starting, because the initialized event is
 * what triggers the consent call and the first three loads. Interstitial and banner loads pass
 * through SpacedRequest and WhenConnected before they reach the SDK; a rewarded load goes straight
 * to it and waits only after a load failure. Clock values are in seconds and the configured delays
 * in milliseconds, hence the factors of 1000 between them.
 */
#include "ads/mopub/MoPubAdManager.h"

#include "ads/mopub/MoPubImpressionData.h"
#include "core/utils/NetworkExtension.h"
#include "engine/debug/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/reactive/Observable.h"
#include "engine/runtime/Engine.h"
#include "engine/web/WebClient.h"

#include <cmath>

namespace varno {
namespace {

// An empty preference counts as no override, so storing "" brings the configured unit back. The
// preference is read again on each call, so a change applies from the next use of the ad unit.
std::string Override(std::string_view preference, const std::string& configured) {
    std::string test = engine::PlayerPrefs::GetString(preference, "");
    return test.empty() ? configured : test;
}

}  // namespace

MoPubAdManager::MoPubAdManager(MoPubAdConfig& config, IAnalytics& analytics, IMediationSdk& sdk,
                               std::string connectivityUrl)
    : AbstractAdManager(config, analytics), m_config(&config), m_sdk(&sdk), m_connectivityUrl(std::move(connectivityUrl)) {}

std::string MoPubAdManager::BannerAdUnit() const { return Override(TestBannerKey, m_config->BannerAdUnit()); }
std::string MoPubAdManager::InterstitialAdUnit() const { return Override(TestInterKey, m_config->InterstitialAdUnit()); }
std::string MoPubAdManager::RewardedAdUnit() const { return Override(TestRewardKey, m_config->RewardedAdUnit()); }

// The config holds seconds; the result is whole milliseconds rounded down, so 2.5 becomes 2500 and
// 1.2345 becomes 1234.
int MoPubAdManager::DelayInterstitialMiliseconds() const {
    return static_cast<int>(std::floor(m_config->AdsInterLoadTimeout() * 1000.0));
}
int MoPubAdManager::DelayBannerMiliseconds() const {
    return static_cast<int>(std::floor(m_config->AdsBannerLoadTimeout() * 1000.0));
}

double MoPubAdManager::Now() const { return engine::Engine::Current().Time().realtimeSinceStartup; }

// Ignoring the time scale keeps retries and spacing running while the game is paused or slowed.
void MoPubAdManager::After(double seconds, std::function<void()> action) {
    engine::Observable::Timer(LifetimeToken(), seconds, std::move(action), /*ignoreTimeScale=*/true).Detach();
}

// ---- start-up --------------------------------------------------------------------------

void MoPubAdManager::OnInitialize() {
    // Without a callback table nothing is subscribed, and the manager then learns of no load, show
    // or failure. The subscriptions are kept in a member because the handlers capture `this`.
    MediationCallbacks* cb = m_sdk->Callbacks();
    if (!cb) return;
    auto& subs = m_sdkCallbacks;
    subs.push_back(cb->OnSdkInitializedEvent.SubscribeScoped([this](const std::string&) { OnSdkInitialized(); }));
    subs.push_back(cb->OnRewardedVideoClickedEvent.SubscribeScoped([this](const std::string&) { RewardedVideoAdClickedEvent(); }));
    subs.push_back(cb->OnRewardedVideoShownEvent.SubscribeScoped([this](const std::string&) { RewardedVideoAdOpenedEvent(); }));
    // The close is booked before the next load, since LoadRewardVideo at once reports that no
    // video is available.
    subs.push_back(cb->OnRewardedVideoClosedEvent.SubscribeScoped([this](const std::string&) {
        RewardedVideoAdClosedEvent();
        LoadRewardVideo();
    }));
    subs.push_back(cb->OnRewardedVideoReceivedRewardEvent.SubscribeScoped(
        [this](const std::string&, const std::string&, float) { RewardedVideoAdRewardedEvent(); }));
    subs.push_back(cb->OnRewardedVideoFailedToPlayEvent.SubscribeScoped([this](const std::string&, const std::string& error) {
        RewardedVideoAdShowFailedEvent(error);
        LoadRewardVideo();
    }));
    subs.push_back(cb->OnRewardedVideoLoadedEvent.SubscribeScoped(
        [this](const std::string&) { RewardedVideoAvailabilityChangedEvent(true); }));
    // A failed load is retried after m_delayMiliseconds (10000 / 1000.0 = 10 s by default) and
    // then only once the network answers. Availability needs no update here: LoadRewardVideo
    // already reported false when it sent the request.
    subs.push_back(cb->OnRewardedVideoFailedEvent.SubscribeScoped([this](const std::string&, const std::string&) {
        After(m_delayMiliseconds / 1000.0, [this] { WhenConnected([this] { LoadRewardVideo(); }); });
    }));
    // An expired video is booked as a failed show, with the event name as its error text, and is
    // replaced at once.
    subs.push_back(cb->OnRewardedVideoExpiredEvent.SubscribeScoped([this](const std::string&) {
        RewardedVideoAdShowFailedEvent("OnRewardedVideoExpiredEvent");
        LoadRewardVideo();
    }));
    subs.push_back(cb->OnInterstitialClickedEvent.SubscribeScoped([this](const std::string&) { InterstitialAdClickedEvent(); }));
    subs.push_back(cb->OnInterstitialLoadedEvent.SubscribeScoped([this](const std::string&) { InterstitialAdReadyEvent(); }));
    // One event covers both failed loads and failed shows, so readiness decides which it was. If
    // an interstitial is still loaded, for example because another ad was on screen, only the show
    // failed. Otherwise the show failure is announced and the load is booked as failed as well;
    // the simulated service's random show failures land here, because it uses up the ad before it
    // reports the error.
    subs.push_back(cb->OnInterstitialFailedEvent.SubscribeScoped([this](const std::string&, const std::string& error) {
        if (IsInterstitialReady()) {
            InterstitialAdShowFailedEvent(error);
        } else {
            CallEventInterstitialAdShowFailed();
            InterstitialAdLoadFailedEvent();
        }
    }));
    subs.push_back(cb->OnInterstitialDismissedEvent.SubscribeScoped([this](const std::string&) { InterstitialAdClosedEvent(); }));
    // The simulated service clears its loaded flag before raising this event, so with it an expiry
    // takes the load-failed branch.
    subs.push_back(cb->OnInterstitialExpiredEvent.SubscribeScoped([this](const std::string&) {
        if (IsInterstitialReady()) InterstitialAdShowFailedEvent("OnInterstitialExpiredEvent");
        else InterstitialAdLoadFailedEvent();
    }));
    subs.push_back(cb->OnAdLoadedEvent.SubscribeScoped([this](const std::string&, float) { BannerAdLoadedEvent(); }));
    subs.push_back(cb->OnAdFailedEvent.SubscribeScoped(
        [this](const std::string&, const std::string& error) { BannerAdLoadFailedEvent(error); }));
    subs.push_back(cb->OnAdClickedEvent.SubscribeScoped([this](const std::string&) { BannerAdClickedEvent(); }));
    subs.push_back(cb->OnImpressionTrackedEvent.SubscribeScoped(
        [this](const std::string&, const ImpressionData& impression) { OnImpressionTracked(impression); }));
}

// Needs OnInitialize to have run, or the initialized event finds no listener and no ads are
// requested.
void MoPubAdManager::InitializeMoPub() {
    // Blocks only when the rule is on and InCn is set and returns true; an unset InCn lets the SDK
    // start. After this return no initialized event follows, so the first loads do not happen
    // either.
    if (m_config->m_isChineseDisabled && InCn && InCn()) {
        engine::Log::Info("[MOPUB] not started in China");
        return;
    }
    SdkConfiguration configuration;
    configuration.adUnitId = RewardedAdUnit();
    configuration.logLevel = SdkLogLevel::None;
    configuration.allowLegitimateInterest = m_config->m_allowLegitimateInterest;
    configuration.mediatedNetworks = GetMediatedNetworks();
    m_sdk->InitializeSdk(configuration);
    // Ad units are prepared by name, and the simulated service fails a request for a unit that was
    // not. These calls therefore use the same getters, overrides included, as the later requests.
    if (m_config->EnableBannerOnStart()) m_sdk->LoadBannerPluginsForAdUnits({BannerAdUnit()});
    m_sdk->LoadInterstitialPluginsForAdUnits({InterstitialAdUnit()});
    m_sdk->LoadRewardedVideoPluginsForAdUnits({RewardedAdUnit()});
}

std::vector<MediatedNetwork> MoPubAdManager::GetMediatedNetworks() const {
    const MoPubAdConfig& c = *m_config;
    // Builds the adapter class name from the vendor, so "InMobi" gives
    // "com.mopub.mobileads.InMobiAdapterConfiguration". Entries that do not use it pass an empty
    // string. Option names differ between networks (appId, appID, app_id) and are passed on
    // exactly as spelled here.
    const auto generic = [](std::string vendor) { return "com.mopub.mobileads." + vendor + "AdapterConfiguration"; };
    return {
        {"AdColony", "", {{"appId", c.AdcolonyAppId()}, {"allZoneIds", c.AdcolonyZoneIds()}}},
        {"AppLovin", "", {{"sdk_key", c.ApplovinSdkKey()}}},
        {"Chartboost", "", {{"appId", c.ChartboostAppId()}, {"appSignature", c.ChartboostAppSignature()}}},
        {"FyberAd", generic("FyberAd"), {{"appID", c.FyberAppId()}}},
        {"InMobi", generic("InMobi"), {{"accountid", c.InmobiAccountId()}}},
        {"IronSource", "", {{"applicationKey", c.IronSourceKey()}}},
        {"Mintegral", generic("Mintegral"), {{"appId", c.MintegralAppId()}, {"appKey", c.MintegralAppKey()}}},
        {"Pangle", generic("Pangle"), {{"app_id", c.PangleAppId()}}},
        {"Tapjoy", "", {{"sdkKey", c.TapJoyKey()}}},
        {"EngineAds", "", {{"gameId", c.EngineAdsGameId()}}},
        {"Verizon", "", {{"siteId", c.VerizonSideId()}}},
        {"Vungle", "", {{"appId", c.VungleAppId()}}},
    };
}

// Consent goes first so that it is applied before any ad is requested. A status set before this
// point did not reach the SDK, because OnShareAdsDataValueSet skips the SDK until it is
// initialized; this call makes up for that.
void MoPubAdManager::OnSdkInitialized() {
    OnShareAdsDataValueSet(SendStatus());
    LoadBanner();
    LoadInterstitial();
    LoadRewardVideo();
}

void MoPubAdManager::OnShareAdsDataValueSet(AnalyticsStatus status) {
    AbstractAdManager::OnShareAdsDataValueSet(status);
    // The base class has already taken the new status, so returning here delays only the SDK's
    // part until OnSdkInitialized.
    if (!m_sdk->Callbacks() || !m_sdk->IsSdkInitialized()) return;
    if (IsShareAdsData()) {
        engine::Log::Info("[MOPUB] grand consent");
        m_sdk->GrantConsent();
    } else {
        engine::Log::Info("[MOPUB] revoke consent");
        m_sdk->RevokeConsent();
    }
}

// ---- shows and readiness ---------------------------------------------------------------

void MoPubAdManager::HideBanner() { m_sdk->ShowBanner(BannerAdUnit(), false); }
void MoPubAdManager::ShowBanner() { m_sdk->ShowBanner(BannerAdUnit(), true); }

void MoPubAdManager::ShowRewardedVideo() {
    // The base class does its part before the SDK is asked to show; the outcome comes back later
    // through the subscribed events.
    AbstractAdManager::ShowRewardedVideo();
    m_sdk->ShowRewardedVideo(RewardedAdUnit(), "");
}

void MoPubAdManager::ShowInterstitial() {
    AbstractAdManager::ShowInterstitial();
    m_sdk->ShowInterstitialAd(InterstitialAdUnit());
}

bool MoPubAdManager::IsRewardedVideoReady() const {
    return m_sdk->IsSdkInitialized() && m_sdk->HasRewardedVideo(RewardedAdUnit());
}

bool MoPubAdManager::IsInterstitialReady() const {
    return m_sdk->IsSdkInitialized() && m_sdk->IsInterstitialReady(InterstitialAdUnit());
}

// ---- requests --------------------------------------------------------------------------

void MoPubAdManager::CheckInternetConnection(std::function<void(bool)> done) {
    auto& engine = engine::Engine::Current();
    // Only a device that reports no network is probed. In the other cases, or without a URL to
    // probe, `done` runs inside this call, so callers must be ready for it before the function
    // returns.
    if (engine.Get<engine::WebClient>().Reachability() != engine::NetworkReachability::NotReachable ||
        m_connectivityUrl.empty()) {
        done(true);
        return;
    }
    NetworkExtension::CheckInternetConnection(
        [token = LifetimeToken(), done = std::move(done)](bool reachable) {
            // The answer may arrive after the manager is gone. Dropping it then matters because
            // `done` usually captures `this`.
            if (token.lock()) done(reachable);
        },
        m_connectivityUrl);
}

// Repeats the check every m_delayMiliseconds until it succeeds, with no limit on attempts. The
// action is moved from the check to the timer and on to the next round, so this callback is good
// for one call only.
void MoPubAdManager::WhenConnected(std::function<void()> action) {
    CheckInternetConnection([this, action = std::move(action)](bool reachable) mutable {
        if (reachable) {
            action();
            return;
        }
        After(m_delayMiliseconds / 1000.0, [this, action = std::move(action)]() mutable { WhenConnected(std::move(action)); });
    });
}

// `lastRequest` is captured by reference in work that may run much later, so it has to be a member
// of this manager, not a local of the caller.
void MoPubAdManager::SpacedRequest(double& lastRequest, int delayMs, std::function<void()> request) {
    // The stamps start at minus infinity, which makes the first elapsed time infinite and sends
    // the first request without spacing.
    const double elapsedMs = (Now() - lastRequest) * 1000.0;
    auto send = [this, &lastRequest, request = std::move(request)]() mutable {
        WhenConnected([this, &lastRequest, request = std::move(request)] {
            // Stamped when the request really goes out, so time spent waiting for the network does
            // not count towards the next spacing.
            lastRequest = Now();
            request();
        });
    };
    // With a delay of 30000 ms and 12345.6 ms elapsed, the wait is (30000 - 12345) / 1000 = 17.655
    // s. Dropping the fraction of the elapsed time lengthens the wait by less than a millisecond,
    // so it does not end early.
    if (elapsedMs <= delayMs) After((delayMs - std::trunc(elapsedMs)) / 1000.0, std::move(send));
    else send();
}

void MoPubAdManager::LoadInterstitial() {
    SetBannerLoaded(false);
    // The ad unit is looked up when the request is sent, so an override changed during the wait
    // still applies.
    SpacedRequest(m_lastRequestInterstitialAdDateTime, DelayInterstitialMiliseconds(),
                  [this] { m_sdk->RequestInterstitialAd(InterstitialAdUnit(), "", ""); });
}

void MoPubAdManager::LoadBanner() {
    SpacedRequest(m_lastRequestBannerAdDateTime, DelayBannerMiliseconds(), [this] {
        // Position and ad unit are both read at sending time. Any position other than Bottom is
        // treated as top.
        const auto position = AdsConfig().BannerPosition() == BannerPosition::Bottom ? BannerAdPosition::BottomCenter
                                                                                       : BannerAdPosition::TopCenter;
        m_sdk->RequestBanner(BannerAdUnit(), position, 320, 50, "", "");
    });
}

void MoPubAdManager::LoadRewardVideo() {
    // Reported before the request so that a load that completes later can set availability back to
    // true. There is no spacing here; the failure handler supplies the pause between retries.
    RewardedVideoAvailabilityChangedEvent(false);
    m_sdk->RequestRewardedVideo(RewardedAdUnit(), 99999, 99999);
}

// ---- impressions -----------------------------------------------------------------------

void MoPubAdManager::OnImpressionTracked(const ImpressionData& impression) {
    const std::string& json = impression.jsonRepresentation;
    if (json.empty()) {
        engine::Log::Warning("impressionData.JsonRepresentation is empty! impressionData=[{}]", impression.ToString());
        return;
    }
    IAnalytics& analytics = Analytics();
    // The raw text is reported before it is parsed, so an impression whose JSON cannot be read
    // still reaches analytics.
    AnalyticsParameters raw{{"mopub_json", json}};
    analytics.CustomEvent("ad_impression_show_mopub", &raw, AnalyticsType::Default, false);
    const auto data = MoPubImpressionData::FromJson(json);
    if (!data) {
        engine::Log::Warning("moPubImpressionData is NULL! impressionData.JsonRepresentation=[" + json + "]");
        return;
    }
    // Members missing from the JSON keep their defaults, so this event can carry a revenue of 0
    // and an empty currency.
    AnalyticsParameters revenue{{"value", data->publisher_revenue}, {"currency", data->currency}};
    analytics.CustomEvent("mopub_ad_impression", &revenue, AnalyticsType::Firebase, false);
}

}  // namespace varno
