/*
 * Answers look-ups across a list of RewardsResources by asking each in turn and stopping at the
 * first hit. Paths and assets are parallel vectors, so adding, removing and reading must change
 * both at the same index; a null asset holds its place and is skipped. The model getters do not
 * ask the listed assets: they build a path from the identifier and load it with the manager's own
 * provider. That provider comes through Initialize or Inject, which also supply the listed assets.
 */
#include "core/modules/rewards/RewardsResourcesManager.h"

#include "core/addressables/AssetsProvider.h"
#include "core/modules/rewards/RewardAssetReference.h"
#include "core/modules/rewards/RewardModelLoad.h"
#include "core/modules/rewards/RewardModelPaths.h"
#include "engine/assets/Resources.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonMembers.h"

#include <algorithm>

namespace varno {

void RewardsResourcesManager::Initialize(AssetsProvider* assetsProvider) {
    m_assetsProvider = assetsProvider;
    // An asset that already has a provider keeps it, so a second call with another provider
    // changes the manager's own but not theirs.
    for (const auto& resources : m_rewardsResourcesConfigs)
        if (resources && !resources->Provider()) resources->Initialize(assetsProvider);
}

void RewardsResourcesManager::Inject(engine::DiContainer& container) {
    // The listed assets are injected first, so Initialize below fills in only those that still
    // have no provider.
    for (const auto& resources : m_rewardsResourcesConfigs)
        if (resources) container.Inject(*resources);
    // Optional, as for RewardsResources: only loading a model needs the provider.
    Initialize(container.TryResolve<AssetsProvider>());
}

bool RewardsResourcesManager::AddRewardsResources(std::string path, std::shared_ptr<RewardsResources> giftsResources) {
    // Only the path is compared: the same asset may be listed under two paths, and a repeated path
    // leaves the earlier asset in place.
    if (std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path) !=
        m_rewardsResourcesPathes.end())
        return false;
    // Serves assets added after Initialize has run; those added before it are reached by its loop.
    // It has to come before the push, which moves the pointer away.
    if (giftsResources && m_assetsProvider && !giftsResources->Provider()) giftsResources->Initialize(m_assetsProvider);
    m_rewardsResourcesPathes.push_back(std::move(path));
    m_rewardsResourcesConfigs.push_back(std::move(giftsResources));
    return true;
}

bool RewardsResourcesManager::RemoveRewardsResources(std::string_view path) {
    auto it = std::find(m_rewardsResourcesPathes.begin(), m_rewardsResourcesPathes.end(), path);
    if (it == m_rewardsResourcesPathes.end()) return false;
    // Taken before erase invalidates the iterator. Removing the second of three paths gives index
    // 1, and the asset at index 1 goes with it, which keeps the remaining pairs aligned.
    const auto index = it - m_rewardsResourcesPathes.begin();
    m_rewardsResourcesPathes.erase(it);
    m_rewardsResourcesConfigs.erase(m_rewardsResourcesConfigs.begin() + index);
    return true;
}

std::shared_ptr<RewardConfig> RewardsResourcesManager::GetGiftConfig(std::string_view itemId) const {
    for (const auto& resources : m_rewardsResourcesConfigs) {
        if (!resources) continue;
        // The identifier is passed on unchecked, as GetRewardConfig itself returns nothing for an
        // empty one.
        if (auto config = resources->GetRewardConfig(itemId)) return config;
    }
    return nullptr;
}

const RewardResourcesData* RewardsResourcesManager::FindData(std::string_view itemId) const {
    // Each asset's FindData would refuse a blank identifier as well; testing here saves the walk
    // through the list.
    if (RewardModelPaths::IsBlank(itemId)) return nullptr;
    for (const auto& resources : m_rewardsResourcesConfigs) {
        if (!resources) continue;
        if (const RewardResourcesData* data = resources->FindData(itemId)) return data;
    }
    return nullptr;
}

