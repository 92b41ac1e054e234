/*
 * Preloads labelled assets in two asynchronous stages: the location list is fetched first, then
 * one load is started per supported location. Handlers of the second stage share a PreloadRun,
 * which counts unfinished loads and raises the event when none remain. Handlers of both stages can
 * outlive the provider, so they test a weak pointer to its m_alive before using it.
 */
#include "core/addressables/AssetsProvider.h"

#include "engine/debug/Log.h"

#include <functional>
#include <vector>

namespace varno {

// One preload: how many of its loads are still running.
struct AssetsProvider::PreloadRun {
    AssetsProvider* provider = nullptr;
    std::weak_ptr<const void> alive;
    std::size_t remaining = 0;
    bool started = false;  // every load has been started

    void RaiseWhenDone() {
        // The provider pointer is raw, so expiry is tested before it is followed.
        if (started && remaining == 0 && !alive.expired()) provider->PreloadCompleted.Invoke();
    }
};

engine::AssetStore& AssetsProvider::Store() const { return m_store ? *m_store : engine::AssetStore::Current(); }

void AssetsProvider::PreloadAssets() {
    engine::SafeInvoke("AssetsProvider.PreloadAssets", [this] {
        auto locations = Store().LoadResourceLocationsAsync(PRELOAD_LABEL);
        auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
        std::weak_ptr<const void> alive = m_alive;
        *token = locations.Completed().Subscribe(
            [this, token, alive](engine::AsyncOperationHandle<engine::ResourceLocationList> done) {
                done.Completed().Unsubscribe(*token);
                if (alive.expired()) return;
                // This handler may run after the outer SafeInvoke has returned, so it needs its
                // own.
                engine::SafeInvoke("AssetsProvider.PreloadAssets", [&] {
                    if (done.Status() != engine::AsyncOperationStatus::Succeeded)
                        throw std::runtime_error("the locations labelled Preload cannot be listed: " +
                                                 done.OperationException());
                    // Holding the result here keeps the list alive after the operation is
                    // released.
                    std::shared_ptr<engine::ResourceLocationList> found = done.Result();
                    done.Release();
                    StartPreloads(*found);
                });
            });
    });
}

void AssetsProvider::StartPreloads(const engine::ResourceLocationList& locations) {
    using engine::AssetKind;
    auto run = std::make_shared<PreloadRun>();
    run->provider = this;
    run->alive = m_alive;
    engine::AssetStore& store = Store();

    auto track = [&run](auto handle) {
        // A load that is already done is not counted, as no handler will lower the count for it.
        // With three loads, one of them done, remaining reaches 2.
        if (handle.IsDone()) return;
        ++run->remaining;
        auto token = std::make_shared<engine::EventToken>(engine::kNoEventToken);
        *token = handle.Completed().Subscribe([run, token](auto done) {
            done.Completed().Unsubscribe(*token);
            --run->remaining;
            run->RaiseWhenDone();
        });
    };
    for (const engine::ResourceLocation& location : locations) {
        switch (location.resourceType) {
            case AssetKind::ObjectTemplate: track(store.LoadAssetAsync<engine::ObjectTemplate>(location)); break;
            case AssetKind::AudioClip: track(store.LoadAssetAsync<engine::AudioClip>(location)); break;
            case AssetKind::SpriteAtlas: track(store.LoadAssetAsync<engine::SpriteAtlas>(location)); break;
            case AssetKind::Sprite: track(store.LoadAssetAsync<engine::Sprite>(location)); break;
            case AssetKind::TextAsset: track(store.LoadAssetAsync<engine::TextAsset>(location)); break;
            default: break;  // configuration assets are not preloaded
        }
    }
    // Until this is set, a first load finishing before the second starts would take remaining from
    // 1 to 0 and raise the event early. The call below covers an empty list or loads that all
    // finished already.
    run->started = true;
    run->RaiseWhenDone();
}

}  // namespace varno
