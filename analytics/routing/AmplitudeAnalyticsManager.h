#pragma once
// The Amplitude adapter: ready at once. At creation it starts the client with the collection
// endpoint and the key (both settings); consent sets the client's tracking options.
#include "ads/core/CrossPlatformKey.h"
#include "analytics/routing/AnalyticsManager.h"

#include <map>
#include <string>

namespace varno {

class IAmplitudeSdk;

class AmplitudeAnalyticsManager final : public AnalyticsManager {
public:
    CrossPlatformKey AmplitudeKey;  // a secret
    std::string ProdUrl;            // the collection endpoint; empty: nothing leaves the device
    std::string DevUrl;             // a staging endpoint, held but not used

    AnalyticsType Type() const override { return AnalyticsType::Amplitude; }
    bool IsInitialized() const override { return true; }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;
    void Inject(engine::DiContainer& container) override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<AmplitudeAnalyticsManager>(*this);
    }

    // The client's tracking options for a consent: what a person may withhold is withheld
    // unless sharing is enabled.
    static std::map<std::string, bool> TrackingOptions(AnalyticsStatus status);

protected:
    void Awake() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    void ApplyTrackingOptions(AnalyticsStatus status);

    IAmplitudeSdk* m_sdk = nullptr;
};

}  // namespace varno
