/*
 * Listens to the manager's two events: each issue is copied into one list shared by the whole
 * process, and the update that ends a mapping run turns that list and the time-out flag into an
 * analytics event. An issue has to be raised before the update to count in its outcome, since the
 * list is read at that moment. Nothing here empties the list, so a later run still sees earlier
 * issues.
 */
#include "analytics/firebase/FirebaseEventsHandler.h"

#include "analytics/contract/IAnalytics.h"
#include "analytics/firebase/FirebaseManager.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Application.h"

namespace varno {
namespace {

std::vector<AffectedParameter>& Recorded() {
    static std::vector<AffectedParameter> recorded;
    return recorded;
}

std::string Entry(const FirebaseManager::IssueParameters& issue, const char* name) {
    auto it = issue.find(name);
    return it == issue.end() ? std::string() : it->second;
}

}  // namespace

const std::vector<AffectedParameter>& FirebaseEventsHandler::AffectedParameters() { return Recorded(); }

void FirebaseEventsHandler::Inject(engine::DiContainer& container) { m_analytics = &container.Resolve<IAnalytics>(); }

void FirebaseEventsHandler::OnEnable() {
    m_manager = GetComponent<FirebaseManager>();
    if (!m_manager) m_manager = FirebaseManager::Instance();
    if (!m_manager) {
        engine::Log::Error("FirebaseEventsHandler: no FirebaseManager to listen to");
        return;
    }
    // The manager is on this object (or outlives it): the handles end with this component.
    m_onUpdated = m_manager->EventOnConfigUpdated.SubscribeScoped([this](bool isTimeOut) { OnConfigUpdated(isTimeOut); });
    // Captures nothing, because the list is static; the three values are copied, as the issue is
    // only lent for the call.
    m_onIssue = m_manager->EventOnConfigIssue.SubscribeScoped([](const FirebaseManager::IssueParameters& issue) {
        Recorded().push_back(
            {Entry(issue, "parameter_name"), Entry(issue, "received_value"), Entry(issue, "applied_value")});
    });
}

void FirebaseEventsHandler::OnDisable() {
    m_onUpdated.Dispose();
    m_onIssue.Dispose();
}

// The time-out is tested first, so it hides recorded issues from the choice of event. With two
// issues and no time-out, remote_config_received goes out and the report holds both.
void FirebaseEventsHandler::OnConfigUpdated(bool isTimeOut) {
    if (isTimeOut) {
        Send(RemoteConfigTimeout);
        WriteIssueReport(false);
    } else if (Recorded().empty()) {
        Send(RemoteConfigApplied);
    } else {
        Send(RemoteConfigReceived);
        WriteIssueReport(true);
    }
}

void FirebaseEventsHandler::Send(std::string_view name) {
    m_analytics->CustomEvent(std::string(name), nullptr, AnalyticsType::AppMetrica, true);
}

void FirebaseEventsHandler::WriteIssueReport(bool withCrashReport) {
    const RemoteConfigIssue issue{engine::Application::Version(), Recorded()};
    const std::string report = issue.ReportText();
    engine::Log::Error("{}", report);
    // OnConfigUpdated is public and can be called when OnEnable found no manager, hence the null
    // check.
    if (withCrashReport && m_manager) m_manager->LogNonFatalException(report);
}

}  // namespace varno
