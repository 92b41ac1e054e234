/*
 * Passes events and consent on to the Facebook SDK, acting on the initialised flag it watches from
 * Awake until OnDestroy; Inject must run before Awake, which dereferences what it resolves.
 */
#include "analytics/routing/FacebookAnalyticsManager.h"

#include "analytics/managers/FacebookManager.h"
#include "analytics/sdk/FacebookSdk.h"
#include "engine/di/DiContainer.h"

namespace varno {

void FacebookAnalyticsManager::Inject(engine::DiContainer& container) {
    AnalyticsManager::Inject(container);
    m_facebookManager = &container.Resolve<FacebookManager>();
    m_sdk = &container.Resolve<IFacebookSdk>();
}

bool FacebookAnalyticsManager::IsInitialized() const { return m_sdk && m_sdk->IsInitialized(); }

void FacebookAnalyticsManager::Awake() {
    AnalyticsManager::Awake();
    m_initialized = m_facebookManager->IsInitialized().Subscribe([this](const bool& initialized) {
        if (!initialized) return;
        OnInitialized();
        ApplySwitches();
    });
}

void FacebookAnalyticsManager::OnDestroy() {
    m_initialized.Dispose();
    AnalyticsManager::OnDestroy();
}

void FacebookAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    m_sdk->LogAppEvent(name, parameters);
}

void FacebookAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    // Before the SDK is initialised the new status is not pushed to it; the subscription made in
    // Awake calls ApplySwitches once initialisation is reported.
    if (IsInitialized()) ApplySwitches();
}

// Both switches follow SendStatus, so they change together.
void FacebookAnalyticsManager::ApplySwitches() {
    m_sdk->SetAutoLogAppEventsEnabled(IsEnabled(SendStatus));
    m_sdk->SetAdvertiserIdCollectionEnabled(IsEnabled(SendStatus));
}

}  // namespace varno
