/*
 * Copies the geo settings into an IpApiConfig and binds it with the service and the waiter that
 * use it.
 */
#include "core/services/geo/IpApiInstaller.h"

#include "core/commands/IWaiter.h"
#include "core/services/geo/IpApiConfig.h"
#include "core/services/geo/IpApiService.h"
#include "core/services/geo/IpApiWaiter.h"
#include "engine/di/DiContainer.h"

namespace varno {

void IpApiInstaller::InstallBindings(engine::DiContainer& container, const GeoSettings& settings) {
    auto config = std::make_shared<IpApiConfig>();
    config->m_url = settings.url;
    config->m_requestTimeout = settings.requestTimeout;
    config->m_requestTryCount = settings.requestTryCount;
    container.Bind<IpApiConfig>().FromInstance(std::move(config));
    // One shared instance, so the lookup started by the waiter fills the same GeoData that others
    // read.
    container.Bind<IpApiService>().AsSingle();
    container.Bind<IWaiter>().To<IpApiWaiter>().AsCached();
}

}  // namespace varno
