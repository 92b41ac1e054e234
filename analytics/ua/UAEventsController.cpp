/*
 * Turns launches, watched ads, finished levels and elapsed time into analytics events, and keeps
 * in a stored record what has been counted and sent. Inject must come first, as everything else
 * uses what it resolves. Initialize hooks the ad events and adds a filler that stamps the session
 * number; Init loads or makes the record, counts the session and sends what is due. Dispose, which
 * the destructor also runs, takes the hooks out again.
 */
#include "analytics/ua/UAEventsController.h"

#include "ads/contract/IAds.h"
#include "analytics/contract/IAnalytics.h"
#include "analytics/contract/IInstallAttribution.h"
#include "analytics/sdk/AppsFlyerSdk.h"
#include "core/storage/IStorage.h"
#include "core/storage/InvalidCastError.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/ApplicationPause.h"
#include "engine/runtime/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace varno {

// A named filler, so Dispose can find its own among the others.
struct UAEventsController::SessionIdFiller {
    engine::Ref<UAEventsController> owner;
    // Only compared in Dispose, never followed; calls go through `owner`, which tells when the
    // controller is gone.
    const UAEventsController* self;
    AnalyticsParameters operator()(const AnalyticsParameters* parameters) const {
        if (const UAEventsController* controller = owner.Get()) return controller->SetAnalitycsParams(parameters);
        // Without the controller the parameters pass through unchanged, and null becomes an empty
        // set.
        return parameters ? *parameters : AnalyticsParameters{};
    }
};

UAEventsController::~UAEventsController() { Dispose(); }

void UAEventsController::Inject(engine::DiContainer& container) {
    m_ads = &container.Resolve<IAds>();
    Storage = &container.Resolve<IStorage>();
    Analytics = &container.Resolve<IAnalytics>();
    m_appsFlyer = &container.Resolve<IAppsFlyerSdk>();
    // Optional: null when nothing is bound, and then no store attribution is asked for.
    m_installAttribution = container.TryResolve<IInstallAttribution>();
    if (auto* engine = engine::Engine::TryCurrent()) m_pause = &engine->Get<engine::ApplicationPause>();
}

// Call once before each Dispose: a second call would subscribe again and count every ad twice.
void UAEventsController::Initialize() {
    engine::Log::Info("Initialize UAEvent");
    m_adsSubscriptions.push_back(m_ads->EventRewardedVideoAdRewarded().SubscribeScoped([this] { OnWatchedAd(); }));
    m_adsSubscriptions.push_back(m_ads->EventRewardedVideoAdClicked().SubscribeScoped([this] { OnAdClicked(); }));
    m_adsSubscriptions.push_back(m_ads->EventInterstitialAdClicked().SubscribeScoped([this] { OnAdClicked(); }));
    m_adsSubscriptions.push_back(m_ads->EventInterstitialAdClosed().SubscribeScoped([this] { OnWatchedAd(); }));
    m_adsSubscriptions.push_back(m_ads->EventBannerAdClicked().SubscribeScoped([this] { OnAdClicked(); }));
    Analytics->ParametersFiller().push_back(SessionIdFiller{engine::Ref<UAEventsController>(this), this});
    m_initialized = true;
}

void UAEventsController::Dispose() {
    // Lets the destructor run after an explicit Dispose, or on a controller that was never
    // injected, without touching Analytics.
    if (!m_initialized) return;
    m_initialized = false;
    auto& fillers = Analytics->ParametersFiller();
    fillers.erase(std::remove_if(fillers.begin(), fillers.end(),
                                 [this](const ParametersFillerFunc& filler) {
                                     // Null for a filler of another type, so those stay.
                                     const auto* own = filler.target<SessionIdFiller>();
                                     return own && own->self == this;
                                 }),
                  fillers.end());
    // The handlers capture a bare `this`, so they must be gone before the controller is.
    m_adsSubscriptions.clear();
    m_pauseSubscription.Dispose();
}

AnalyticsParameters UAEventsController::SetAnalitycsParams(const AnalyticsParameters* parameters) const {
    AnalyticsParameters filled = parameters ? *parameters : AnalyticsParameters{};
    // Read at the time of the call, so the filler always gives the current count.
    filled.Set("session_id", static_cast<std::int32_t>(Data.m_sessionsCount));
    return filled;
}

