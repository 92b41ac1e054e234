/*
 * Completes with true once the provider signals the end of its preload, or at once with false when
 * there is no provider.
 */
#include "core/modules/loading/PreloadAssetsCommand.h"

#include "core/addressables/AssetsProvider.h"
#include "engine/debug/Log.h"

namespace varno {

void PreloadAssetsCommand::Inject(engine::DiContainer& container) {
    m_assetsProvider = &container.Resolve<AssetsProvider>();
}

void PreloadAssetsCommand::Execute() {
    if (!m_assetsProvider) {
        engine::Log::Error("PreloadAssetsCommand has no asset provider");
        OnCompleted(false);
        return;
    }
    // Captured by the handler, this keeps the command alive until the signal arrives.
    auto keepAlive = KeepAlive();
    m_preloaded = m_assetsProvider->PreloadCompleted.SubscribeScoped([this, keepAlive] {
        // Withdrawing the subscription releases this handler: work from copies from here on.
        auto hold = keepAlive;
        auto* self = this;
        self->m_preloaded.Dispose();
        self->OnCompleted(true);
    });
    // Called after subscribing, so a preload that finishes within this call is not missed.
    m_assetsProvider->PreloadAssets();
}

}  // namespace varno
