#pragma once
// Our Firebase SDK: the dependency check always passes, and remote configuration comes from
// one source, a JSON object of key to text value (see RemoteValuesJson) read from a file or
// fetched from an http(s) address with a time limit. No source means every fetch succeeds
// with no values. Crash reports go to the log.
//
// Every answer comes on a later frame and holds the SDK's own lifetime token: an SDK that
// is gone calls nobody back.
#include "analytics/firebase/FirebaseSdk.h"
#include "analytics/firebase/RemoteValuesJson.h"

#include <optional>

namespace varno {

class LocalFirebaseSdk final : public IFirebaseSdk {
public:
    // `source`: a file path or an "http://" / "https://" address; empty for none.
    explicit LocalFirebaseSdk(std::string source = {}, double fetchTimeoutSeconds = 30.0);

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    std::shared_ptr<FirebaseApp> DefaultInstance() override;
    void SetLogLevel(FirebaseLogLevel level) override { m_logLevel = level; }
    void SetCrashlyticsCollectionEnabled(bool enabled) override { m_crashlyticsEnabled = enabled; }
    void LogNonFatalException(const std::string& message) override;
    void GetTokenAsync(bool forceRefresh, std::function<void(TaskOutcome, const std::string&)> done) override;
    void FetchAsync(double cacheExpirationSeconds, std::function<void(bool)> done) override;
    void ActivateAsync(std::function<void(bool)> done) override;
    std::string GetValue(const std::string& key) const override;

    FirebaseLogLevel LogLevel() const { return m_logLevel; }
    bool CrashlyticsEnabled() const { return m_crashlyticsEnabled; }
    int NonFatalReports() const { return m_nonFatalReports; }

private:
    // Ends a fetch: the values read (none on failure) wait for activation.
    void Fetched(std::optional<RemoteValues> values, const std::function<void(bool)>& done);
    std::optional<RemoteValues> ReadFile(std::string& error) const;

    std::string m_source;
    double m_fetchTimeoutSeconds;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::shared_ptr<FirebaseApp> m_app;
    FirebaseLogLevel m_logLevel = FirebaseLogLevel::Info;
    bool m_crashlyticsEnabled = false;
    int m_nonFatalReports = 0;
    std::optional<RemoteValues> m_fetched;
    RemoteValues m_active;
};

}  // namespace varno
