/*
 * Ties the collection switch and the flow of events to a shared readiness flag. Inject fetches the
 * flag and the SDK, Awake waits for the flag if it is still down, and SendEvent converts the
 * values before it logs. Inject has to run before Awake, which dereferences the flag.
 */
#include "analytics/routing/FirebaseAnalyticsManager.h"

#include "analytics/contract/FirebaseReadiness.h"
#include "engine/di/DiContainer.h"

namespace varno {

void FirebaseAnalyticsManager::Inject(engine::DiContainer& container) {
    AnalyticsManager::Inject(container);
    m_readiness = &container.Resolve<FirebaseReadiness>();
    m_sdk = &container.Resolve<IFirebaseAnalyticsSdk>();
}

bool FirebaseAnalyticsManager::IsInitialized() const { return m_readiness && m_readiness->IsReady.Value(); }

void FirebaseAnalyticsManager::Awake() {
    AnalyticsManager::Awake();
    if (IsInitialized()) return;
    // The flag was just found false, so only a later change to true matters.
    m_ready = m_readiness->IsReady.Subscribe(
        [this](const bool& ready) {
            if (!ready) return;
            // Consent goes to the SDK before OnInitialized, so events held back until then meet
            // the right collection setting.
            m_sdk->SetAnalyticsCollectionEnabled(IsEnabled(SendStatus));
            OnInitialized();
        },
        /*notifyCurrent=*/false);
}

void FirebaseAnalyticsManager::OnDestroy() {
    m_ready.Dispose();
    AnalyticsManager::OnDestroy();
}

std::vector<FirebaseParameter> FirebaseAnalyticsManager::ToFirebaseParameters(const AnalyticsParameters& parameters) {
    struct Convert {
        // Numbers are only widened, which is exact: int32 7 arrives as int64 7 and float 0.5 as
        // double 0.5.
        FirebaseParameter::Value operator()(std::monostate) const { return std::string("NULL"); }
        FirebaseParameter::Value operator()(const std::string& s) const { return s; }
        FirebaseParameter::Value operator()(std::int32_t v) const { return std::int64_t{v}; }
        FirebaseParameter::Value operator()(std::int64_t v) const { return v; }
        FirebaseParameter::Value operator()(float v) const { return static_cast<double>(v); }
        FirebaseParameter::Value operator()(double v) const { return v; }
    };
    std::vector<FirebaseParameter> converted;
    converted.reserve(parameters.Size());
    for (const auto& [name, value] : parameters) converted.push_back({name, std::visit(Convert{}, value)});
    return converted;
}

void FirebaseAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    if (!IsInitialized()) return;
    m_sdk->LogEvent(name, ToFirebaseParameters(parameters));
}

void FirebaseAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    if (IsInitialized()) m_sdk->SetAnalyticsCollectionEnabled(IsEnabled(status));
}

}  // namespace varno
