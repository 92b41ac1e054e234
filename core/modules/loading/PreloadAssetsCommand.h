#pragma once
// Preloads the assets labelled "Preload" and completes when the asset provider reports it.
#include "core/commands/AbstractCommand.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Factory.h"
#include "engine/runtime/Disposable.h"

namespace varno {

class AssetsProvider;

class PreloadAssetsCommand : public AbstractCommand {
public:
    class Factory : public engine::PlaceholderFactory<PreloadAssetsCommand> {};

    void Inject(engine::DiContainer& container);
    void Execute() override;

private:
    AssetsProvider* m_assetsProvider = nullptr;
    engine::Subscription m_preloaded;
};

}  // namespace varno
