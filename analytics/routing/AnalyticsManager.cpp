/*
 * Decides for every service adapter whether an event is sent, queued or dropped. CustomEvent
 * checks the service bits, then the consent in SendStatus, then whether the SDK is ready, and
 * hands a deliverable event to the derived SendEvent. Queued events get another pass when the
 * adapter reports its SDK ready or when consent changes.
 */
#include "analytics/routing/AnalyticsManager.h"

#include "analytics/routing/VarnoAdsAnalytics.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/Transform.h"

namespace varno {

// The queue is not copied, so a clone does not send the original's waiting events a second time.
AnalyticsManager::AnalyticsManager(const AnalyticsManager& other)
    : engine::Behaviour(other), SendStatus(other.SendStatus), m_aggregator(other.m_aggregator) {}

void AnalyticsManager::Inject(engine::DiContainer& container) {
    if (auto* aggregator = container.TryResolve<VarnoAdsAnalytics>()) m_aggregator = aggregator;
}

VarnoAdsAnalytics& AnalyticsManager::Aggregator() const {
    return m_aggregator ? *m_aggregator : VarnoAdsAnalytics::Instance();
}

void AnalyticsManager::Awake() {
    // Only a root object is kept across scenes here; a child lives as long as its parent.
    if (!transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void AnalyticsManager::OnEnable() { Aggregator().RegisterAnalyticsManager(*this); }

void AnalyticsManager::OnDisable() { Aggregator().UnregisterAnalyticsManager(*this); }

void AnalyticsManager::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType) {
    // If Type() were 4, a mask of 6 would pass and a mask of 3 would not.
    if ((analyticsType & Type()) != Type()) return;
    if (SendStatus == AnalyticsStatus::Disabled) return;
    if (IsEnabled(SendStatus) && IsInitialized()) {
        SendEvent(analyticsEvent.Name(), analyticsEvent.Parameters());
        LogEvent(analyticsEvent);
        return;
    }
    // Reached when the SDK is not ready, or when the status is neither Disabled nor enabled.
    AwaitingAnalyticsEvents.push_back(analyticsEvent);
}

void AnalyticsManager::SendAwaitingAnalyticsEvents() {
    // Taken out first: an event that is still not deliverable queues itself again, behind
    // any that arrive while this runs.
    std::vector<AnalyticsEvent> awaiting = std::move(AwaitingAnalyticsEvents);
    // A moved-from vector has unspecified contents, so it is emptied explicitly before events
    // queue themselves again.
    AwaitingAnalyticsEvents.clear();
    for (const AnalyticsEvent& event : awaiting) CustomEvent(event, Type());
}

void AnalyticsManager::OnInitialized() {
    if (IsEnabled(SendStatus)) SendAwaitingAnalyticsEvents();
}

void AnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    // Stored before the flush below, because CustomEvent reads SendStatus for each queued event.
    SendStatus = status;
    if (status == AnalyticsStatus::Disabled) {
        AwaitingAnalyticsEvents.clear();
        return;
    }
    if (IsEnabled(status) && IsInitialized()) SendAwaitingAnalyticsEvents();
}

std::string AnalyticsManager::TypeName() const {
    std::string name = ToString(Type());
    // Changes only the letters A to Z, whatever the locale.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return name;
}

void AnalyticsManager::LogEvent(const AnalyticsEvent& analyticsEvent) const {
    engine::Log::Info("[event_{}] {}", TypeName(), analyticsEvent.ToString());
}

}  // namespace varno