void UAEventsController::Init() {
    if (Storage->HasProperty(SavePath)) {
        Storage->Load(*this, SavePath);
    } else {
        const engine::WallMoment now = engine::WallClock::Now();
        Data.m_firstLaunch = {now.utc, std::chrono::seconds(0)};
        // Set a day back so that the day check below finds another date: the first run sends
        // day_1_session too.
        Data.m_lastLaunch = {now.utc - std::chrono::hours(24), now.localOffset};
        Save();
    }
    // Raised before any event goes, so the first run's events carry session 1. The new record was
    // saved with 0: a run that ends before the next Save is counted as the first again.
    ++Data.m_sessionsCount;

    if (Data.m_sessionsCount == 1) {
        AnalyticsParameters parameters{{"appsflyer_device_id", m_appsFlyer->GetAppsFlyerId()}};
        Analytics->CustomEvent("bi_install", &parameters, AnalyticsType::Default, false);
        SendStoreAttribution();
    }

    // The list must ascend: with 5 and 10, logging 10 first would make 5 fail the first test and
    // never be sent.
    for (int milestone : m_sessionsForLog) {
        if (Data.m_loggedSession < milestone && Data.m_sessionsCount >= milestone) {
            Data.m_loggedSession = milestone;
            SendMilestone("sessions_start_{0}", milestone);
        }
    }

    const engine::WallMoment now = engine::WallClock::Now();
    // Only the day of the year counts: a return on the same date a year later is not a new day.
    if (engine::LocalDayOfYear(Data.m_lastLaunch) != engine::LocalDayOfYear(now)) {
        Data.m_lastLaunch = now;
        Analytics->CustomEvent("day_1_session", nullptr, AnalyticsType::UA, false);
    }

    ReturnUserAfter24Hourses();
    Save();

    if (m_pause) {
        // Catches the 24 hours passing while the game was only in the background, with no new
        // launch.
        m_pauseSubscription = m_pause->Changed.SubscribeScoped([this](bool paused) {
            if (!paused) ReturnUserAfter24Hourses();
        });
    }
}

void UAEventsController::ReturnUserAfter24Hourses() {
    if (Data.m_wasDay1Retention) return;
    const auto elapsed = engine::WallClock::Now().utc - Data.m_firstLaunch.utc;
    // Whole hours: 86399 seconds give 23 and are too early, 86400 give 24. There is no upper
    // limit, so a first return after a month counts as well.
    const float hours = std::floor(static_cast<float>(elapsed.count()) / 3600.0f);
    if (hours < 24.0f) return;
    Data.m_wasDay1Retention = true;
    Analytics->CustomEvent("day_1_retention", nullptr, AnalyticsType::UA, false);
    // Saved here because a call on resume has no Save after it.
    Save();
}

// A jump sends each milestone passed: with 5 and 10 unsent, finishing level 10 sends both.
// Replaying a lower level sends nothing.
void UAEventsController::OnLevelComplete(int levelNumber) {
    for (int milestone : m_setsForLog) {
        if (Data.m_loggedSet < milestone && levelNumber >= milestone) {
            Data.m_loggedSet = milestone;
            SendMilestone("level_{0}_finished", milestone);
        }
    }
    Save();
}

// Runs for a rewarded video and for a closed interstitial alike, so both feed one counter,
// although the event name says "inter".
void UAEventsController::OnWatchedAd() {
    ++Data.m_watchedAdsCount;
    for (int milestone : m_watchAdsForLog) {
        if (Data.m_loggedWatchedAds < milestone && Data.m_watchedAdsCount >= milestone) {
            Data.m_loggedWatchedAds = milestone;
            SendMilestone("ad_performed_inter_{0}", milestone);
        }
    }
    Save();
}

void UAEventsController::OnAdClicked() {
    // Days of 24 hours from the moment of the first launch, not calendar dates; a click exactly at
    // the end is already outside.
    const auto window = std::chrono::days(m_logSessionsDays);
    if (engine::WallClock::Now().utc < Data.m_firstLaunch.utc + window) Save();
}

void UAEventsController::SendMilestone(std::string_view format, int milestone) {
    // The format is a parameter and not a constant, hence fmt::runtime: "level_{0}_finished" with
    // 10 gives "level_10_finished".
    Analytics->CustomEvent(fmt::format(fmt::runtime(format), milestone), nullptr, AnalyticsType::UA, false);
}

void UAEventsController::SendStoreAttribution() {
    if (!m_installAttribution) return;
    // The answer may come after the controller is gone, so the callback holds a reference it can
    // test instead of `this`.
    const engine::Ref<UAEventsController> self(this);
    m_installAttribution->GetAttributionDetails(
        [self](const std::string& details) {
            UAEventsController* controller = self.Get();
            if (!controller) return;
            AnalyticsEvent event("bi_install_aso");
            event.AddParameter("appsflyer_device_id", controller->m_appsFlyer->GetAppsFlyerId())
                .AddParameter("store_ad_json", details);
            controller->Analytics->CustomEvent(event, AnalyticsType::Amplitude, false);
        },
        [](const std::string& error) {
            // Not tried again: the request is made only in the session counted as the first.
            engine::Log::Warning("The install attribution could not be had ({}): no bi_install_aso", error);
        });
}

void UAEventsController::Save() { Storage->Save(*this, SavePath); }

void UAEventsController::SetPersistence(std::unique_ptr<engine::IJsonSerializable> record) {
    auto* data = dynamic_cast<AnalyticsData*>(record.get());
    // The cast gives null for a missing record as well as for another type; either way Data stays
    // as it was.
    if (!data) throw InvalidCastError("The record stored under AnalyticsData is not an AnalyticsData");
    // Replaces the whole record, so counts made before a load do not survive it.
    Data = *data;
}

std::unique_ptr<engine::IJsonSerializable> UAEventsController::CreatePersistence() const {
    // Must be the type SetPersistence casts to, or a record made here would be refused there.
    return std::make_unique<AnalyticsData>();
}

}  // namespace varno
