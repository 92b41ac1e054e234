/*
 * Plays the part of an ad SDK with timers and random draws. A request runs through Load, which
 * marks the unit loaded or reports a failure after a delay; a show consumes the loaded ad in Open
 * and puts up the single ad screen, which ends through CountdownEnded, CloseAd or AbortAd. Pending
 * timers are not cancelled: each carries the generation of its unit or the number of its screen
 * and does nothing if that has moved on. Most results are raised from a timer, so callers do not
 * get them inside their own call.
 */
#include "ads/mopub/SimulatedMediationService.h"

#include "core/settings/Settings.h"
#include "engine/debug/Log.h"
#include "engine/reactive/Observable.h"
#include "engine/runtime/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace varno {
namespace {

// The run's random state as a seed, read without drawing from it, so the game's own
// sequence is the same with or without the service.
std::int32_t SeedFromRun() {
    const engine::RandomState state = engine::Random::GetState();
    return static_cast<std::int32_t>(state.s[0] ^ (state.s[1] << 7) ^ (state.s[2] >> 3) ^ state.s[3]);
}

const char* KindName(SimulatedMediationService::AdKind kind) {
    return kind == SimulatedMediationService::AdKind::Interstitial ? "interstitial" : "rewarded video";
}

}  // namespace

void SimulatedMediationSettings::Read(SettingsReader& r) {
    r.Member("fillRate", fillRate);
    r.Member("initSeconds", initSeconds);
    r.Member("loadSeconds", loadSeconds);
    r.Member("showFailureRate", showFailureRate);
    r.Member("expirySeconds", expirySeconds);
    r.Member("videoSeconds", videoSeconds);
    r.Member("interstitialSeconds", interstitialSeconds);
    r.Member("autoClose", autoClose);
    r.Member("rewardAfterClose", rewardAfterClose);
    r.Member("impressions", impressions);
    r.Member("impressionRevenue", impressionRevenue);
    r.Member("impressionCurrency", impressionCurrency);
}

SimulatedMediationService::SimulatedMediationService(SimulatedMediationSettings settings)
    : m_settings(std::move(settings)), m_random(SeedFromRun()) {}

// The timer is tied to m_lifetime, which is why the actions passed in may capture `this`. Negative
// durations from the settings count as 0.
void SimulatedMediationService::Later(double seconds, std::function<void()> action) {
    engine::Observable::Timer(m_lifetime, std::max(0.0, seconds), std::move(action), /*ignoreTimeScale=*/true).Detach();
}

// Each call uses up one draw. A fill rate of 0.8 fills on draws below 0.8.
bool SimulatedMediationService::Fills() { return m_random.Value() < m_settings.fillRate; }

double SimulatedMediationService::Now() const { return engine::Engine::Current().Time().realtimeSinceStartup; }

void SimulatedMediationService::InitializeSdk(const SdkConfiguration& configuration) {
    // Repeated calls are ignored both during and after start-up, so the first configuration stays.
    if (m_initialized || m_initializing) return;
    m_configuration = configuration;
    m_initializing = true;
    Later(m_settings.initSeconds, [this] {
        m_initializing = false;
        // Set before the event, because listeners request ads from inside it and Load refuses them
        // while this is false.
        m_initialized = true;
        m_callbacks.OnSdkInitializedEvent.Invoke(m_configuration.adUnitId);
    });
}

void SimulatedMediationService::LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) {
    for (const auto& unit : adUnits) m_banners[unit].pluginsLoaded = true;
}
void SimulatedMediationService::LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) {
    for (const auto& unit : adUnits) m_interstitials[unit].pluginsLoaded = true;
}
void SimulatedMediationService::LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) {
    for (const auto& unit : adUnits) m_rewarded[unit].pluginsLoaded = true;
}

