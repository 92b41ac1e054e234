/*
 * Starts model loads for RewardsResources and RewardsResourcesManager alike, each passing its own
 * provider, path and name for the log.
 */
#include "core/modules/rewards/RewardModelLoad.h"

#include "core/addressables/AssetsProvider.h"
#include "engine/debug/Log.h"

namespace varno {

engine::AsyncOperationHandle<engine::ObjectTemplate> LoadRewardModel(AssetsProvider* provider,
                                                                     const std::optional<std::string>& path,
                                                                     std::string_view owner) {
    // Tested before the provider, so a blank identifier gives an empty handle without an error
    // being logged.
    if (!path) return {};
    if (!provider) {
        engine::Log::Error("{}: no asset provider to load '{}'", owner, *path);
        return {};
    }
    return provider->LoadByName<engine::ObjectTemplate>(*path);
}

}  // namespace varno
