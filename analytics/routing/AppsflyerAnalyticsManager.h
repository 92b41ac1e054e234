#pragma once
// The AppsFlyer adapter: ready at once; every value goes to the SDK as text (null as "NULL").
// Consent Disabled switches the SDK to anonymous-user mode for good.
#include "analytics/routing/AnalyticsManager.h"

namespace varno {

class IAppsFlyerSdk;

class AppsflyerAnalyticsManager final : public AnalyticsManager {
public:
    AnalyticsType Type() const override { return AnalyticsType::Appsflyer; }
    bool IsInitialized() const override { return true; }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;
    void Inject(engine::DiContainer& container) override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<AppsflyerAnalyticsManager>(*this);
    }

protected:
    void Awake() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    IAppsFlyerSdk* m_sdk = nullptr;
};

}  // namespace varno
