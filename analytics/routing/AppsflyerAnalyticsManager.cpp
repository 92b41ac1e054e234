/*
 * Forwards events to the AppsFlyer SDK as pairs of text and passes on a refusal of consent. The
 * base class decides which events get this far.
 */
#include "analytics/routing/AppsflyerAnalyticsManager.h"

#include "analytics/sdk/AppsFlyerSdk.h"
#include "engine/di/DiContainer.h"

namespace varno {

void AppsflyerAnalyticsManager::Inject(engine::DiContainer& container) {
    AnalyticsManager::Inject(container);
    m_sdk = &container.Resolve<IAppsFlyerSdk>();
}

void AppsflyerAnalyticsManager::Awake() {
    AnalyticsManager::Awake();
    // A status that was not enabled from the start goes through the same path as a later change.
    if (!IsEnabled(SendStatus)) OnShareAnalyticsDataValueSet(SendStatus);
}

void AppsflyerAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    AppsFlyerValues values;
    values.reserve(parameters.Size());
    for (const auto& [key, value] : parameters)
        values.emplace_back(key, std::holds_alternative<std::monostate>(value) ? std::string("NULL") : ToString(value));
    m_sdk->SendEvent(name, values);
}

void AppsflyerAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    // Only Disabled makes a call; enabling again sends nothing that would undo it.
    if (status == AnalyticsStatus::Disabled) m_sdk->AnonymizeUser(true);
}

}  // namespace varno
