/*
 * Runs the Firebase start-up as a chain of callbacks, each step begun from the answer to the one
 * before: dependency check, app, token, fetch, activation. Progress is published through the
 * ready, fetched and fetch-tried flags. Apart from that chain, a mapping run applies the remote
 * values to the configuration assets, saves the last good values to the preferences and raises the
 * event that reports the outcome. Inject has to come before Start, because the SDK and
 * configuration pointers are used unchecked.
 */
#include "analytics/firebase/FirebaseManager.h"

#include "analytics/contract/FirebaseReadiness.h"
#include "analytics/contract/IAnalytics.h"
#include "analytics/firebase/ConfigMapper.h"
#include "core/remote-configs/RemoteConfigRegistry.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/ObjectLifetime.h"

namespace varno {
namespace {

FirebaseManager* s_instance = nullptr;

}  // namespace

FirebaseManager* FirebaseManager::Instance() { return s_instance; }

FirebaseManager::~FirebaseManager() {
    // A newer manager may have taken the pointer in its Awake, so only the current holder clears
    // it.
    if (s_instance == this) s_instance = nullptr;
}

template <typename F>
auto FirebaseManager::WhileAlive(F action) {
    // The callback keeps a copy of the lifetime token, and an expired one turns a late answer into
    // nothing, so the captured `this` is not touched after destruction.
    return [token = LifetimeToken(), action = std::move(action)](auto&&... args) {
        if (!token.expired()) action(std::forward<decltype(args)>(args)...);
    };
}

void FirebaseManager::Inject(engine::DiContainer& container) {
    m_sdk = &container.Resolve<IFirebaseSdk>();
    m_config = &container.Resolve<FirebaseConfig>();
    m_analytics = &container.Resolve<IAnalytics>();
    m_readiness = container.TryResolve<FirebaseReadiness>();
    // A private flag keeps IsReady() usable when the container has none to share.
    if (!m_readiness) {
        m_ownReadiness = std::make_unique<FirebaseReadiness>();
        m_readiness = m_ownReadiness.get();
    }
}

engine::ReactiveProperty<bool>& FirebaseManager::IsReady() const { return m_readiness->IsReady; }

void FirebaseManager::Awake() {
    s_instance = this;
    if (!transform().parent()) engine::DontDestroyOnLoad(&gameObject());
}

void FirebaseManager::Start() {
    // Loaded before the first asynchronous step, so the last good values are in place however the
    // SDK answers.
    LoadDefaultConfigs();
    m_sdk->CheckAndFixDependenciesAsync(WhileAlive([this](DependencyStatus status) { OnDependencies(status); }));
}

void FirebaseManager::OnDependencies(DependencyStatus status) {
    if (status != DependencyStatus::Available) {
        engine::Log::Warning("Could not resolve all Firebase dependencies: {}", ToString(status));
        IsReady().SetValue(false);
        return;
    }
    // The app is obtained before the flag goes up, so that nobody sees a ready SDK that
    // then turns out to have no app.
    try {
        m_firebaseApp = m_sdk->DefaultInstance();
        m_sdk->SetLogLevel(FirebaseLogLevel::Error);
        m_sdk->SetCrashlyticsCollectionEnabled(true);
    } catch (const std::exception& e) {
        engine::Log::Error("Error occured while try get FirebaseApp. See console for details");
        engine::Log::Info("FirebaseApp: {}", e.what());
        IsReady().SetValue(false);
        // No fetch will follow, so the attempt is marked as over: whoever waits for this flag goes
        // on at once instead of sitting out the time limit.
        m_isFetchTried.SetValue(true);
        return;
    }
    IsReady().SetValue(true);
    // The token only has to exist before the fetch; it is not kept or logged.
    m_sdk->GetTokenAsync(true, WhileAlive([this](TaskOutcome, const std::string&) {
        // The token's outcome is not looked at, so a faulted token still leads to a fetch. With
        // remote configuration off the chain ends here and the fetch-tried flag stays false.
        if (IsRemoteConfigEnable()) Fetch();
    }));
}

void FirebaseManager::Fetch() {
    // Zero is the cache expiration, which asks for fresh values. Activation follows a failed fetch
    // too, and it is the fetch result, not the activation's, that is passed on.
    m_sdk->FetchAsync(0.0, WhileAlive([this](bool fetched) {
        m_sdk->ActivateAsync(WhileAlive([this, fetched](bool) { OnActivated(fetched); }));
    }));
}

void FirebaseManager::OnActivated(bool fetched) {
    // Set before the fetch-tried flag, whose observers read this one: the waiter passes its
    // negation on as the time-out. With the order reversed, a good fetch would be reported as a
    // time-out.
    m_isFetched.SetValue(fetched);
    if (fetched) {
        const std::string segment = m_sdk->GetValue(m_config->GroupIdKey);
        if (!segment.empty()) {
            AnalyticsParameters parameters;
            parameters.Set(std::string(SegmentNameParameter), segment);
            m_analytics->CustomEvent(std::string(AbSegmentEvent), &parameters, AnalyticsType::Default, false);
        }
    }
    m_isFetchTried.SetValue(true);
}

std::string FirebaseManager::GroupID() const { return IsReady().Value() ? GetConfig(m_config->GroupIdKey) : std::string(); }

std::string FirebaseManager::GetConfig(const std::string& key) const { return m_sdk->GetValue(key); }

void FirebaseManager::UpdateConfigs(bool isTimeOut) {
    if (!IsRemoteConfigEnable()) return;
    // Mapping comes first, so that default values set during it are in the save and issues raised
    // during it reach listeners before the update event.
    for (RemoteConfig* asset : RemoteConfigRegistry::All()) ConfigMapper::SetRemappedData(*asset, *this);
    SaveDefaultConfigs();
    EventOnConfigUpdated.Invoke(isTimeOut);
}

std::string FirebaseManager::GetDefaultConfig(const std::string& key) const {
    auto it = m_defaultConfigs.find(key);
    return it == m_defaultConfigs.end() ? std::string() : it->second;
}

void FirebaseManager::SetDefaultValue(const std::string& key, const std::string& value) { m_defaultConfigs[key] = value; }

void FirebaseManager::HandleRemoteConfigIssue(const std::string& parameterName, const std::string& receivedValue,
                                              const std::string& appliedValue) {
    const IssueParameters issue = {
        {"parameter_name", parameterName}, {"received_value", receivedValue}, {"applied_value", appliedValue}};
    // The map is a local that ends with this call; a handler that needs the values later has to
    // copy them.
    EventOnConfigIssue.Invoke(issue);
}

void FirebaseManager::LogNonFatalException(const std::string& message) { m_sdk->LogNonFatalException(message); }

void FirebaseManager::LoadDefaultConfigs() {
    m_defaultConfigs.clear();
    const std::string stored = engine::PlayerPrefs::GetString(m_config->DefaultConfigsKey, "");
    if (stored.empty()) return;
    std::string error;
    // On unreadable text the store stays empty, as cleared above, and start-up continues.
    if (auto values = RemoteValuesJson::Parse(stored, error)) m_defaultConfigs = std::move(*values);
    else engine::Log::Warning("The last good remote values ({}) are unusable ({}): starting without them",
                              m_config->DefaultConfigsKey, error);
}

void FirebaseManager::SaveDefaultConfigs() {
    // The whole map is written under one key, so entries loaded at start and not changed since are
    // kept.
    engine::PlayerPrefs::SetString(m_config->DefaultConfigsKey, RemoteValuesJson::Write(m_defaultConfigs));
}

}  // namespace varno
