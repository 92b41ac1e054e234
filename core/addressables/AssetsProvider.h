#pragma once
// AssetsProvider: the game's thin layer over the asset store. It preloads everything
// labelled "Preload" during start-up, so later loads of those assets find them ready, and
// loads single assets by GUID or by address. Bound as a single instance by
// CoreAddressablesInstaller.
//
// Loads report failure through their operation's status; the provider adds no logging.
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetStore.h"
#include "engine/reactive/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace varno {

class AssetsProvider {
public:
    static constexpr std::string_view PRELOAD_LABEL = "Preload";

    // Uses the current engine's store at each call.
    AssetsProvider() = default;
    explicit AssetsProvider(engine::AssetStore& store) : m_store(&store) {}
    AssetsProvider(const AssetsProvider&) = delete;
    AssetsProvider& operator=(const AssetsProvider&) = delete;

    // Raised when every asset under PRELOAD_LABEL has finished loading (successfully or not).
    engine::Event<> PreloadCompleted;

    // Asks for the locations under the label, starts a load of each object template, audio
    // clip, sprite atlas, sprite and text asset among them (other types are skipped), waits
    // for all of them and raises PreloadCompleted. The loads are kept in the store, not by the
    // provider. An error along the way ends it without raising the event.
    void PreloadAssets();

    // Loads the asset whose GUID is `assetGuid`, through a reference made from it.
    template <typename T>
    engine::AsyncOperationHandle<T> LoadByGuid(const std::string& assetGuid) {
        engine::AssetReference reference(assetGuid);
        return Store().LoadAssetAsync<T>(reference.RuntimeKey());
    }
    // Loads the asset whose address is `assetName`.
    template <typename T>
    engine::AsyncOperationHandle<T> LoadByName(const std::string& assetName) {
        return Store().LoadAssetAsync<T>(assetName);
    }

private:
    struct PreloadRun;

    engine::AssetStore& Store() const;
    void StartPreloads(const engine::ResourceLocationList& locations);

    engine::AssetStore* m_store = nullptr;
    // Loads may finish after the provider is gone; their handlers look at this first.
    std::shared_ptr<const void> m_alive = std::make_shared<int>(0);
};

}  // namespace varno
