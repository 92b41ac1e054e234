/*
 * Prepares a container for playing levels: it supplies the configuration, the stick rewards, the
 * finish signal and the objects that levels share. The bindings made here are added only if the
 * container lacks them, so whatever an earlier installer bound stays in force. The content check
 * runs last and can be switched off.
 */
#include "game/track/GameInstaller.h"

#include "core/modules/rewards/RewardsInstaller.h"
#include "core/modules/rewards/RewardsResourcesManager.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "game/track/ContentValidation.h"
#include "game/track/GameConfig.h"
#include "game/track/LevelDebugSlot.h"
#include "game/track/LevelInPlay.h"
#include "game/track/ZaffleLevelInfo.h"

namespace zaffle {

void GameInstaller::InstallGameBindings(engine::DiContainer& container, bool validateContent) {
    if (!container.HasBinding<GameConfig>()) {
        std::shared_ptr<GameConfig> config = engine::Resources::Load<GameConfig>(GameConfig::ResourceName);
        // Without the resource the member defaults apply, so GameConfig can be resolved either
        // way.
        if (!config) config = std::make_shared<GameConfig>();
        varno::BindConfigAs<GameConfig>(container, config);
    }

    // The manager must be bound before the next line resolves it and the sticks are added to it.
    if (!container.HasBinding<varno::RewardsResourcesManager>()) varno::RewardsInstaller::Install(container);
    auto* rewards = &container.Resolve<varno::RewardsResourcesManager>();
    if (auto sticks = engine::Resources::Load<varno::RewardsResources>(kGameplayRewardsResource))
        rewards->AddRewardsResources(std::string(kGameplayRewardsPath), sticks);
    else
        engine::Log::Error("The stick configurations (resource '{}') are missing: no stick can be spawned",
                           kGameplayRewardsResource);

    engine::SignalBusInstaller::Ensure(container)
        .DeclareSignalWithId<bool>(std::string(kLevelTrackFinishedSignal))
        .OptionalSubscriber();

    // What the levels share across sublevels: which one is in play, and the console's
    // level options.
    if (!container.HasBinding<LevelInPlay>()) container.Bind<LevelInPlay>().AsSingle();
    if (!container.HasBinding<LevelDebugSlot>()) container.Bind<LevelDebugSlot>().AsSingle();

    // Takes no container, so passing false leaves the bindings unchanged.
    if (validateContent) ValidateGameplayContent();
}

}  // namespace zaffle
