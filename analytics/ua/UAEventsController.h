#pragma once
// The user-acquisition milestones: the install events, the n-th session, the first session of
// a new calendar day, the return after 24 hours, the n-th completed level and the n-th
// watched ad. Each goes once per installation, to the attribution and Firebase services; the
// counters and flags that make sure of that are the stored "AnalyticsData" record. It also
// gives every event that asks for default parameters its "session_id" (the sessions so far).
//
// Initialize (at container start) subscribes and adds the filler; Init (from UAEventsWaiter
// during start-up) is the start of a session.
#include "analytics/contract/AnalyticsParameters.h"
#include "analytics/contract/ILevelCompleteListener.h"
#include "analytics/ua/AnalyticsData.h"
#include "core/storage/IPersistence.h"
#include "engine/di/Lifecycle.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string_view>
#include <tuple>
#include <vector>

namespace varno {

class IAds;
class IAnalytics;
class IAppsFlyerSdk;
class IInstallAttribution;
class IStorage;
namespace engine {
class ApplicationPause;
class DiContainer;
}  // namespace engine

class UAEventsController final : public IPersistence,
                                 public engine::IInitializable,
                                 public engine::IDisposableService,
                                 public ILevelCompleteListener,
                                 public engine::Lifetime {
public:
    using Interfaces = std::tuple<IPersistence, engine::IInitializable, engine::IDisposableService,
                                  ILevelCompleteListener>;
    static constexpr std::string_view SavePath = "AnalyticsData";

    static constexpr int m_logSessionsDays = 7;
    static constexpr std::array<int, 4> m_sessionsForLog{1, 3, 5, 10};
    static constexpr std::array<int, 6> m_setsForLog{1, 3, 7, 14, 30, 60};
    static constexpr std::array<int, 4> m_watchAdsForLog{10, 30, 50, 100};

    AnalyticsData Data;

    UAEventsController() = default;
    ~UAEventsController() override;

    void Inject(engine::DiContainer& container);

    void Initialize() override;
    void Dispose() override;
    // The start of a session.
    void Init();
    void OnLevelComplete(int levelNumber) override;
    // The filler: "session_id" = the sessions so far.
    AnalyticsParameters SetAnalitycsParams(const AnalyticsParameters* parameters) const;
    // Sends "day_1_retention" once, 24 hours after the first launch.
    void ReturnUserAfter24Hourses();

    // IPersistence
    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool justCreate) override { m_justCreate = justCreate; }
    const engine::IJsonSerializable& Persistence() const override { return Data; }
    void SetPersistence(std::unique_ptr<engine::IJsonSerializable> record) override;
    std::unique_ptr<engine::IJsonSerializable> CreatePersistence() const override;
    std::string_view FullClassName() const override { return SavePath; }

private:
    struct SessionIdFiller;

    void SendMilestone(std::string_view format, int milestone);
    void SendStoreAttribution();
    void OnWatchedAd();
    void OnAdClicked();
    void Save();

    IAds* m_ads = nullptr;
    IStorage* Storage = nullptr;
    IAnalytics* Analytics = nullptr;
    IAppsFlyerSdk* m_appsFlyer = nullptr;
    IInstallAttribution* m_installAttribution = nullptr;  // optional
    engine::ApplicationPause* m_pause = nullptr;         // optional: no engine, no pauses
    bool m_justCreate = false;
    bool m_initialized = false;
    std::vector<engine::Subscription> m_adsSubscriptions;
    engine::Subscription m_pauseSubscription;
};

}  // namespace varno
