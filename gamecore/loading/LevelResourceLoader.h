#pragma once
// Loads and releases the asset of one level resource identifier, on demand: one loader per
// identifier, made by the level loader through Factory. Loads continue on later frames;
// every callback runs on the main thread.
//
//   loader->Load([](LevelResourceLoader& l) { ... l.Asset() ... });   // callbacks in call order
//   loader->Unload({});                                               // releases the asset
//
// A load that is already under way is shared: a second Load only adds its callback.
// Unloading while the asset still loads cancels the load at once: the pending asset load is
// released, the loader is back to None and the callbacks still waiting are dropped (logged
// as a warning), since the level they wait for will not come. A later Load starts afresh.
#include "engine/assets/AssetReference.h"
#include "engine/di/Factory.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/ReadOnlyReactiveProperty.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "gamecore/loading/LevelAsset.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varno {

namespace engine {
class DiContainer;
}
class GameCoreConfig;

class LevelResourceLoader : public std::enable_shared_from_this<LevelResourceLoader> {
public:
    enum class State : std::int32_t { None = 0, Loading = 1, Loaded = 2, Unloading = 3 };
    using Callback = std::function<void(LevelResourceLoader&)>;

    class Factory : public engine::PlaceholderFactory<LevelResourceLoader, std::string> {};

    // How long a load waits before looking again while an unload is in progress.
    static constexpr double kUnloadingPollSeconds = 0.1;

    explicit LevelResourceLoader(std::string id);
    virtual ~LevelResourceLoader();
    LevelResourceLoader(const LevelResourceLoader&) = delete;
    LevelResourceLoader& operator=(const LevelResourceLoader&) = delete;

    // Takes the game-core configuration (the resource map).
    void Inject(engine::DiContainer& container);
    void SetGameConfig(const GameCoreConfig* gameConfig) { m_gameConfig = gameConfig; }

    // Starts or joins the load; `callback` (may be empty) runs once it is loaded, at once
    // when it is loaded already. An identifier the resource map does not know is logged and
    // leaves the loader Loading, its callbacks never called.
    virtual void Load(Callback callback);
    // Releases the asset (cancelling a load under way) and calls `callback` (may be empty).
    virtual void Unload(Callback callback);
    // Adds a callback for the load; when loaded, runs every waiting callback in order.
    void SubscribeLoaded(Callback callback);

    const std::string& Id() const { return m_id; }
    // Empty until loaded, after unloading, and when the load completed without an asset.
    const LevelAsset& Asset() const { return m_asset; }
    engine::IReadOnlyReactiveProperty<bool>& IsLoaded() { return m_isLoaded; }
    engine::IReadOnlyReactiveProperty<State>& CurState() { return m_curState; }
    State GetState() const { return m_curState.Value(); }

private:
    engine::Routine LoadRoutine();
    void RunWaitingCallbacks();
    // The reference to load, from the resource map; none (logged) when it cannot be had.
    std::optional<engine::AssetReference> FindAssetReference() const;
    void StartAssetLoad(engine::AssetReference& reference);

    const std::string m_id;
    LevelAsset m_asset;
    engine::ReactiveProperty<State> m_curState{State::None};
    engine::ReadOnlyReactiveProperty<bool> m_isLoaded{
        m_curState, [](const State& state) { return state == State::Loaded; }};
    std::vector<Callback> m_loadCallbacks;
    std::optional<engine::AssetReference> m_targetLoadingAsset;
    const GameCoreConfig* m_gameConfig = nullptr;
    engine::RoutineHandle m_loadRoutine;
    // Owner of the load routine: it stops with the loader.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

std::string_view ToString(LevelResourceLoader::State state);

}  // namespace varno
