#pragma once
// CoinsInstaller: declares the CoinsAwaiter signal (optional subscribers: a payment while no
// coins panel is shown is not a fault) and registers the flight strategies' asset types.
// Needs the signal bus installed first (SignalBusInstaller). The panel's template is
// registered separately, with RegisterCoinsPanelTemplate, where templates are registered.
#include "engine/di/Installer.h"

namespace varno {

// FlyMultipleItemLogic with ConfigAssetFactory.
void RegisterCoinsAssetTypes();

class CoinsInstaller : public engine::Installer {
public:
    static void Install(engine::DiContainer& container);
    void InstallBindings() override { Install(Container()); }
};

}  // namespace varno
