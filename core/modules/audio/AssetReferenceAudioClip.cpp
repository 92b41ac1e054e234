/*
 * Turns the clip's shared load into a callback: WhenLoaded takes the operation from LoadOnce and
 * passes its result on.
 */
#include "core/modules/audio/AssetReferenceAudioClip.h"

namespace varno {

engine::AsyncOperationHandle<engine::AudioClip> AssetReferenceAudioClip::LoadOnce() {
    if (IsValid()) return OperationHandle().Convert<engine::AudioClip>();
    return LoadAssetAsync<engine::AudioClip>();
}

void AssetReferenceAudioClip::WhenLoaded(std::function<void(std::shared_ptr<engine::AudioClip>)> done) {
    engine::AsyncOperationHandle<engine::AudioClip> load = LoadOnce();
    // Without an operation to wait on, `done` still gets its call, so a waiting command can
    // complete.
    if (!load.IsValid()) {
        done(nullptr);
        return;
    }
    load.WhenDone([done = std::move(done)](const engine::AsyncOperationHandle<engine::AudioClip>& finished) {
        done(finished.Result());
    });
}

}  // namespace varno
