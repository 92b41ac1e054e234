/*
 * Starts the SDK from Awake and leaves the ad-revenue connector to a signal handler. Inject has to
 * run first, because Awake uses the SDK and the signal bus without checking them.
 */
#include "analytics/managers/AppsFlyerManager.h"

#include "analytics/sdk/AppsFlyerSdk.h"
#include "core/services/ads/AdsInitedSignal.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"

namespace varno {

bool AppsFlyerManager::IsATTRequestShowed() { return engine::PlayerPrefs::GetInt(SHOWED_KEY, 0) != 0; }

void AppsFlyerManager::Inject(engine::DiContainer& container) {
    m_sdk = &container.Resolve<IAppsFlyerSdk>();
    m_signalBus = &container.Resolve<engine::SignalBus>();
    // With no settings bound, the component keeps the config it was created or cloned with.
    if (const auto* settings = container.TryResolve<AppsFlyerConfig>()) config = *settings;
}

void AppsFlyerManager::Awake() {
    RootSingletonManager::Awake();
    if (Instance() != this) return;  // a second manager: it is on its way out
    // Debug mode is set ahead of StartSdk, so it already applies during the start.
    if (config.IsDebugging()) m_sdk->SetIsDebug(true);
    m_adsInited = m_signalBus->SubscribeScoped<AdsInitedSignal>([this](const AdsInitedSignal& signal) {
        if (signal.AdName != "MoPub") return;
        engine::Log::Info("AppsFlyerAdRevenueStart");
        m_sdk->StartAdRevenue("MoPub");
        if (config.IsDebugging()) m_sdk->SetAdRevenueDebug(true);
    });
    m_sdk->StartSdk(config.Key.GetKey(), config.AppId.GetKey());
    m_sdk->StartTracking();
    engine::Log::Info("AppsFlyer.startSDK");
}

void AppsFlyerManager::OnDestroy() {
    // The handler captures this, so the subscription is dropped before the base class tears down.
    m_adsInited.Dispose();
    RootSingletonManager::OnDestroy();
}

}  // namespace varno
