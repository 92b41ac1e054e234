/*
 * Forwards events to the AppMetrica SDK and keeps its statistics switch in step with consent. The
 * base class handles queueing and dropping.
 */
#include "analytics/routing/AppMetricaAnalyticsManager.h"

#include "analytics/sdk/AppMetricaSdk.h"
#include "engine/di/DiContainer.h"

namespace varno {

void AppMetricaAnalyticsManager::Inject(engine::DiContainer& container) {
    AnalyticsManager::Inject(container);
    m_sdk = &container.Resolve<IAppMetricaSdk>();
}

void AppMetricaAnalyticsManager::Awake() {
    AnalyticsManager::Awake();
    // Consent withheld before creation has to reach the SDK too; an enabled status makes no call
    // here.
    if (!IsEnabled(SendStatus)) OnShareAnalyticsDataValueSet(SendStatus);
}

void AppMetricaAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    m_sdk->ReportEvent(name, parameters);
}

void AppMetricaAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    m_sdk->SetStatisticsSending(IsEnabled(status));
}

}  // namespace varno
