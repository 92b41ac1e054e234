/*
 * Declares the adapter that joins the queue and consent rules of AnalyticsManager to the
 * AppMetrica SDK interface.
 */
#pragma once
// The AppMetrica adapter: ready at once; consent switches the SDK's statistics sending.
#include "analytics/routing/AnalyticsManager.h"

namespace varno {

class IAppMetricaSdk;

class AppMetricaAnalyticsManager final : public AnalyticsManager {
public:
    AnalyticsType Type() const override { return AnalyticsType::AppMetrica; }
    // Being constantly ready, this adapter queues events only because of consent, never while
    // waiting for its SDK.
    bool IsInitialized() const override { return true; }
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;
    void Inject(engine::DiContainer& container) override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<AppMetricaAnalyticsManager>(*this);
    }

protected:
    void Awake() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    // Resolved by Inject and not deleted here; it must be set before Awake or the first event,
    // which use it unchecked.
    IAppMetricaSdk* m_sdk = nullptr;
};

}  // namespace varno
