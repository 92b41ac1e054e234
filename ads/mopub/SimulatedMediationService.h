#pragma once
// The mediation SDK played in-process: ads fill, load, expire, fail and play as its settings
// say, and every callback comes on the main thread from a later frame, as the real bridge
// delivers them. Random outcomes (fill, show failures) come from a generator seeded from
// the run's random state, so a seeded run sees the same ads.
//
// A shown interstitial or rewarded video is an ad screen that lasts its countdown: the game
// draws it (a full-screen panel with the countdown and a close button) from Showing(), and
// the close button calls CloseAd(). When the countdown ends a rewarded video has earned its
// reward; with autoClose the screen then closes by itself. Closing a video before its end
// closes it without a reward. The reward callback comes before the close, or after it with
// rewardAfterClose, as real networks differ.
#include "ads/mopub/MediationSdk.h"
#include "engine/math/Random.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace varno {

class SettingsReader;

struct SimulatedMediationSettings {
    double fillRate = 1.0;           // chance that a request fills
    double initSeconds = 0.2;        // SDK start-up
    double loadSeconds = 0.5;        // request to loaded (or failed)
    double showFailureRate = 0.0;    // chance that a show fails to play
    double expirySeconds = 0.0;      // a loaded ad expires after this long; 0: never
    double videoSeconds = 5.0;       // countdown of a rewarded video
    double interstitialSeconds = 3.0;  // countdown of an interstitial
    bool autoClose = true;           // the screen closes itself when its countdown ends
    bool rewardAfterClose = false;   // the reward callback follows the close
    bool impressions = true;         // impression records for shown ads
    double impressionRevenue = 0.0015;
    std::string impressionCurrency = "USD";

    void Read(SettingsReader& reader);
};

class SimulatedMediationService final : public IMediationSdk {
public:
    enum class AdKind { Interstitial, RewardedVideo };
    struct AdScreen {
        AdKind kind;
        std::string adUnit;
        double seconds = 0;    // the countdown's length
        double startedAt = 0;  // real time since start-up
        bool completed = false;  // the countdown ran out
    };

    explicit SimulatedMediationService(SimulatedMediationSettings settings = {});
    ~SimulatedMediationService() override = default;
    SimulatedMediationService(const SimulatedMediationService&) = delete;
    SimulatedMediationService& operator=(const SimulatedMediationService&) = delete;

    SimulatedMediationSettings& Settings() { return m_settings; }

    // ---- the ad screen and the banner, for the game's view ----
    const std::optional<AdScreen>& Showing() const { return m_showing; }
    // Seconds left on the running screen's countdown (0 when none runs or it ran out).
    double RemainingSeconds() const;
    // The user's close button.
    void CloseAd();
    // The user tapped the ad.
    void ClickAd();
    // The running ad breaks off: a failed-to-play callback instead of a close.
    void AbortAd(const std::string& error);
    engine::Event<> AdScreenChanged;  // a screen opened or closed
    bool IsBannerVisible() const { return m_bannerVisible; }
    BannerAdPosition BannerPosition() const { return m_bannerPosition; }
    engine::Event<> BannerChanged;

    // What the SDK was told, for tests and the log.
    const SdkConfiguration& StartConfiguration() const { return m_configuration; }
    bool HasConsent() const { return m_consent; }
    int Requests(AdKind kind) const { return kind == AdKind::Interstitial ? m_interstitialRequests : m_rewardedRequests; }
    int BannerRequests() const { return m_bannerRequests; }

    // ---- IMediationSdk ----
    MediationCallbacks* Callbacks() override { return &m_callbacks; }
    void InitializeSdk(const SdkConfiguration& configuration) override;
    bool IsSdkInitialized() const override { return m_initialized; }
    void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
    void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
    void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnits) override;
    void RequestBanner(const std::string& adUnit, BannerAdPosition position, float maxWidth, float maxHeight,
                       const std::string& keywords, const std::string& userDataKeywords) override;
    void ShowBanner(const std::string& adUnit, bool visible) override;
    void RequestInterstitialAd(const std::string& adUnit, const std::string& keywords,
                               const std::string& userDataKeywords) override;
    bool IsInterstitialReady(const std::string& adUnit) const override;
    void ShowInterstitialAd(const std::string& adUnit) override;
    void RequestRewardedVideo(const std::string& adUnit, double latitude, double longitude) override;
    bool HasRewardedVideo(const std::string& adUnit) const override;
    void ShowRewardedVideo(const std::string& adUnit, const std::string& customData) override;
    void GrantConsent() override { m_consent = true; }
    void RevokeConsent() override { m_consent = false; }

private:
    struct Unit {
        bool pluginsLoaded = false;
        bool loaded = false;
        int generation = 0;  // bumped by every load and show, so a stale expiry does nothing
    };
    using Units = std::map<std::string, Unit>;

    // Runs `action` `seconds` from now on the main thread, unless the service is gone.
    void Later(double seconds, std::function<void()> action);
    bool Fills();
    double Now() const;
    // Loads one ad of `units[adUnit]`; calls `loaded` or `failed(error)` later.
    void Load(Units& units, const std::string& adUnit, std::function<void()> loaded,
              std::function<void(const std::string&)> failed, std::function<void()> expired);
    void Open(AdKind kind, const std::string& adUnit);
    void CountdownEnded(int screen);
    void Close();
    void TrackImpression(const AdScreen& screen);

    SimulatedMediationSettings m_settings;
    MediationCallbacks m_callbacks;
    SdkConfiguration m_configuration;
    engine::SeededRandom m_random;
    bool m_initialized = false;
    bool m_initializing = false;
    bool m_consent = false;
    Units m_banners, m_interstitials, m_rewarded;
    std::optional<AdScreen> m_showing;
    int m_screenCount = 0;
    bool m_rewardSent = false;
    bool m_bannerVisible = false;
    BannerAdPosition m_bannerPosition = BannerAdPosition::BottomCenter;
    int m_interstitialRequests = 0, m_rewardedRequests = 0, m_bannerRequests = 0;
    std::shared_ptr<const char> m_lifetime = std::make_shared<const char>('\0');
};

}  // namespace varno
