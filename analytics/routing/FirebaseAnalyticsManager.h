#pragma once
// The Firebase adapter: ready while FirebaseReadiness says the SDK is usable; its events wait
// in the queue until then and go, in order, when it becomes ready. Consent switches the SDK's
// analytics collection. Values are converted to the SDK's parameter kinds: whole numbers to
// integers, float and double to floating, null to the text "NULL", anything else to its text.
#include "analytics/routing/AnalyticsManager.h"
#include "analytics/sdk/FirebaseAnalyticsSdk.h"
#include "engine/runtime/Disposable.h"

#include <vector>

namespace varno {

struct FirebaseReadiness;

class FirebaseAnalyticsManager final : public AnalyticsManager {
public:
    FirebaseAnalyticsManager() = default;
    // A copy watches nothing until it wakes.
    FirebaseAnalyticsManager(const FirebaseAnalyticsManager& other) : AnalyticsManager(other) {}

    AnalyticsType Type() const override { return AnalyticsType::Firebase; }
    bool IsInitialized() const override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;
    void Inject(engine::DiContainer& container) override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<FirebaseAnalyticsManager>(*this);
    }

    static std::vector<FirebaseParameter> ToFirebaseParameters(const AnalyticsParameters& parameters);

protected:
    void Awake() override;
    void OnDestroy() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    FirebaseReadiness* m_readiness = nullptr;
    IFirebaseAnalyticsSdk* m_sdk = nullptr;
    engine::Subscription m_ready;
};

}  // namespace varno
