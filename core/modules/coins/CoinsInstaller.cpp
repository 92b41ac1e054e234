/*
 * Registers the flight strategy with the global asset factory, then declares the coins signal on
 * the bus resolved from the given container, so the factory entry is not tied to that container.
 */
#include "core/modules/coins/CoinsInstaller.h"

#include "core/modules/coins/CoinsAwaiter.h"
#include "core/modules/coins/FlyMultipleItemLogic.h"
#include "engine/assets/ConfigAssetFactory.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"

namespace varno {

void RegisterCoinsAssetTypes() {
    engine::ConfigAssetFactory::Global().Register<FlyMultipleItemLogic>(FlyMultipleItemLogic::AssetTypeName);
}

void CoinsInstaller::Install(engine::DiContainer& container) {
    RegisterCoinsAssetTypes();
    container.Resolve<engine::SignalBus>().DeclareSignal<CoinsAwaiter>().OptionalSubscriber();
}

}  // namespace varno
