#pragma once
// The base of every analytics service adapter: a component (on an object that outlives scene
// changes) that takes the events meant for its service, queues them while its SDK is not
// ready, and drops them while data sharing is off.
//
// It registers with the aggregator whenever it is enabled and unregisters when disabled.
// Queued events live in memory only.
#include "analytics/contract/AnalyticsEvent.h"
#include "analytics/contract/AnalyticsStatus.h"
#include "analytics/contract/AnalyticsType.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace varno {

class VarnoAdsAnalytics;

class AnalyticsManager : public engine::Behaviour {
public:
    AnalyticsStatus SendStatus = AnalyticsStatus::Enabled;
    std::vector<AnalyticsEvent> AwaitingAnalyticsEvents;

    virtual AnalyticsType Type() const = 0;
    virtual bool IsInitialized() const = 0;

    // Takes an event meant for `analyticsType`: ignored unless every bit of this service is in
    // it, dropped while Disabled, sent when enabled and initialised, queued otherwise.
    void CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType);
    // Sends at once, with no checks.
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) { SendEvent(name, parameters); }
    // Passes every queued event through CustomEvent again, in order, and empties the queue.
    void SendAwaitingAnalyticsEvents();

    // Stores the consent; Disabled empties the queue, an enabled status flushes when ready.
    virtual void OnShareAnalyticsDataValueSet(AnalyticsStatus status);

    void Inject(engine::DiContainer& container) override;

    // Lower case service name for the event log line ("appmetrica").
    std::string TypeName() const;

protected:
    AnalyticsManager() = default;
    AnalyticsManager(const AnalyticsManager& other);

    virtual void OnInitialized();
    virtual void SendEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    // Writes "[event_<service>] <event>" to the log.
    void LogEvent(const AnalyticsEvent& analyticsEvent) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    VarnoAdsAnalytics& Aggregator() const;

private:
    VarnoAdsAnalytics* m_aggregator = nullptr;  // the process-wide one unless injected
};

}  // namespace varno