std::optional<std::string> RewardsResourcesManager::GetItemIconSprite(std::string_view itemId) const {
    const RewardResourcesData* data = FindData(itemId);
    if (!data) return std::nullopt;
    // Copied out at once, so callers never hold a pointer into an asset that may be removed from
    // the list.
    return data->m_rewardIconSprite;
}

std::optional<std::string> RewardsResourcesManager::GetItemSmallIconSprite(std::string_view itemId) const {
    const RewardResourcesData* data = FindData(itemId);
    if (!data) return std::nullopt;
    return data->SmallIconOrIcon();
}

std::optional<std::string> RewardsResourcesManager::GetItemModelPrefabPath(std::string_view itemId) const {
    if (RewardModelPaths::IsBlank(itemId)) return std::nullopt;
    // No extension is added, unlike in RewardsResources: "skin_red" gives "Models/skin_red" here
    // and "Models/skin_red.prefab" there.
    return RewardModelPaths::ModelPath(itemId);
}

std::optional<std::string> RewardsResourcesManager::GetItemModelForUIPrefabPath(std::string_view itemId) const {
    if (RewardModelPaths::IsBlank(itemId)) return std::nullopt;
    // "coins_small" becomes "Gifts/ui_Coins". "Coins" with a capital misses the "coin" prefix but
    // ends at the same path, while "COINS" would give "Gifts/ui_COINS".
    return RewardModelPaths::UiModelPath(itemId);
}

engine::AsyncOperationHandle<engine::ObjectTemplate> RewardsResourcesManager::GetItemModelPrefab(
    std::string_view itemId) const {
    return Load(GetItemModelPrefabPath(itemId));
}

engine::AsyncOperationHandle<engine::ObjectTemplate> RewardsResourcesManager::GetItemModelForUIPrefab(
    std::string_view itemId) const {
    return Load(GetItemModelForUIPrefabPath(itemId));
}

engine::AsyncOperationHandle<engine::ObjectTemplate> RewardsResourcesManager::Load(
    const std::optional<std::string>& path) const {
    return LoadRewardModel(m_assetsProvider, path, fmt::format("RewardsResourcesManager '{}'", Name()));
}

void RewardsResourcesManager::ReadValues(const engine::Json& values) {
    std::vector<std::string> paths;
    engine::ReadMember(values, "m_rewardsResourcesPathes", paths);
    std::vector<std::shared_ptr<RewardsResources>> configs;
    if (auto it = values.find("m_rewardsResourcesConfigs"); it != values.end() && !it->is_null()) {
        if (!it->is_array()) throw engine::JsonError("Member 'm_rewardsResourcesConfigs': expected an array");
        // Entries are paired with paths by index, so the counts must agree; a null entry counts as
        // one.
        if (it->size() != paths.size())
            throw engine::JsonError(fmt::format(
                "Member 'm_rewardsResourcesConfigs': {} entries for {} paths in 'm_rewardsResourcesPathes'",
                it->size(), paths.size()));
        // A null element reads as nullptr and is still pushed, so later assets stay beside their
        // own paths.
        for (std::size_t i = 0; i < it->size(); ++i)
            configs.push_back(ReadAssetReferenceOf<RewardsResources>(
                (*it)[i], fmt::format("m_rewardsResourcesConfigs[{}]", i), "rewards resources asset"));
    } else {
        for (const auto& path : paths) {
            // A missing resource and one of another class both come out of the cast as null, so
            // both throw; only the explicit list can hold empty entries.
            auto resources = std::dynamic_pointer_cast<RewardsResources>(engine::Resources::Load(path));
            if (!resources)
                throw engine::JsonError(fmt::format(
                    "Member 'm_rewardsResourcesPathes': no rewards resources resource '{}'", path));
            configs.push_back(std::move(resources));
        }
    }
    // Both lists are replaced only after everything has been read, so a throw above leaves the old
    // pairs intact. No provider is handed out here, so Initialize or Inject has to run afterwards
    // for assets that have none.
    m_rewardsResourcesPathes = std::move(paths);
    m_rewardsResourcesConfigs = std::move(configs);
}

}  // namespace varno
