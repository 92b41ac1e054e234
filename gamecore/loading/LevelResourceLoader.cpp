#include "gamecore/loading/LevelResourceLoader.h"

#include "engine/assets/AssetStore.h"
#include "engine/debug/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/routine/Routines.h"
#include "engine/runtime/Engine.h"
#include "gamecore/levels/LevelsConfigAddressable.h"
#include "gamecore/main/GameCoreConfig.h"

namespace varno {

using State = LevelResourceLoader::State;

std::string_view ToString(State state) {
    switch (state) {
        case State::None: return "None";
        case State::Loading: return "Loading";
        case State::Loaded: return "Loaded";
        case State::Unloading: return "Unloading";
    }
    return "Unknown";
}

LevelResourceLoader::LevelResourceLoader(std::string id) : m_id(std::move(id)) { m_loadCallbacks.reserve(1); }

LevelResourceLoader::~LevelResourceLoader() = default;

void LevelResourceLoader::Inject(engine::DiContainer& container) {
    m_gameConfig = &container.Resolve<GameCoreConfig>();
}

void LevelResourceLoader::SubscribeLoaded(Callback callback) {
    if (callback) m_loadCallbacks.push_back(std::move(callback));
    if (GetState() == State::Loaded) RunWaitingCallbacks();
}

void LevelResourceLoader::RunWaitingCallbacks() {
    // Taken out first: a callback may subscribe again or unload this loader, and the
    // loader's owner may let go of it meanwhile.
    const std::shared_ptr<LevelResourceLoader> keepAlive = weak_from_this().lock();
    std::vector<Callback> waiting = std::move(m_loadCallbacks);
    m_loadCallbacks.clear();
    for (auto& callback : waiting) engine::SafeInvoke("level loaded callback", [&] { callback(*this); });
}

void LevelResourceLoader::Load(Callback callback) {
    if (callback) SubscribeLoaded(std::move(callback));
    if (GetState() == State::Loaded) return;
    if (GetState() == State::Loading) return;
    m_loadRoutine = engine::Engine::Current().Get<engine::Routines>().Start(LoadRoutine(), m_alive);
}

engine::Routine LevelResourceLoader::LoadRoutine() {
    while (GetState() == State::Unloading) co_await engine::RealSeconds{kUnloadingPollSeconds};
    // Someone else may have loaded or started loading meanwhile.
    if (GetState() == State::Loaded) {
        RunWaitingCallbacks();
        co_return;
    }
    if (GetState() == State::Loading) co_return;

    m_curState.SetValue(State::Loading);
    if (!m_targetLoadingAsset) {
        m_targetLoadingAsset = FindAssetReference();
        if (!m_targetLoadingAsset) co_return;
    }
    StartAssetLoad(*m_targetLoadingAsset);
    const engine::AsyncOperationHandleBase operation = m_targetLoadingAsset->OperationHandle();
    co_await operation;

    m_asset = {};
    if (operation.Status() == engine::AsyncOperationStatus::Succeeded) {
        if (auto asTemplate = operation.Convert<engine::ObjectTemplate>(); asTemplate.IsValid())
            m_asset.Template = asTemplate.Result();
        else if (auto asConfig = operation.Convert<engine::ConfigAsset>(); asConfig.IsValid())
            m_asset.Config = asConfig.Result();
    }
    if (GetState() == State::Loading) m_curState.SetValue(State::Loaded);
    RunWaitingCallbacks();
}

std::optional<engine::AssetReference> LevelResourceLoader::FindAssetReference() const {
    const LevelsConfigAddressable* map = m_gameConfig ? m_gameConfig->GetLevelsConfigAddressable().get() : nullptr;
    if (!map) {
        engine::Log::Error("Can't load level '{}': no level resources in the game-core configuration", m_id);
        return std::nullopt;
    }
    try {
        return map->GetLevel(m_id);
    } catch (const std::exception& e) {
        engine::Log::Error("Can't load level '{}': {}", m_id, e.what());
        return std::nullopt;
    }
}

void LevelResourceLoader::StartAssetLoad(engine::AssetReference& reference) {
    // The catalogue says what kind of asset the level is; levels are templates unless the
    // catalogue makes them configuration assets. An unknown key fails the load (the store
    // logs it) and the level completes without an asset.
    const engine::CatalogEntry* entry = engine::AssetStore::Current().GetCatalog().Find(reference.RuntimeKey());
    if (entry && entry->kind == engine::AssetKind::ConfigAsset)
        reference.LoadAssetAsync<engine::ConfigAsset>();
    else
        reference.LoadAssetAsync<engine::ObjectTemplate>();
}

void LevelResourceLoader::Unload(Callback callback) {
    // The load under way (if any) is cancelled before anyone hears of the unload, so a load
    // asked for while unloading is a new one that waits for the unload to end.
    const bool wasLoading = GetState() == State::Loading;
    if (m_loadRoutine) {
        engine::Engine::Current().Get<engine::Routines>().Stop(m_loadRoutine);
        m_loadRoutine = {};
    }
    if (wasLoading && !m_loadCallbacks.empty()) {
        engine::Log::Warning("Level '{}' was unloaded while loading: {} waiting callbacks dropped", m_id,
                             m_loadCallbacks.size());
        m_loadCallbacks.clear();
    }
    m_curState.SetValue(State::Unloading);
    m_asset = {};
    if (m_targetLoadingAsset) {
        if (m_targetLoadingAsset->IsValid()) m_targetLoadingAsset->ReleaseAsset();
        m_targetLoadingAsset.reset();
    }
    m_curState.SetValue(State::None);
    if (callback) callback(*this);
}

}  // namespace varno
