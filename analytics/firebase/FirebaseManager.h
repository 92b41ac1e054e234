#pragma once
// The Firebase start-up, kept for the whole run: the dependency check, the default app with
// crash reporting, the installation token, then one fetch and activation of the remote
// values, which ends with the A/B segment event. It also owns the last-good store of remote
// values and runs the mapping of every loaded configuration asset (ConfigMapper).
//
//   not ready -> ready (or failed) -> fetch tried (fetched or not)
//
// IsReady is the shared FirebaseReadiness flag, which the Firebase event adapter observes.
// Every SDK answer holds this component's lifetime token.
#include "analytics/firebase/FirebaseConfig.h"
#include "analytics/firebase/FirebaseSdk.h"
#include "analytics/firebase/RemoteValuesJson.h"
#include "engine/reactive/Event.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/scene/Behaviour.h"

#include <map>
#include <memory>
#include <string>

namespace varno {

class IAnalytics;
struct FirebaseReadiness;

class FirebaseManager final : public engine::Behaviour {
public:
    using IssueParameters = std::map<std::string, std::string>;

    static constexpr std::string_view FullName = "Varno.Analytics.Firebase.FirebaseManager";
    static constexpr std::string_view AbSegmentEvent = "ab_segment";
    static constexpr std::string_view SegmentNameParameter = "segment_name";

    // The manager created last and still alive; nullptr before.
    static FirebaseManager* Instance();

    ~FirebaseManager() override;
    void Inject(engine::DiContainer& container) override;

    FirebaseConfig& Config() const { return *m_config; }
    const std::shared_ptr<FirebaseApp>& App() const { return m_firebaseApp; }
    engine::ReactiveProperty<bool>& IsReady() const;
    engine::ReactiveProperty<bool>& IsFetched() { return m_isFetched; }
    engine::ReactiveProperty<bool>& IsFetchTried() { return m_isFetchTried; }
    bool IsRemoteConfigEnable() const { return m_config->IsRemoteConfigEnable(); }
    // The remote A/B segment while the SDK is ready, else "".
    std::string GroupID() const;

    // The remote value of a key as text; "" when it has none.
    std::string GetConfig(const std::string& key) const;
    // One mapping run over every loaded remote configuration asset, then the store is saved
    // and EventOnConfigUpdated raised. Nothing with remote configuration switched off.
    void UpdateConfigs(bool isTimeOut);

    std::string GetDefaultConfig(const std::string& key) const;
    void SetDefaultValue(const std::string& key, const std::string& value);
    // Raises EventOnConfigIssue with "parameter_name", "received_value", "applied_value".
    void HandleRemoteConfigIssue(const std::string& parameterName, const std::string& receivedValue,
                                 const std::string& appliedValue);
    // Records a non-fatal exception with crash reporting.
    void LogNonFatalException(const std::string& message);

    engine::Event<bool> EventOnConfigUpdated{"FirebaseManager.EventOnConfigUpdated"};
    engine::Event<const IssueParameters&> EventOnConfigIssue{"FirebaseManager.EventOnConfigIssue"};

protected:
    void Awake() override;
    void Start() override;

private:
    void LoadDefaultConfigs();
    void SaveDefaultConfigs();
    void OnDependencies(DependencyStatus status);
    void Fetch();
    void OnActivated(bool fetched);
    // `action` runs only while this component is alive.
    template <typename F>
    auto WhileAlive(F action);

    IFirebaseSdk* m_sdk = nullptr;
    FirebaseConfig* m_config = nullptr;
    IAnalytics* m_analytics = nullptr;
    FirebaseReadiness* m_readiness = nullptr;
    std::unique_ptr<FirebaseReadiness> m_ownReadiness;  // when the container has none
    std::shared_ptr<FirebaseApp> m_firebaseApp;
    engine::ReactiveProperty<bool> m_isFetched{false};
    engine::ReactiveProperty<bool> m_isFetchTried{false};
    RemoteValues m_defaultConfigs;
};

}  // namespace varno