void SimulatedMediationService::Load(Units& units, const std::string& adUnit, std::function<void()> loaded,
                                     std::function<void(const std::string&)> failed, std::function<void()> expired) {
    Unit& unit = units[adUnit];
    // Refusals also arrive through a timer, so a caller sees the same order of events as with a
    // real load failure.
    if (!m_initialized || !unit.pluginsLoaded) {
        const std::string error = m_initialized ? "adapters not prepared for ad unit" : "SDK not initialized";
        Later(0, [failed, error] { failed(error); });
        return;
    }
    // Each request makes older ones stale. If a second request raises the generation from 1 to 2,
    // the first one's timer finds 2 != 1 and ends without any callback.
    const int generation = ++unit.generation;
    // Drawn now rather than in the timer, so the random sequence follows the order of requests,
    // not the load delay.
    const bool fills = Fills();
    // `units` is captured by reference and must be one of the member maps; the unit itself is
    // looked up again by name.
    Later(m_settings.loadSeconds, [this, &units, adUnit, generation, fills, loaded, failed, expired] {
        Unit& now = units[adUnit];
        if (now.generation != generation) return;  // shown or requested again meanwhile
        if (!fills) {
            failed("NO_FILL");
            return;
        }
        now.loaded = true;
        loaded();
        // Zero or a negative value turns expiry off.
        if (m_settings.expirySeconds <= 0) return;
        Later(m_settings.expirySeconds, [&units, adUnit, generation, expired] {
            Unit& later = units[adUnit];
            // Showing the ad or requesting again raises the generation, so an old expiry cannot
            // remove a newer ad.
            if (later.generation != generation || !later.loaded) return;
            later.loaded = false;
            expired();
        });
    });
}

void SimulatedMediationService::RequestBanner(const std::string& adUnit, BannerAdPosition position, float, float,
                                              const std::string&, const std::string&) {
    ++m_bannerRequests;
    m_bannerPosition = position;
    auto& cb = m_callbacks;
    // The requested size is ignored and a height of 50 is reported. The empty last callback means
    // an expired banner stops counting as loaded without any event.
    Load(
        m_banners, adUnit, [&cb, adUnit] { cb.OnAdLoadedEvent.Invoke(adUnit, 50.0f); },
        [&cb, adUnit](const std::string& error) { cb.OnAdFailedEvent.Invoke(adUnit, error); }, [] {});
}

void SimulatedMediationService::ShowBanner(const std::string& adUnit, bool visible) {
    const auto it = m_banners.find(adUnit);
    // Asking to show a unit that is not loaded has the effect of hiding, as one visibility flag
    // serves all banner units. Listeners are told only when that flag changes.
    const bool canShow = it != m_banners.end() && it->second.loaded;
    const bool now = visible && canShow;
    if (now == m_bannerVisible) return;
    m_bannerVisible = now;
    BannerChanged.Invoke();
}

void SimulatedMediationService::RequestInterstitialAd(const std::string& adUnit, const std::string&,
                                                      const std::string&) {
    ++m_interstitialRequests;
    auto& cb = m_callbacks;
    Load(
        m_interstitials, adUnit, [&cb, adUnit] { cb.OnInterstitialLoadedEvent.Invoke(adUnit); },
        [&cb, adUnit](const std::string& error) { cb.OnInterstitialFailedEvent.Invoke(adUnit, error); },
        [&cb, adUnit] { cb.OnInterstitialExpiredEvent.Invoke(adUnit); });
}

bool SimulatedMediationService::IsInterstitialReady(const std::string& adUnit) const {
    const auto it = m_interstitials.find(adUnit);
    return m_initialized && it != m_interstitials.end() && it->second.loaded;
}

void SimulatedMediationService::ShowInterstitialAd(const std::string& adUnit) {
    // Only one ad can be on screen. If another one is, this unit stays loaded and the failure
    // event finds it still ready.
    if (!IsInterstitialReady(adUnit) || m_showing) {
        Later(0, [this, adUnit] { m_callbacks.OnInterstitialFailedEvent.Invoke(adUnit, "no interstitial to show"); });
        return;
    }
    Open(AdKind::Interstitial, adUnit);
}

void SimulatedMediationService::RequestRewardedVideo(const std::string& adUnit, double, double) {
    ++m_rewardedRequests;
    auto& cb = m_callbacks;
    Load(
        m_rewarded, adUnit, [&cb, adUnit] { cb.OnRewardedVideoLoadedEvent.Invoke(adUnit); },
        [&cb, adUnit](const std::string& error) { cb.OnRewardedVideoFailedEvent.Invoke(adUnit, error); },
        [&cb, adUnit] { cb.OnRewardedVideoExpiredEvent.Invoke(adUnit); });
}

