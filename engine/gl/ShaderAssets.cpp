#include "engine/gl/ShaderAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/gl/ShaderLibrary.h"

namespace varno::engine::gl {

void LoadCatalogShaders(AssetStore& store, const std::weak_ptr<ShaderLibrary>& library) {
    for (const CatalogEntry& entry : store.GetCatalog().Entries()) {
        if (entry.kind != AssetKind::Shader) continue;
        store.LoadAssetAsync<ShaderSource>(entry.guid).WhenDone([library](const AsyncOperationHandle<ShaderSource>& done) {
            // The library keeps its own copy: the asset is not held loaded.
            if (auto source = done.Result(); source)
                if (auto shaders = library.lock()) shaders->AddSource(*source);
            done.Release();
        });
    }
}

}  // namespace varno::engine::gl
