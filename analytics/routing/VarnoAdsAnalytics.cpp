/*
 * Takes an event, completes it with default parameters and passes it on to the registered
 * adapters. Both CustomEvent overloads end in Dispatch, the first by building an AnalyticsEvent
 * for the second. The adapters are held as plain pointers, so an adapter must unregister before it
 * is destroyed.
 */
#include "analytics/routing/VarnoAdsAnalytics.h"

#include "analytics/routing/AnalyticsManager.h"
#include "engine/debug/Log.h"

#include <algorithm>

namespace varno {

VarnoAdsAnalytics& VarnoAdsAnalytics::Instance() {
    // Never destroyed: adapters and fillers may still reach it while the process ends.
    static auto* instance = new VarnoAdsAnalytics();
    return *instance;
}

void VarnoAdsAnalytics::CustomEvent(const std::string& eventName, const AnalyticsParameters* parameters,
                                    AnalyticsType analyticsType, bool trackDefaultParams) {
    AnalyticsEvent event(eventName);
    if (parameters)
        for (const auto& [name, value] : *parameters) event.AddParameter(name, value);
    CustomEvent(event, analyticsType, trackDefaultParams);
}

void VarnoAdsAnalytics::CustomEvent(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType,
                                    bool trackDefaultParams) {
    if (!trackDefaultParams || m_parametersFiller.empty()) {
        Dispatch(analyticsEvent, analyticsType);
        return;
    }
    AnalyticsParameters defaults;
    // Fillers are called by index: one may append another while it runs.
    for (std::size_t i = 0; i < m_parametersFiller.size(); ++i) {
        if (!m_parametersFiller[i]) continue;
        try {
            // A filler's result replaces the whole set, so a filler has to return what it was
            // given plus its own entries. When one throws a std::exception the assignment does not
            // happen, and the next filler starts from the set as it stands.
            defaults = m_parametersFiller[i](&defaults);
        } catch (const std::exception& e) {
            engine::Log::Error("A default-parameter filler failed for {}: {}", analyticsEvent.Name(), e.what());
        }
    }
    AnalyticsEvent event = analyticsEvent;
    for (const auto& [name, value] : defaults) {
        // An event carrying level=3 that meets a default level=5 keeps 3, and the other defaults
        // are still added.
        if (event.Parameters().Contains(name)) {
            engine::Log::Error("Event {} already has the default parameter \"{}\"; the sender's value is kept",
                               event.Name(), name);
            continue;
        }
        event.AddParameter(name, value);
    }
    Dispatch(event, analyticsType);
}

// An adapter unregistered by an earlier one is skipped by the second search, and one registered
// meanwhile is not in the copy and misses this event. With A and B listed, A removing B means B
// gets nothing.
void VarnoAdsAnalytics::Dispatch(const AnalyticsEvent& analyticsEvent, AnalyticsType analyticsType) {
    // By index over a copy: an adapter may register or unregister another while it sends.
    const std::vector<AnalyticsManager*> managers = m_managers;
    for (AnalyticsManager* manager : managers)
        if (std::find(m_managers.begin(), m_managers.end(), manager) != m_managers.end())
            manager->CustomEvent(analyticsEvent, analyticsType);
}

void VarnoAdsAnalytics::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    // Stored before the loop, so an adapter registering during it is compared with the new status.
    SendStatus = status;
    const std::vector<AnalyticsManager*> managers = m_managers;
    for (AnalyticsManager* manager : managers) manager->OnShareAnalyticsDataValueSet(status);
}

void VarnoAdsAnalytics::RegisterAnalyticsManager(AnalyticsManager& manager) {
    if (std::find(m_managers.begin(), m_managers.end(), &manager) != m_managers.end()) return;
    m_managers.push_back(&manager);
    if (manager.SendStatus != SendStatus) manager.OnShareAnalyticsDataValueSet(SendStatus);
}

void VarnoAdsAnalytics::UnregisterAnalyticsManager(AnalyticsManager& manager) {
    m_managers.erase(std::remove(m_managers.begin(), m_managers.end(), &manager), m_managers.end());
}

}  // namespace varno
