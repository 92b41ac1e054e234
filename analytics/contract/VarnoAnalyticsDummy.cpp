/*
 * Drops both forms of event without reading them, so null parameters are fine here, and logs
 * consent changes.
 */
#include "analytics/contract/VarnoAnalyticsDummy.h"

#include "engine/debug/ValueText.h"
#include "engine/debug/Log.h"

namespace varno {

void VarnoAnalitycsDummy::CustomEvent(const std::string&, const AnalyticsParameters*, AnalyticsType, bool) {}

void VarnoAnalitycsDummy::CustomEvent(const AnalyticsEvent&, AnalyticsType, bool) {}

void VarnoAnalitycsDummy::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    // The varno:: prefix is needed because the class's own ToString hides the namespace function.
    engine::Log::Info("{0}. OnShareAnalyticsDataValueSet: {1} (IsEnabled={2})", ToString(), varno::ToString(status),
                      BoolToString(IsEnabled(status)));
}

}  // namespace varno
