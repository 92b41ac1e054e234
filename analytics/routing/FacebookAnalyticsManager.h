#pragma once
// The Facebook adapter: ready once the Facebook SDK reports itself initialised (watched
// through FacebookManager); consent switches automatic event logging and advertiser-id
// collection. No sender uses the Facebook bit, so in the game it receives nothing.
#include "analytics/routing/AnalyticsManager.h"
#include "engine/runtime/Disposable.h"

namespace varno {

class FacebookManager;
class IFacebookSdk;

class FacebookAnalyticsManager final : public AnalyticsManager {
public:
    FacebookAnalyticsManager() = default;
    // A copy watches nothing until it wakes.
    FacebookAnalyticsManager(const FacebookAnalyticsManager& other) : AnalyticsManager(other) {}

    AnalyticsType Type() const override { return AnalyticsType::Facebook; }
    bool IsInitialized() const override;
    void OnShareAnalyticsDataValueSet(AnalyticsStatus status) override;
    void Inject(engine::DiContainer& container) override;
    std::unique_ptr<engine::Component> Clone() const override {
        return std::make_unique<FacebookAnalyticsManager>(*this);
    }

protected:
    void Awake() override;
    void OnDestroy() override;
    void SendEvent(const std::string& name, const AnalyticsParameters& parameters) override;

private:
    void ApplySwitches();

    FacebookManager* m_facebookManager = nullptr;
    IFacebookSdk* m_sdk = nullptr;
    engine::Subscription m_initialized;
};

}  // namespace varno
