#include "ads/mopub/MoPubInstaller.h"

#include "ads/mopub/MoPubAdManager.h"
#include "ads/mopub/MoPubWaiter.h"
#include "core/commands/IWaiter.h"
#include "engine/di/DiContainer.h"

namespace varno {

void MoPubInstaller::InstallBindings(engine::DiContainer& container, const AdsSettings& settings) {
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

    container.Unbind<IAds>();
    container.BindInterfacesAndSelfTo<MoPubAdManager>()
        .FromMethod([url = settings.connectivityUrl](engine::DiContainer& c) {
            return std::make_shared<MoPubAdManager>(c.Resolve<MoPubAdConfig>(), c.Resolve<IAnalytics>(),
                                                    c.Resolve<IMediationSdk>(), url);
        })
        .AsCached();
    container.Bind<IWaiter>().To<MoPubWaiter>().AsCached();
}

}  // namespace varno
