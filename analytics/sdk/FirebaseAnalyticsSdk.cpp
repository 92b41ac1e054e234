/*
 * Journals events while collection is on, each parameter as a JSON integer, number or text
 * according to the type it holds.
 */
#include "analytics/sdk/FirebaseAnalyticsSdk.h"

#include "analytics/sdk/AnalyticsJournal.h"

namespace varno {

void FirebaseAnalyticsSdk::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
    if (!m_collecting) return;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // A name given twice keeps its first place and takes the last value.
    for (const auto& parameter : parameters)
        std::visit([&](const auto& v) { params[parameter.name] = v; }, parameter.value);
    m_journal->Write("Firebase", name, std::move(params));
}

}  // namespace varno
