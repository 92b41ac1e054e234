/*
 * Connects the shared event queue and consent rules to the Amplitude client. Inject fetches the
 * client and copies the key and endpoints, Awake configures and then starts the client, and each
 * later consent change sends the tracking options again.
 */
#include "analytics/routing/AmplitudeAnalyticsManager.h"

#include "analytics/routing/AmplitudeSettings.h"
#include "analytics/sdk/AmplitudeSdk.h"
#include "engine/di/DiContainer.h"

namespace varno {

void AmplitudeAnalyticsManager::Inject(engine::DiContainer& container) {
    AnalyticsManager::Inject(container);
    m_sdk = &container.Resolve<IAmplitudeSdk>();
    // With no settings bound, the key and endpoints keep the values the component already has.
    if (const auto* settings = container.TryResolve<AmplitudeSettings>()) {
        AmplitudeKey = settings->Key();
        ProdUrl = settings->serverUrl;
        DevUrl = settings->devServerUrl;
    }
}

std::map<std::string, bool> AmplitudeAnalyticsManager::TrackingOptions(AnalyticsStatus status) {
    // These are switches that disable, so they are the opposite of consent: an enabled status
    // gives false throughout, and any other gives true for all but disableIDFV, which stays false.
    const bool e = IsEnabled(status);
    return {{"disableCity", !e},    {"disableIPAddress", !e}, {"disableIDFV", false},  {"disableIDFA", !e},
            {"disableCountry", !e}, {"disableCarrier", !e},   {"disableADID", !e}};
}

void AmplitudeAnalyticsManager::ApplyTrackingOptions(AnalyticsStatus status) {
    m_sdk->SetTrackingOptions(TrackingOptions(status));
    m_sdk->TrackSessionEvents(true);
}

void AmplitudeAnalyticsManager::Awake() {
    AnalyticsManager::Awake();
    m_sdk->SetLogging(true);
    // Options go in before Init, so the client starts with the current consent already in place.
    ApplyTrackingOptions(SendStatus);
    m_sdk->Init(ProdUrl, AmplitudeKey.GetKey());
}

void AmplitudeAnalyticsManager::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
    m_sdk->LogEvent(name, parameters);
}

void AmplitudeAnalyticsManager::OnShareAnalyticsDataValueSet(AnalyticsStatus status) {
    AnalyticsManager::OnShareAnalyticsDataValueSet(status);
    ApplyTrackingOptions(status);
}

}  // namespace varno