bool SimulatedMediationService::HasRewardedVideo(const std::string& adUnit) const {
    const auto it = m_rewarded.find(adUnit);
    return m_initialized && it != m_rewarded.end() && it->second.loaded;
}

void SimulatedMediationService::ShowRewardedVideo(const std::string& adUnit, const std::string&) {
    if (!HasRewardedVideo(adUnit) || m_showing) {
        Later(0, [this, adUnit] { m_callbacks.OnRewardedVideoFailedToPlayEvent.Invoke(adUnit, "no video to play"); });
        return;
    }
    Open(AdKind::RewardedVideo, adUnit);
}

void SimulatedMediationService::Open(AdKind kind, const std::string& adUnit) {
    Units& units = kind == AdKind::Interstitial ? m_interstitials : m_rewarded;
    Unit& unit = units[adUnit];
    unit.loaded = false;  // an ad plays once
    // Makes the pending expiry timer and any load still under way for this unit stale.
    ++unit.generation;
    // The ad is already used up at this point, so a simulated show failure needs a new request
    // before the next try.
    if (m_random.Value() < m_settings.showFailureRate) {
        Later(0, [this, kind, adUnit] {
            if (kind == AdKind::Interstitial) m_callbacks.OnInterstitialFailedEvent.Invoke(adUnit, "simulated show failure");
            else m_callbacks.OnRewardedVideoFailedToPlayEvent.Invoke(adUnit, "simulated show failure");
        });
        return;
    }
    const double seconds = kind == AdKind::Interstitial ? m_settings.interstitialSeconds : m_settings.videoSeconds;
    m_showing = AdScreen{kind, adUnit, seconds, Now(), false};
    engine::Log::Info("Ad screen opened: {} for {:.1f} s", KindName(kind), seconds);
    m_rewardSent = false;
    // The number identifies this screen; the timers below compare it, so they cannot act on a
    // later ad.
    const int screen = ++m_screenCount;
    AdScreenChanged.Invoke();
    Later(0, [this, screen] {
        if (!m_showing || m_screenCount != screen) return;
        // Copied because a handler may end the ad and clear m_showing while the event is still
        // being raised.
        const AdScreen shown = *m_showing;
        if (shown.kind == AdKind::Interstitial) m_callbacks.OnInterstitialShownEvent.Invoke(shown.adUnit);
        else m_callbacks.OnRewardedVideoShownEvent.Invoke(shown.adUnit);
        TrackImpression(shown);
    });
    Later(seconds, [this, screen] { CountdownEnded(screen); });
}

double SimulatedMediationService::RemainingSeconds() const {
    if (!m_showing || m_showing->completed) return 0;
    // An ad of 15 s opened at 100 has max(0, 100 + 15 - 104) = 11 s left at 104.
    return std::max(0.0, m_showing->startedAt + m_showing->seconds - Now());
}

void SimulatedMediationService::CountdownEnded(int screen) {
    if (!m_showing || m_screenCount != screen) return;
    m_showing->completed = true;
    if (m_showing->kind == AdKind::RewardedVideo && !m_settings.rewardAfterClose) {
        // Set before the event so that Close does not grant the same reward again.
        m_rewardSent = true;
        m_callbacks.OnRewardedVideoReceivedRewardEvent.Invoke(m_showing->adUnit, "coins", 1.0f);
    }
    // Checked again because the reward handler may have ended this screen or opened another.
    // Without autoClose the finished ad stays up until CloseAd, and listeners are told to redraw.
    if (m_settings.autoClose && m_showing && m_screenCount == screen) Close();
    else AdScreenChanged.Invoke();
}

void SimulatedMediationService::CloseAd() {
    // Closing is allowed before the countdown ends; the ad then counts as not completed and earns
    // no reward.
    if (!m_showing) return;
    // Like the real close button, the callbacks follow on a later frame.
    const int screen = m_screenCount;
    Later(0, [this, screen] {
        if (m_showing && m_screenCount == screen) Close();
    });
}

