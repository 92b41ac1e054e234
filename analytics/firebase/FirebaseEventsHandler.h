#pragma once
// Turns the outcome of the remote mapping into analytics: "remote_config_timeout",
// "remote_config_applied" or "remote_config_received", and the issue report (an error line,
// and a non-fatal crash report when the values did arrive). It lives on the manager's object
// and listens to it while enabled. The issues it records are kept for the whole process.
#include "analytics/firebase/RemoteConfigIssue.h"
#include "engine/runtime/Disposable.h"
#include "engine/scene/Behaviour.h"

#include <string_view>
#include <vector>

namespace varno {

class FirebaseManager;
class IAnalytics;

class FirebaseEventsHandler final : public engine::Behaviour {
public:
    static constexpr std::string_view RemoteConfigIssueName = "remote_config_issue";
    static constexpr std::string_view RemoteConfigApplied = "remote_config_applied";
    static constexpr std::string_view RemoteConfigReceived = "remote_config_received";
    static constexpr std::string_view RemoteConfigTimeout = "remote_config_timeout";

    void Inject(engine::DiContainer& container) override;

    static const std::vector<AffectedParameter>& AffectedParameters();

    void OnConfigUpdated(bool isTimeOut);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Send(std::string_view name);
    void WriteIssueReport(bool withCrashReport);

    IAnalytics* m_analytics = nullptr;
    FirebaseManager* m_manager = nullptr;
    engine::Subscription m_onUpdated;
    engine::Subscription m_onIssue;
};

}  // namespace varno
