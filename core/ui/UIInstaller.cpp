/*
 * Prepares a container for the panel UI: it declares the panel signals on the container's bus,
 * then binds the shared settings and a single loading awaiter built on that same bus.
 */
#include "core/ui/UIInstaller.h"

#include "core/ui/PanelSignals.h"
#include "core/ui/UILoadingAwaiter.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace varno {

void UIInstaller::Install(engine::DiContainer& container, std::shared_ptr<CoreUIConfig> config) {
    auto& bus = container.Resolve<engine::SignalBus>();
    bus.DeclareSignal<ShowPanelSignal>().OptionalSubscriber();
    bus.DeclareSignal<HidePanelSignal>().OptionalSubscriber();
    bus.DeclareSignal<StartHidePanelSignal>().OptionalSubscriber();
    container.Bind<CoreUIConfig>().FromInstance(config ? std::move(config) : std::make_shared<CoreUIConfig>());
    // The awaiter subscribes to two panel signals in its constructor, so their declarations come
    // first.
    container.Bind<UILoadingAwaiter>()
        .To<UILoadingAwaiter>()
        .FromMethod([](engine::DiContainer& c) {
            return std::make_shared<UILoadingAwaiter>(c.Resolve<engine::SignalBus>());
        })
        .AsSingle()
        .NonLazy();
}

}  // namespace varno
