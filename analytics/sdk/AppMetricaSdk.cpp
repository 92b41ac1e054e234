/*
 * Journals each reported event under "AppMetrica" while sending is on; one that arrives while it
 * is off is dropped, not held.
 */
#include "analytics/sdk/AppMetricaSdk.h"

#include "analytics/sdk/AnalyticsJournal.h"
#include "analytics/sdk/ParametersJson.h"

namespace varno {

void AppMetricaSdk::ReportEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!m_sending) return;
    m_journal->Write("AppMetrica", name, ToJson(parameters));
}

}  // namespace varno
