/*
 * Copies the settings into one shared config, then either stops there or binds the simulated
 * service, the manager over it and the start-up waiter. The manager is built only when the
 * container resolves it, so its dependencies may be bound later than this call.
 */
#include "ads/mopub/MoPubInstaller.h"

#include "ads/mopub/MoPubAdManager.h"
#include "ads/mopub/MoPubWaiter.h"
#include "core/commands/IWaiter.h"
#include "core/services/geo/IpApiService.h"
#include "engine/di/DiContainer.h"

namespace varno {

void MoPubInstaller::InstallBindings(engine::DiContainer& container, const AdsSettings& settings) {
    // One object is bound under both config types, so whoever resolves either sees the same
    // values. The China rule and legitimate interest are not taken from the settings and keep
    // their default of true.
    auto config = std::make_shared<MoPubAdConfig>();
    config->m_keys = settings.keys;
    config->m_interstitialTimeout = settings.interstitialTimeout;
    config->m_enableBannerOnStart = settings.enableBannerOnStart;
    container.Bind<MoPubAdConfig>().FromInstance(config);
    container.Bind<AbstractAdConfig>().FromInstance(std::shared_ptr<AbstractAdConfig>(config));
    if (settings.useSimulator) return;

    auto service = std::make_shared<SimulatedMediationService>(settings.mediation);
    container.Bind<SimulatedMediationService>().FromInstance(service);
    container.Bind<IMediationSdk>().FromInstance(std::shared_ptr<IMediationSdk>(service));

    // The manager's interface list includes IAds, so the earlier binding has to go before the next
    // statement adds the new one.
    container.Unbind<IAds>();
    container.BindInterfacesAndSelfTo<MoPubAdManager>()
        .FromMethod([url = settings.connectivityUrl](engine::DiContainer& c) {
            auto manager = std::make_shared<MoPubAdManager>(c.Resolve<MoPubAdConfig>(), c.Resolve<IAnalytics>(),
                                                            c.Resolve<IMediationSdk>(), url);
            // The China rule reads the session's geo answer, when a geo lookup is installed.
            if (c.HasBinding<IpApiService>()) {
                // The weak pointer keeps the closure from prolonging the geo service's life; once
                // that service is gone the answer is "not in China".
                std::weak_ptr<IpApiService> geo = c.ResolveShared<IpApiService>();
                manager->InCn = [geo] {
                    auto service = geo.lock();
                    return service && service->GeoData().InCn();
                };
            }
            return manager;
        })
        .AsCached();
    container.Bind<IWaiter>().To<MoPubWaiter>().AsCached();
}

}  // namespace varno