void SimulatedMediationService::AbortAd(const std::string& error) {
    if (!m_showing) return;
    // Copied before the reset because the delayed failure event still needs the kind and unit. An
    // aborted ad raises that failure event and no closed or dismissed one.
    const AdScreen broken = *m_showing;
    m_showing.reset();
    AdScreenChanged.Invoke();
    Later(0, [this, broken, error] {
        if (broken.kind == AdKind::Interstitial) m_callbacks.OnInterstitialFailedEvent.Invoke(broken.adUnit, error);
        else m_callbacks.OnRewardedVideoFailedToPlayEvent.Invoke(broken.adUnit, error);
    });
}

void SimulatedMediationService::ClickAd() {
    if (!m_showing) {
        // With no ad screen open, the click goes to the visible banner and is raised for each
        // loaded banner unit.
        if (m_bannerVisible) {
            for (const auto& [unit, state] : m_banners)
                if (state.loaded) m_callbacks.OnAdClickedEvent.Invoke(unit);
        }
        return;
    }
    if (m_showing->kind == AdKind::Interstitial) m_callbacks.OnInterstitialClickedEvent.Invoke(m_showing->adUnit);
    else m_callbacks.OnRewardedVideoClickedEvent.Invoke(m_showing->adUnit);
}

void SimulatedMediationService::Close() {
    // Requires an open screen, which both callers check. The state is copied and cleared before
    // the events, so a handler can already show the next ad.
    const AdScreen closed = *m_showing;
    m_showing.reset();
    engine::Log::Info("Ad screen closed: {} {}", KindName(closed.kind), closed.completed ? "watched" : "closed early");
    AdScreenChanged.Invoke();
    if (closed.kind == AdKind::Interstitial) {
        m_callbacks.OnInterstitialDismissedEvent.Invoke(closed.adUnit);
        return;
    }
    const bool earned = closed.completed;
    if (earned && !m_rewardSent && !m_settings.rewardAfterClose) {
        // The countdown ended on this very frame: the reward still comes first.
        m_callbacks.OnRewardedVideoReceivedRewardEvent.Invoke(closed.adUnit, "coins", 1.0f);
    }
    m_callbacks.OnRewardedVideoClosedEvent.Invoke(closed.adUnit);
    // With rewardAfterClose the closed event comes first and the reward follows from a timer,
    // which lets listeners be tried with that order. A video closed early gets the closed event
    // alone.
    if (earned && m_settings.rewardAfterClose) {
        Later(0, [this, unit = closed.adUnit] { m_callbacks.OnRewardedVideoReceivedRewardEvent.Invoke(unit, "coins", 1.0f); });
    }
}

void SimulatedMediationService::TrackImpression(const AdScreen& screen) {
    if (!m_settings.impressions) return;
    ImpressionData data;
    data.adUnitId = screen.adUnit;
    const bool interstitial = screen.kind == AdKind::Interstitial;
    // The keys are the ones MoPubImpressionData::FromJson reads, so the revenue path can run on
    // simulated ads. The id comes from the screen counter, giving "sim-3" for the third screen.
    const nlohmann::json record = {
        {"id", "sim-" + std::to_string(m_screenCount)},
        {"adunit_id", screen.adUnit},
        {"adunit_name", screen.adUnit},
        {"adunit_format", interstitial ? "Fullscreen" : "Rewarded Video"},
        {"adgroup_id", "sim-group"},
        {"adgroup_name", "Simulated"},
        {"adgroup_type", "network"},
        {"currency", m_settings.impressionCurrency},
        {"country", "US"},
        {"app_version", ""},
        {"adgroup_priority", 1},
        {"publisher_revenue", m_settings.impressionRevenue},
        {"network_name", "Simulated"},
        {"network_placement_id", "sim"},
        {"precision", "estimated"},
    };
    data.jsonRepresentation = record.dump();
    m_callbacks.OnImpressionTrackedEvent.Invoke(screen.adUnit, data);
}

}  // namespace varno
