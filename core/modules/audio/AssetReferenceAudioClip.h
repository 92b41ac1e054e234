#pragma once
// AssetReferenceAudioClip: a reference to an audio clip of the catalogue, as the audio
// database's entries hold them. Its one load serves every play: the first LoadOnce starts
// it, later ones get the same operation (loading or done), so a clip is read once however
// often it plays. A load that failed stays failed: the error is logged once, not per play.
#include "engine/assets/AssetReference.h"
#include "engine/assets/AssetTypes.h"
#include "engine/assets/AsyncOperationHandle.h"

#include <functional>
#include <memory>

namespace varno {

class AssetReferenceAudioClip final : public engine::AssetReference {
public:
    using AssetReference::AssetReference;

    engine::AsyncOperationHandle<engine::AudioClip> LoadOnce();
    // Calls `done` with the clip once its load has finished - at once when it has - or with
    // nullptr when it cannot be loaded.
    void WhenLoaded(std::function<void(std::shared_ptr<engine::AudioClip>)> done);
};

}  // namespace varno
