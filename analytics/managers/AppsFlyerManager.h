#pragma once
// Starts the AppsFlyer SDK once per process (debug mode, developer key and application id for
// the running platform, tracking), and its ad-revenue connector when the MoPub ad SDK reports
// its start. One per process: a second one destroys itself.
#include "analytics/managers/AppsFlyerConfig.h"
#include "core/utils/RootSingletonManager.h"
#include "engine/runtime/Disposable.h"

namespace varno {

class IAppsFlyerSdk;
namespace engine {
class SignalBus;
}

class AppsFlyerManager final : public RootSingletonManager<AppsFlyerManager> {
public:
    static constexpr const char* MIN_IOS_VERSION = "14.5";
    static constexpr const char* SHOWED_KEY = "IDFA_REQUEST_SHOWED";

    AppsFlyerManager() = default;
    AppsFlyerManager(const AppsFlyerManager& other) : RootSingletonManager(other), config(other.config) {}

    AppsFlyerConfig config;

    // Whether the tracking-consent prompt has been shown on this device.
    static bool IsATTRequestShowed();

    void Inject(engine::DiContainer& container) override;
    std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AppsFlyerManager>(*this); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    IAppsFlyerSdk* m_sdk = nullptr;
    engine::SignalBus* m_signalBus = nullptr;
    engine::Subscription m_adsInited;
};

}  // namespace varno
